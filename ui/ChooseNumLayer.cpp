/*
 * Dims the screen, opens a three-part frame and hands the chosen number to the target.
 * initWithTitle builds the frame and title, while the number reel and the OK button wait for the
 * first onEnter, when the touch priority is read. OK reports the reel's number and then removes
 * the dialog, so one dialog gives at most one answer through its button.
 */
#include "ui/ChooseNumLayer.h"

#include "gamedata/text/TranslationDirector.h"
#include "support/ccCreate.h"
#include "ui/CGameNormalButton.h"

USING_NS_CC;

namespace {
// The frame opens from the centre to this height in a tenth of a second.
constexpr float kFrameHeight = 340;
constexpr float kOpenTime = 0.1f;
}  // namespace

ChooseNumLayer* ChooseNumLayer::create(const char* title, int maxNumber, CCObject* target,
                                       SEL_IntHandler selector) {
    ChooseNumLayer* layer = new ChooseNumLayer();
    return ccAutoreleased(layer, layer->initWithTitle(title, maxNumber, target, selector));
}

bool ChooseNumLayer::initWithTitle(const char* title, int maxNumber, CCObject* target,
                                   SEL_IntHandler selector) {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    if (!CCLayerColor::initWithColor(ccc4(0, 0, 0, 128), win.width, win.height)) return false;
    m_max = maxNumber;
    // Not retained, so the target has to stay alive until the dialog is gone.
    m_target = target;
    m_callback = selector;
    setTouchEnabled(true);
    const CCPoint centre = ccp(win.width / 2, win.height / 2);
    m_top = CCSprite::create("PublicUI/MsgBoxTop.png");
    m_bottom = CCSprite::create("PublicUI/MsgBoxBtm.png");
    m_middle = CCSprite::create("PublicUI/MsgBoxMid.png");
    if (!m_top || !m_bottom || !m_middle) return false;
    // The top piece stands on the centre line and the bottom piece hangs from it, so the frame
    // starts closed and each piece then moves 340 / 2 = 170 points outwards.
    m_top->setAnchorPoint(ccp(0.5f, 0));
    m_bottom->setAnchorPoint(ccp(0.5f, 1));
    m_top->setPosition(centre);
    m_bottom->setPosition(centre);
    m_middle->setPosition(centre);
    addChild(m_middle);
    addChild(m_top);
    addChild(m_bottom);
    CCLabelTTF* label = CCLabelTTF::create(title ? title : "", TranslationDirector::getText("text.font"), 30);
    label->setPosition(ccp(win.width / 2, win.height * 0.7f));
    addChild(label);
    m_top->runAction(CCMoveTo::create(kOpenTime, ccp(centre.x, centre.y + kFrameHeight / 2)));
    m_bottom->runAction(CCMoveTo::create(kOpenTime, ccp(centre.x, centre.y - kFrameHeight / 2)));
    const float midHeight = m_middle->getContentSize().height;
    // The middle piece is stretched to fill the gap: art 20 high gets a y scale of 340 / 20 = 17.
    // The test keeps empty art from dividing by zero.
    if (midHeight > 0) m_middle->runAction(CCScaleTo::create(kOpenTime, 1, kFrameHeight / midHeight));
    return true;
}

void ChooseNumLayer::onEnter() {
    CCLayerColor::onEnter();
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // Built once, so leaving and entering again keeps the reel and its number. A priority set
    // between create and adding the layer to a scene still counts here.
    if (!m_selector) {
        // One below the dialog's priority: asked before the dialog swallows the rest.
        m_selector = NumberSelector::create(m_max, getTouchPriority() - 1);
        if (m_selector) {
            m_selector->setPosition(ccp(win.width / 2, win.height / 2));
            addChild(m_selector);
        }
        m_ok = CGameNormalButton::create("PublicUI/BtnTopGreenSmall.png", nullptr,
                                         menu_selector(ChooseNumLayer::onOk), this, getTouchPriority() - 1,
                                         true);
        if (m_ok) {
            m_ok->setPosition(ccp(win.width / 2, win.height / 3 - 75));
            m_ok->setStrokeLabel(TranslationDirector::getText("home.msg.ok"),
                                 TranslationDirector::getText("title.font"), 35, CCSizeZero, CCPointZero, 2);
            addChild(m_ok);
        }
    }
    // The class overrides registerWithTouchDispatcher with an empty body, so this is the layer's
    // one registration. The last argument makes it swallow what it claims.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

void ChooseNumLayer::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayerColor::onExit();
}

bool ChooseNumLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    // Claims each touch that the reel and the button did not take, so nothing of a later priority
    // gets it.
    return true;
}

void ChooseNumLayer::onOk(CCObject*) {
    if (!m_target || !m_callback || !m_selector) return;
    (m_target->*m_callback)(m_selector->getNumber());
    // Comes last because it may free the layer, and the reel with it, whose number is needed
    // above.
    removeFromParentAndCleanup(true);
}
