/*
 * Shows one letter at a time from a list that may be only partly loaded. m_position indexes the
 * loaded letters, while m_total is the server's count and feeds the page label. showPage moves the
 * position, then setArrows and showCurrent bring the widgets in line with it; the replies to
 * paging and deleting change the list and end in the same two calls. build must run before any of
 * these, since they write to its labels.
 */
#include "social/CGameNoticeListLayer.h"

#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "services/Services.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameNormalButton.h"

USING_NS_CC;

namespace {

const ccColor3B kInk = {39, 3, 2};
const ccColor3B kPageInk = {95, 53, 12};
// Letters whose "type" has this value get the delete button.
constexpr int kDeletableType = 1;

using ServerReply::intOf;
using ServerReply::textOf;

}  // namespace

CGameNoticeListLayer* CGameNoticeListLayer::create(CCDictionary* notices, int touchPriority,
                                                   CCObject* closeTarget, SEL_CallFunc closeSelector) {
    auto* layer = new CGameNoticeListLayer();
    if (!layer->initWithNotices(notices, touchPriority, closeTarget, closeSelector)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CGameNoticeListLayer::~CGameNoticeListLayer() {
    CC_SAFE_RELEASE(m_notices);
}

bool CGameNoticeListLayer::initWithNotices(CCDictionary* notices, int touchPriority, CCObject* closeTarget,
                                           SEL_CallFunc closeSelector) {
    if (!CCLayer::init() || !notices) return false;
    notices->retain();
    m_notices = notices;
    // m_entries is borrowed from the dictionary, which the layer retains, so it needs no reference
    // of its own.
    m_entries = dynamic_cast<CCArray*>(notices->objectForKey("noticeInfo"));
    if (!m_entries) {
        m_entries = CCArray::create();
        // Storing the new array in the dictionary keeps it alive past the autorelease pool, and
        // getNotices() then hands out the same list that the layer edits.
        notices->setObject(m_entries, "noticeInfo");
    }
    m_total = intOf(notices, "totalCount");
    m_priority = touchPriority;
    m_closeTarget = closeTarget;
    m_closeSelector = closeSelector;
    build();
    // No sender means position 0, so the first letter is filled in before the layer is returned.
    showPage(nullptr);
    return true;
}

void CGameNoticeListLayer::build() {
    const CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
    m_panel = spriteOrEmpty("SocialUI/s_notice_bk.png");
    m_panel->setPosition(ccp(visible.width / 2, visible.height / 2));
    addChild(m_panel);
    const CCSize panel = m_panel->getContentSize();
    const float W = panel.width, H = panel.height;

    // The buttons sit one priority step ahead of the layer, which claims every touch at
    // m_priority; at a later priority they would get none. Each button is checked for null before
    // use, here and in the methods that update it.
    m_closeButton = CGameNormalButton::create("PublicUI/BtnTopRedSmall.png", nullptr,
                                              menu_selector(CGameNoticeListLayer::close), this, m_priority - 1, true);
    if (m_closeButton) {
        m_closeButton->setLabel(TranslationDirector::getText("home.msg.close"),
                                TranslationDirector::getText("text.font"), 40, CCSizeZero, ccp(-1, -1));
        m_closeButton->setScale(0.85f);
        m_closeButton->setPosition(ccp(W / 2 - 20, 60));
        m_panel->addChild(m_closeButton, 2);
    }
    m_title = CCLabelTTF::create("", TranslationDirector::getText("title.font"), 35);
    m_title->setColor(kInk);
    m_title->setPosition(ccp(W / 2, 576));
    m_panel->addChild(m_title, 1);
    // The fixed width makes the label wrap. With the anchor at its top left corner, the text
    // starts at y = 500 and runs downwards.
    m_text = CCLabelTTF::create("", TranslationDirector::getText("title.font"), 27, CCSizeMake(W - 120, H),
                                kCCTextAlignmentLeft);
    m_text->setColor(kInk);
    m_text->setAnchorPoint(ccp(0, 1));
    m_text->setPosition(ccp(67, 500));
    m_panel->addChild(m_text, 1);

    // Both arrows call showPage, which tells them apart by their button index.
    const SEL_MenuHandler step = menu_selector(CGameNoticeListLayer::showPage);
    m_previous = CGameNormalButton::create("SocialUI/s_notice_btn.png", nullptr, step, this, m_priority - 1, true);
    m_next = CGameNormalButton::create("SocialUI/s_notice_btn.png", nullptr, step, this, m_priority - 1, true);
    if (m_previous) {
        m_previous->setButtonIndex(kPrevious);
        // Both arrows use the same picture, and the negative scale mirrors this one.
        m_previous->setScaleX(-1);
        m_previous->setPosition(ccp(W / 2 - 100 - m_previous->getContentSize().width / 2, 52));
        m_panel->addChild(m_previous, 2);
    }
    if (m_next) {
        m_next->setButtonIndex(kNext);
        m_next->setPosition(ccp(W / 2 + 100, 52));
        m_panel->addChild(m_next, 2);
    }
    m_pageLabel = CCLabelTTF::create("", TranslationDirector::getText("title.font"), 20);
    m_pageLabel->setColor(kPageInk);
    m_pageLabel->setPosition(ccp(W / 2, 52));
    m_panel->addChild(m_pageLabel, 1);
    m_delete = CGameNormalButton::create("PublicUI/BtnTopRedSmall.png", nullptr,
                                         menu_selector(CGameNoticeListLayer::onDelete), this, m_priority - 1, true);
    if (m_delete) {
        m_delete->setLabel(TranslationDirector::getText("Notice.button.title.1"),
                           TranslationDirector::getText("title.font"), 25, CCSizeZero, ccp(-1, -1));
        m_delete->setScale(0.6f);
        // Hidden until showCurrent meets a letter that can be deleted.
        m_delete->setVisible(false);
        m_delete->setPosition(ccp(W / 2, 107));
        m_panel->addChild(m_delete, 3);
    }
}

// Returns null for a position outside the loaded letters, which callers use as the sign that there
// is nothing to show or remove.
CCDictionary* CGameNoticeListLayer::entryAt(int position) const {
    if (position < 0 || unsigned(position) >= m_entries->count()) return nullptr;
    return dynamic_cast<CCDictionary*>(m_entries->objectAtIndex(unsigned(position)));
}

// Splits the text at each '#'. For example "a#b#c" becomes "a", a blank line, then "b" and "c" on
// their own lines behind four spaces. Text without a '#' is a single first paragraph.
std::string CGameNoticeListLayer::layOut(const std::string& content) {
    std::string out;
    size_t start = 0;
    bool first = true;
    while (true) {
        const size_t mark = content.find('#', start);
        const std::string piece = content.substr(start, mark == std::string::npos ? std::string::npos : mark - start);
        out += first ? piece + "\n\n" : "    " + piece + "\n";
        first = false;
        // The last piece has no mark after it, so the loop ends only once that piece has been
        // added. Empty content therefore still passes through once.
        if (mark == std::string::npos) break;
        start = mark + 1;
    }
    return out;
}

// Anything that is not a button, null included, counts as no sender and goes back to the first
// letter.
void CGameNoticeListLayer::showPage(CCObject* sender) {
    auto* arrow = dynamic_cast<CGameNormalButton*>(sender);
    const int loaded = int(m_entries->count());
    if (!arrow) {
        m_position = 0;
    } else if (arrow->getButtonIndex() == kPrevious) {
        m_position = std::max(0, m_position - 1);
    } else if (arrow->getButtonIndex() == kNext) {
        // On the last loaded letter the position stays as it is. With 10 loaded of 25 and position
        // 9, page 2 is requested and onPageResponse does the stepping, so this returns without
        // redrawing.
        if (m_position >= loaded - 1) {
            if (loaded < m_total) {
                Services::overlays().showLoading();
                CGameSceneHttpManager::getInstance()->requestNoticeIndex(
                    this, callfuncO_selector(CGameNoticeListLayer::onPageResponse), m_pagesLoaded + 1);
            } else if (m_next) {
                m_next->setEnabled(false);
            }
            return;
        }
        ++m_position;
    }
    // A page emptied by deletions is never read past its end.
    if (m_position > loaded - 1) m_position = std::max(0, loaded - 1);
    setArrows();
    showCurrent();
}

void CGameNoticeListLayer::setArrows() {
    const int loaded = int(m_entries->count());
    if (!m_previous || !m_next) return;
    if (m_position > 0) {
        m_previous->setEnabled(loaded != 1);
        m_next->setEnabled(m_position != loaded - 1);
    } else {
        m_previous->setEnabled(false);
        if (loaded == 1) m_next->setEnabled(false);
        else m_next->setEnabled(true);
    }
    // With one letter or none there is nowhere to step, so the arrows and the page label are
    // hidden together.
    const bool paged = loaded > 1;
    m_pageLabel->setVisible(paged);
    m_previous->setVisible(paged);
    m_next->setVisible(paged);
}

void CGameNoticeListLayer::showCurrent() {
    CCDictionary* entry = entryAt(m_position);
    // An empty list shows blank labels, and the zero id turns onDelete into a no-op.
    if (!entry) {
        m_pageLabel->setString(CCString::createWithFormat("%d/%d", 0, m_total)->getCString());
        if (m_delete) m_delete->setVisible(false);
        m_deleteId = 0;
        m_title->setString("");
        m_text->setString("");
        return;
    }
    // Counts from 1 and against the server's total: position 0 of 12 letters reads "1/12", even if
    // fewer are loaded.
    m_pageLabel->setString(CCString::createWithFormat("%d/%d", m_position + 1, m_total)->getCString());
    const bool deletable = intOf(entry, "type") == kDeletableType;
    // An id of 0 stands for "not deletable", which onDelete relies on.
    m_deleteId = deletable ? intOf(entry, "id") : 0;
    if (m_delete) m_delete->setVisible(deletable);
    const float W = m_panel->getContentSize().width, H = m_panel->getContentSize().height;
    // A letter with a "name" is wrapped 160 units narrower than one without.
    m_text->setDimensions(CCSizeMake(textOf(entry, "name").empty() ? W - 120 : W - 280, H));
    m_title->setString(textOf(entry, "title").c_str());
    // The cache is keyed by the entry's address, so it holds only while the entry stays in the
    // list. An entry that is removed must leave the cache too, or a later one at the same address
    // would show the old text.
    auto laid = m_laidOut.find(entry);
    if (laid == m_laidOut.end()) laid = m_laidOut.emplace(entry, layOut(textOf(entry, "content"))).first;
    m_text->setString(laid->second.c_str());
}

// Takes the loading overlay down for good and bad replies alike, so each request that showed it
// must come back through here.
bool CGameNoticeListLayer::succeeded(CCObject* reply) {
    Services::overlays().hideLoading();
    if (ServerReply::succeeded(reply)) return true;
    Services::overlays().showErrorCode(ServerReply::errorCode(reply));
    return false;
}

void CGameNoticeListLayer::onPageResponse(CCObject* reply) {
    if (!succeeded(reply)) return;
    // The static_cast depends on succeeded() having accepted the reply first.
    auto* data = dynamic_cast<CCDictionary*>(static_cast<CCDictionary*>(reply)->objectForKey("data"));
    auto* more = data ? dynamic_cast<CCArray*>(data->objectForKey("noticeInfo")) : nullptr;
    // Starts at 1 for the letters passed to create, so the first request asks for page 2. It goes
    // up even when the reply carries no list.
    ++m_pagesLoaded;
    if (more) m_entries->addObjectsFromArray(more);
    // Completes the step that showPage put off. With position 9 and 10 letters growing to 20, it
    // moves to 10, the first new one; if nothing was added it stays on the last letter.
    if (m_position < int(m_entries->count()) - 1) ++m_position;
    setArrows();
    showCurrent();
}

void CGameNoticeListLayer::onDelete(CCObject*) {
    if (m_deleteId == 0) return;
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestNoticeDelete(
        this, callfuncO_selector(CGameNoticeListLayer::onDeleteResponse), m_deleteId);
    // Clearing the id keeps a second tap from sending the same request again; showCurrent sets it
    // for the next letter shown.
    m_deleteId = 0;
}

void CGameNoticeListLayer::onDeleteResponse(CCObject* reply) {
    if (!succeeded(reply)) return;
    if (CCDictionary* entry = entryAt(m_position)) {
        // Erased before the removal, because the array may hold the last reference to the entry.
        m_laidOut.erase(entry);
        m_entries->removeObjectAtIndex(unsigned(m_position));
        m_total = std::max(0, m_total - 1);
    }
    // Acts as a press of the previous arrow: removing position 3 shows position 2, and removing
    // position 0 shows the letter that moved up into its place. If that button was never created,
    // the null sender leads to the first letter.
    showPage(m_previous);
}

void CGameNoticeListLayer::onEnter() {
    CCLayer::onEnter();
    // The last argument swallows claimed touches. Together with ccTouchBegan claiming them all,
    // nothing at a later priority gets a touch while the panel is up.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_priority, true);
}

void CGameNoticeListLayer::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

bool CGameNoticeListLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    return true;
}

void CGameNoticeListLayer::close(CCObject*) {
    // The callback is copied out and cleared first, so a second close, even one made from inside
    // the callback, does not call the owner again.
    CCObject* target = m_closeTarget;
    SEL_CallFunc selector = m_closeSelector;
    m_closeTarget = nullptr;
    m_closeSelector = nullptr;
    retain();  // the owner may let go of us in its callback
    removeFromParentAndCleanup(true);
    if (target && selector) (target->*selector)();
    release();
}
