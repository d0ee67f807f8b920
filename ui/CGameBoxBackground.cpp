/*
 * Builds a message-box frame from up to four pictures and animates its opening. The create
 * functions make and stack the pieces as a Style asks; open stores the callbacks and plays the
 * flash in the style's manner. Every manner leads to unfold, which parts the edges and stretches
 * the middle, and topArrived then tells the owner. The callbacks are stored before anything runs,
 * because unfold may be called at once.
 */
#include "ui/CGameBoxBackground.h"

USING_NS_CC;

CGameBoxBackground* CGameBoxBackground::create(int height, CCObject* target, SEL_CallFunc opened) {
    if (height < kMinHeight) return nullptr;
    Style style;
    style.height = float(height);
    // The dialogs' edges stop on whole points, half the height rounded down from the centre.
    const float lost = float(height) / 2 - float(height / 2);
    // For a height of 101, lost is 50.5 - 50 = 0.5, so the edges stop at 50 and -50 instead of
    // 50.5 and -50.5. Even heights give 0.
    style.topRise = -lost;
    style.bottomRise = lost;
    CGameBoxBackground* b = create(style);
    // The box has no parent yet. cocos2d keeps the actions of a node paused until it enters the
    // running scene, so the opening waits for the owner to add the box.
    if (b) b->open(target, opened);
    return b;
}

CGameBoxBackground::Style CGameBoxBackground::hangingTopStyle(float height) {
    Style style;
    style.height = height;
    style.flashDrop = 10;
    // The top picture is held by its upper edge: for a height of 200 that edge stops at 100 + 12 =
    // 112 and the picture hangs down from there.
    style.topAnchorY = 1;
    style.topRise = 12;
    style.stacking = {kBottom, kMiddle, kFlash, kTop};
    return style;
}

