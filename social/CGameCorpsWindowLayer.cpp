#include "social/CGameCorpsWindowLayer.h"

#include "gamedata/text/TranslationDirector.h"
#include "social/SocialWidgets.h"
#include "ui/CGameBoxBackground.h"
#include "ui/CGameNormalButton.h"

USING_NS_CC;

void CGameCorpsWindowLayer::buildFrame(float frameHeight) {
    m_winSize = CCDirector::sharedDirector()->getWinSize();
    m_frameHeight = frameHeight;
    addChild(CCLayerColor::create(ccc4(0, 0, 0, 125), m_winSize.width, m_winSize.height), 0);
    m_container = CCNode::create();
    m_container->setContentSize(CCSizeMake(m_winSize.width, frameHeight));
    addChild(m_container, 1);
    // The frame stands 10 below the screen's centre; its edges stop frame height / 2 + 12 above
    // the centre and (screen height - frame height) / 2 + 26 above the screen's foot.
    CGameBoxBackground::Style style;
    style.height = frameHeight;
    style.topAnchorY = style.bottomAnchorY = 0.5f;
    style.topRise = 12 + 10;
    style.bottomRise = 26 + 10;
    style.middleShortfall = 10;
    style.middleFromNothing = true;
    style.flash = CGameBoxBackground::Flash::kFadesOnUnfold;
    style.missingArt = CGameBoxBackground::MissingArt::kEmptySprite;
    style.stacking = {CGameBoxBackground::kMiddle, CGameBoxBackground::kTop, CGameBoxBackground::kBottom,
                      CGameBoxBackground::kFlash};
    m_frame = CGameBoxBackground::create(style);
    m_frame->setPosition(ccp(m_winSize.width / 2, m_winSize.height / 2 - 10));
    m_container->addChild(m_frame, 1);
    m_frame->open(this, callfunc_selector(CGameCorpsWindowLayer::onTopArrived));
}

void CGameCorpsWindowLayer::onTopArrived() {
    m_opened = true;
    for (CGameNormalButton* button : m_buttons) {
        button->setVisible(true);
        button->setScale(0.95f);
        button->runAction(CCSequence::create(CCScaleTo::create(0.1f, 1.05f), CCScaleTo::create(0.1f, 1.0f), nullptr));
    }
    for (CCNode* node : m_content) node->setVisible(true);
    onOpened();
}

CGameNormalButton* CGameCorpsWindowLayer::addButton(const char* image, const char* key, int fontSize,
                                                    SEL_MenuHandler selector, const CCPoint& at) {
    CGameNormalButton* button = CGameNormalButton::create(image, nullptr, selector, this, m_priority - 1, true);
    if (!button) return nullptr;
    button->setStrokeLabel(TranslationDirector::getText(key), TranslationDirector::getText("text.font"),
                           fontSize, CCSizeZero, ccp(-1, -1), 2);
    button->setPosition(at);
    button->setVisible(false);
    addChild(button, 4);
    m_buttons.push_back(button);
    return button;
}

void CGameCorpsWindowLayer::addContent(CCNode* node, int z) {
    if (!node) return;
    node->setVisible(false);
    m_container->addChild(node, z);
    m_content.push_back(node);
}

void CGameCorpsWindowLayer::onCloseButton(CCObject*) {
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}

void CGameCorpsWindowLayer::onEnter() {
    CCLayer::onEnter();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_priority, true);
}

void CGameCorpsWindowLayer::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}
