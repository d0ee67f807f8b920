/*
 * Shows a tabbed frame with one picture per notice, fetching a picture when the stored one is
 * missing or does not match. Choosing a tab leads to onTabSelected, which either shows the stored
 * file or queues a download and puts up a loading circle; showNoticeImage is the way back in once
 * that download has ended. Pages count from 1, and the page number is also the child tag in
 * m_content, so putOnPage can replace whatever a page held.
 */
#include "social/CGameNewNoticeLayer.h"

#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "player/NotifyManager.h"
#include "services/Services.h"
#include "social/SocialWidgets.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameNotificationNode.h"
#include "net/DownloadedImage.h"

USING_NS_CC;

namespace {

constexpr float kPanelMargin = 85;
constexpr int kPictureDepth = 2;

using ServerReply::textOf;

// Scans the download queue and compares by text; entries that are not strings are skipped.
bool isQueued(const std::string& url) {
    CCArray* urls = Services::notices().queuedImageUrls();
    CCObject* queued = nullptr;
    CCARRAY_FOREACH(urls, queued) {
        auto* text = dynamic_cast<CCString*>(queued);
        if (text && text->m_sString == url) return true;
    }
    return false;
}

}  // namespace

CGameNewNoticeLayer* CGameNewNoticeLayer::create(CCArray* notices, int touchPriority) {
    auto* layer = new CGameNewNoticeLayer();
    if (!layer->initWithNotices(notices, touchPriority)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CGameNewNoticeLayer::~CGameNewNoticeLayer() {
    CC_SAFE_RELEASE(m_notices);
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}

bool CGameNewNoticeLayer::initWithNotices(CCArray* notices, int touchPriority) {
    if (!CCLayer::init()) return false;
    // A null list becomes an empty one, so the later count() and objectAtIndex() calls need no
    // null check. The retain below pairs with the release in the destructor, which also runs when
    // init fails.
    m_notices = notices ? notices : CCArray::create();
    m_notices->retain();
    m_touchPriority = touchPriority;
    NotifyManager::getInstance()->clearBadge(NOTIFY_NOTICE);
    m_visible = CCDirector::sharedDirector()->getVisibleSize();
    m_panelHeight = m_visible.height - kPanelMargin;
    // Lower numbers get touches first in cocos2d-x, so the frame is asked before anything at
    // touchPriority itself.
    m_frame = CGameGeneralNoticeFrameLayer::createWithTitles(m_notices, touchPriority - 1, m_panelHeight, kTabHeight,
                                                             1, 1);
    if (!m_frame) return false;
    m_content = CCLayer::create();
    m_frame->setContent(m_content, CCPointZero);
    m_frame->setDelegate(this);
    addChild(m_frame);
    if (m_notices->count() > 0) m_frame->showWithTab(0);
    Services::statusBar().slideItems(true);
    return true;
}

// The target is not retained, so it has to stay alive until the layer closes.
void CGameNewNoticeLayer::setCloseCallback(CCObject* target, SEL_CallFunc callback, int) {
    m_closeTarget = target;
    m_closeCallback = callback;
}

CCDictionary* CGameNewNoticeLayer::noticeOf(int page) const {
    // Page 1 is array index 0. With three notices, page 3 reads index 2, while pages 0 and 4 give
    // null.
    if (page < 1 || unsigned(page) > m_notices->count()) return nullptr;
    return dynamic_cast<CCDictionary*>(m_notices->objectAtIndex(unsigned(page - 1)));
}

CCPoint CGameNewNoticeLayer::pageCentre(int page) const {
    // On a 960 by 640 visible area the panel is 555 high, so page 2 is centred at x = 1.5 * 960 =
    // 1440 and y = 55 + 500 / 2 = 305.
    return ccp((float(page) - 0.5f) * m_visible.width, kTabHeight + (m_panelHeight - kTabHeight) / 2);
}

CCNode* CGameNewNoticeLayer::getPageImage(int page) const {
    return m_content ? m_content->getChildByTag(page) : nullptr;
}

void CGameNewNoticeLayer::putOnPage(int page, CCNode* node) {
    // The old node goes first, which keeps the tag unique on m_content. A null node just empties
    // the page.
    m_content->removeChildByTag(page, true);
    if (!node) return;
    node->setPosition(pageCentre(page));
    m_content->addChild(node, kPictureDepth, page);
}

void CGameNewNoticeLayer::onTabSelected(int page) {
    CCDictionary* notice = noticeOf(page);
    if (!notice) return;
    const std::string url = textOf(notice, "url");
    // The picture's file is a safe name of the address's last part, in the images folder.
    const std::string path = downloaded::imagePathForUrl(url);
    // The digest is checked before the queue, so a good file on disk is shown without any
    // download.
    if (downloaded::fileHasDigest(path, textOf(notice, "fileMD5"))) {
        showPicture(page, path);
        return;
    }
    if (isQueued(url)) {
        // The picture is already on its way, so it is not queued twice, and a node already on the
        // page is left alone.
        if (!getPageImage(page)) putOnPage(page, social::loadingCircle());
        return;
    }
    Services::notices().queueImageDownload(CCString::create(url), path, page);
    putOnPage(page, social::loadingCircle());
}

void CGameNewNoticeLayer::showPicture(int page, const std::string& path) {
    CCSprite* picture = CCSprite::create(path.c_str());
    // A file can have the right digest and still not load as an image; the page then gets the
    // placeholder.
    if (!picture) {
        showError(page);
        return;
    }
    putOnPage(page, picture);
    m_frame->showSideLines(picture->getContentSize().width);
}

void CGameNewNoticeLayer::showError(int page) {
    CCSprite* blank = spriteOrEmpty("PublicUI/blank.png");
    CCLabelTTF* label = CCLabelTTF::create(TranslationDirector::getText("Notice.download.error"),
                                           TranslationDirector::getText("title.font"), 40);
    label->setPosition(CCPointZero);
    blank->addChild(label);
    putOnPage(page, blank);
}

void CGameNewNoticeLayer::showNoticeImage(int page, const char* path) {
    m_content->removeChildByTag(page, true);
    // Only the picture the notice describes is shown; other bytes get the error placeholder, and
    // the next choice of the page fetches the picture again.
    if (!path || !downloaded::fileHasDigest(path, textOf(noticeOf(page), "fileMD5"))) {
        showError(page);
        return;
    }
    // The texture cache is keyed by path, so without this the sprite could be made from an older
    // picture loaded earlier under the same name.
    CCTextureCache::sharedTextureCache()->removeTextureForKey(path);
    showPicture(page, path);
}

void CGameNewNoticeLayer::onCloseClicked(int page) {
    // The page passed in keeps its node while the others are cleared.
    for (int other = 1; other <= kMostPages; ++other)
        if (other != page) m_content->removeChildByTag(other, true);
    Services::statusBar().slideItems(false);
}

void CGameNewNoticeLayer::onFrameClosed() {
    close();
}

void CGameNewNoticeLayer::close(CCObject*) {
    // Both the frame's callback and a direct call can end up here; the flag lets the notification
    // and callback go out once.
    if (m_closed) return;
    m_closed = true;
    // An observer, the callback or the removal may drop the last outside reference. This one keeps
    // the members valid until release(), after which nothing may touch the layer.
    retain();
    CCNotificationCenter::sharedNotificationCenter()->postNotification(kClosedNotification, this);
    if (m_closeTarget && m_closeCallback) (m_closeTarget->*m_closeCallback)();
    removeFromParentAndCleanup(true);
    release();
}