CGameBoxBackground* CGameBoxBackground::create(const Style& style) {
    CGameBoxBackground* b = new CGameBoxBackground();
    if (b->initWithStyle(style)) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

CCSprite* CGameBoxBackground::createPiece(Piece which) {
    switch (which) {
    case kFlash: return CCSprite::create("PublicUI/MsgBoxWhite.png");
    case kBottom: return CCSprite::create("PublicUI/MsgBoxBtm.png");
    case kTop: return CCSprite::create("PublicUI/MsgBoxTop.png");
    case kMiddle: return CCSprite::create("PublicUI/MsgBoxMid.png");
    }
    return nullptr;
}

CCSprite* CGameBoxBackground::piece(Piece which) {
    CCSprite* sprite = createPiece(which);
    // Under the other two settings the null is passed on, so code using the pieces has to check
    // them.
    if (!sprite && m_style.missingArt == MissingArt::kEmptySprite) sprite = CCSprite::create();
    return sprite;
}

bool CGameBoxBackground::initWithStyle(const Style& style) {
    if (!CCNode::init()) return false;
    m_style = style;
    if (style.flash != Flash::kNone) m_flash = piece(kFlash);
    m_bottom = piece(kBottom);
    m_top = piece(kTop);
    m_middle = piece(kMiddle);
    if (style.missingArt == MissingArt::kNoBox &&
        ((style.flash != Flash::kNone && !m_flash) || !m_bottom || !m_top || !m_middle))
        return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    if (m_flash) m_flash->setPosition(ccp(0, -style.flashDrop));
    if (m_bottom) m_bottom->setAnchorPoint(ccp(0.5f, style.bottomAnchorY));
    if (m_top) m_top->setAnchorPoint(ccp(0.5f, style.topAnchorY));
    if (m_middle) {
        const float width = m_middle->getContentSize().width;
        // A picture 64 wide on a screen 640 wide is scaled by 10. An empty sprite has no width and
        // keeps a scale of 1, which avoids a division by zero.
        if (style.middleFullWidth) m_middle->setScaleX(width > 0 ? win.width / width : 1);
        if (style.middleFromNothing) {
            // A full-width middle keeps its width and grows in height only; any other grows both
            // ways.
            if (!style.middleFullWidth) m_middle->setScaleX(0);
            m_middle->setScaleY(0);
        }
    }
    for (CCSprite* s : {m_bottom, m_top, m_middle})
        if (s && style.flash != Flash::kNone) s->setVisible(false);
    const struct {
        Piece piece;
        CCSprite* sprite;
        int tag;
    } pieces[] = {{kFlash, m_flash, kTagFlash}, {kBottom, m_bottom, kTagBottom}, {kTop, m_top, kTagTop},
                  {kMiddle, m_middle, kTagMiddle}};
    // All pieces share z-order 0, so the order of adding decides which is drawn on top. The
    // stacking has to name all four pieces, since addChild is what retains the autoreleased
    // sprites the members point to.
    for (Piece p : style.stacking)
        for (const auto& entry : pieces)
            if (entry.piece == p && entry.sprite) addChild(entry.sprite, 0, entry.tag);
    const float edge = m_bottom ? m_bottom->getContentSize().height : 0;
    // Both edges are counted with the bottom picture's height: a box of 200 with a bottom edge of
    // 30 gives 260.
    setContentSize(CCSize(win.width, style.height + 2 * edge));
    return true;
}

void CGameBoxBackground::open(CCObject* target, SEL_CallFunc opened, SEL_CallFunc unfolding) {
    m_target = target;
    m_opened = opened;
    m_unfolding = unfolding;
    CCCallFunc* unfoldNow = CCCallFunc::create(this, callfunc_selector(CGameBoxBackground::unfold));
    switch (m_style.flash) {
    case Flash::kNone:
        // This runs inside open, so the unfolding callback arrives before open returns.
        unfold();
        return;
    case Flash::kWithUnfold:
        if (!m_flash) break;
        // Two actions run side by side: the frame unfolds at 0.05 s, while the fade lasts until
        // 0.1 s. With kBeforeUnfold the times add up and the frame unfolds at 0.15 s.
        m_flash->runAction(CCSequence::create(CCScaleTo::create(kFlashTime, 2.0f), unfoldNow, nullptr));
        m_flash->runAction(CCFadeOut::create(kFlashFadeTime));
        return;
    case Flash::kFadesOnUnfold:
        if (!m_flash) break;
        m_flash->runAction(CCSequence::create(CCScaleTo::create(kFlashTime, 2.0f), unfoldNow, nullptr));
        return;
    case Flash::kBeforeUnfold:
        if (!m_flash) break;
        m_flash->runAction(CCSequence::create(CCScaleTo::create(kFlashTime, 2.0f),
                                              CCFadeOut::create(kFlashFadeTime), unfoldNow, nullptr));
        return;
    }
    runAction(unfoldNow);  // the flash is left out
}

void CGameBoxBackground::unfold() {
    if (m_flash && m_style.flash == Flash::kFadesOnUnfold) m_flash->runAction(CCFadeOut::create(kFlashFadeTime));
    for (CCSprite* s : {m_bottom, m_top, m_middle})
        if (s) s->setVisible(true);
    const float half = m_style.height / 2;
    CCCallFunc* arrived = CCCallFunc::create(this, callfunc_selector(CGameBoxBackground::topArrived));
    if (m_top)
        m_top->runAction(
            CCSequence::create(CCMoveTo::create(kUnfoldTime, ccp(0, half + m_style.topRise)), arrived, nullptr));
    else
        runAction(CCSequence::create(CCDelayTime::create(kUnfoldTime), arrived, nullptr));
    if (m_bottom) m_bottom->runAction(CCMoveTo::create(kUnfoldTime, ccp(0, -half + m_style.bottomRise)));
    if (m_middle) {
        const float mh = m_middle->getContentSize().height;
        const float sx = m_style.middleFullWidth ? m_middle->getScaleX() : 1.0f;
        // For a height of 200 and a picture 40 high the scale is 5, less the shortfall. A picture
        // without height gets 1 instead of a division by zero.
        m_middle->runAction(
            CCScaleTo::create(kUnfoldTime, sx, mh > 0 ? m_style.height / mh - m_style.middleShortfall : 1.0f));
    }
    if (m_target && m_unfolding) (m_target->*m_unfolding)();
}

void CGameBoxBackground::topArrived() {
    if (m_target && m_opened) (m_target->*m_opened)();
}
