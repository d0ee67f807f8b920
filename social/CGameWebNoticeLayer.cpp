/*
 * Shows a native web page over a dimmed layer and counts the layers that do so. Creation raises
 * the count, opens the page in a frame scaled to device points, and adds a loading text and the
 * close button. Closing releases the page, lowers the count and removes the layer; the destructor
 * does the first two for a layer that goes without being closed.
 */
#include "social/CGameWebNoticeLayer.h"

#include "gamedata/text/TranslationDirector.h"
#include "services/Services.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"

USING_NS_CC;

namespace {
int s_showing = 0;
}  // namespace

bool CGameWebNoticeLayer::isShowing() {
    return s_showing > 0;
}

// Runs from both onClose and the destructor; the flag makes each layer lower the shared count once
// at most.
void CGameWebNoticeLayer::stopShowing() {
    if (!m_showing) return;
    m_showing = false;
    --s_showing;
}

CGameWebNoticeLayer* CGameWebNoticeLayer::create(const char* address, int touchPriority) {
    auto* layer = new CGameWebNoticeLayer();
    if (!layer->initWithAddress(address, touchPriority)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CGameWebNoticeLayer::~CGameWebNoticeLayer() {
    stopShowing();
    CC_SAFE_RELEASE(m_webView);
}

// With a 640 by 960 device and a visible size of 320 by 480 both scales are 2, giving origin 40,
// 60 and size 560 by 624. A visible side of zero uses scale 1 instead of dividing by it.
CCRect CGameWebNoticeLayer::webFrame(const CCSize& device, const CCSize& visible) {
    const float sx = visible.width > 0 ? device.width / visible.width : 1;
    const float sy = visible.height > 0 ? device.height / visible.height : 1;
    return CCRectMake(sx * kSideMargin, sy * kTopMargin, sx * (visible.width - 2 * kSideMargin),
                      sy * (visible.height - 2 * kTopMargin - kButtonBand));
}

bool CGameWebNoticeLayer::initWithAddress(const char* address, int touchPriority) {
    const CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
    // Fails before the count is raised, so create can delete the layer without upsetting it.
    if (!address || !CCLayerColor::initWithColor(ccc4(0, 0, 0, 200), visible.width, visible.height)) return false;
    m_address = address;
    m_touchPriority = touchPriority;
    m_showing = true;
    ++s_showing;
    // An unknown device width falls back to the visible size, which makes both scales 1.
    const CCSize device = Services::notices().deviceScreenSize();
    m_webView =
        Services::notices().openWebPage(address, webFrame(device.width > 0 ? device : visible, visible));

    const ccColor3B white = {255, 255, 255}, black = {0, 0, 0};
    CGameStrokeLabel* loading = CGameStrokeLabel::create(TranslationDirector::getText("login.loading.web"),
                                                         TranslationDirector::getText("title.font"), 28, 2, white,
                                                         black);
    loading->setPosition(ccp(visible.width / 2, visible.height / 2));
    addChild(loading);

    // One priority ahead of the layer, which swallows every touch at its own and would otherwise
    // keep taps from the button.
    m_closeButton = CGameNormalButton::create("PublicUI/BtnTopRed.png", nullptr,
                                              menu_selector(CGameWebNoticeLayer::onClose), this, touchPriority - 1,
                                              true);
    if (m_closeButton) {
        m_closeButton->setStrokeLabel(TranslationDirector::getText("home.msg.close"),
                                      TranslationDirector::getText("text.font"), 45, CCSizeZero, ccp(-1, -1), 2);
        m_closeButton->setScale(0.9f);
        m_closeButton->setPosition(ccp(visible.width / 2, 54));
        addChild(m_closeButton, 1);
    }
    return true;
}

void CGameWebNoticeLayer::onClose(CCObject*) {
    // The last reference: the native page goes with it.
    CC_SAFE_RELEASE_NULL(m_webView);
    stopShowing();
    // Stays last, since dropping the parent's reference may destroy this layer.
    removeFromParentAndCleanup(true);
}

void CGameWebNoticeLayer::onEnter() {
    CCLayerColor::onEnter();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
}

void CGameWebNoticeLayer::onExit() {
    // The dispatcher retains its delegates, so a layer left registered would stay alive and go on
    // taking touches.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayerColor::onExit();
}
