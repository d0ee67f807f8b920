/*
 * Slides queued broadcast texts through a clipped strip, one after another. A frame takes its
 * texts from BroadcastManager, whose gacha queue serves kind 2 and whose pending queue serves the
 * other kinds. showNextIfIdle starts a run when m_busy is false; from then on each label's actions
 * drive the flow, with leave starting the next text and remove discarding the old one. m_busy is
 * the state they share: it blocks a second run and, through setVisible, keeps an idle strip
 * hidden. Gacha news starts a run by notification, while a text for another kind needs a call to
 * showNextIfIdle.
 */
#include "social/CGameBroadcastFrame.h"

#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeCard.h"
#include "home/ItemCardInfoLayer.h"
#include "social/BroadcastManager.h"
#include "social/ChatMessage.h"
#include "support/ccCreate.h"

USING_NS_CC;

namespace {

const char* const kGachaChanged = "MSG_GACHA_BROADCAST";
constexpr float kStripWidth = 900;
constexpr int kFontSize = 23;

BroadcastManager* broadcasts() {
    return BroadcastManager::getInstance();
}

}  // namespace

CGameBroadcastFrame* CGameBroadcastFrame::create(int kind) {
    CGameBroadcastFrame* frame = new CGameBroadcastFrame();
    return ccAutoreleased(frame, frame->initWithKind(kind));
}

CGameBroadcastFrame::~CGameBroadcastFrame() {
    CC_SAFE_RELEASE(m_texts);
}

bool CGameBroadcastFrame::initWithKind(int kind) {
    if (!CCLayer::init()) return false;
    m_kind = kind;
    m_texts = new CCArray();
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    CCSpriteBatchNode* caps = CCSpriteBatchNode::create("SocialUI/s_noticeBkLeft.png", 2);
    CCSprite* left = caps ? CCSprite::createWithTexture(caps->getTexture()) : nullptr;
    // Without the cap image a cap of 20 by 40 is assumed, so the geometry below still holds: a
    // strip 900 wide and 40 high whose lower edge lies 110 below the window's top.
    const CCSize cap = left ? left->getContentSize() : CCSize(20, 40);
    m_strip = CCRect(110, win.height - 110, kStripWidth, cap.height);
    if (left) {
        CCSprite* right = CCSprite::createWithTexture(caps->getTexture());
        right->setFlipX(true);
        for (CCSprite* sprite : {left, right}) sprite->setAnchorPoint(CCPointZero);
        left->setPosition(m_strip.origin);
        right->setPosition(ccp(m_strip.origin.x + kStripWidth - cap.width, m_strip.origin.y));
        caps->addChild(left);
        caps->addChild(right);
        addChild(caps, 0);
    }
    if (CCSprite* middle = CCSprite::create("PublicUI/blackPixel.png")) {
        const CCSize pixel = middle->getContentSize();
        middle->setAnchorPoint(CCPointZero);
        middle->setPosition(ccp(m_strip.origin.x + cap.width, m_strip.origin.y));
        // Fills the gap between the caps: with caps 20 wide and an image of 1 by 1 the factor is
        // (900 - 40) / 1 = 860. The lower bound of 1 keeps an empty image from causing a division
        // by zero.
        middle->setScaleX((kStripWidth - 2 * cap.width) / std::max(1.0f, pixel.width));
        middle->setScaleY(cap.height / std::max(1.0f, pixel.height));
        middle->setOpacity(125);
        addChild(middle, 0);
    }
    // One strip height above the strip's middle, so a text no taller than the strip starts out of
    // sight. For a height of 40 its centre goes from 60 above the strip's lower edge to 20, the
    // middle, and leaves to -20.
    m_textStart = ccp(2 * cap.width + 450, m_strip.origin.y + 1.5f * cap.height);
    CCLayer::setVisible(false);
    if (kind == kGacha && broadcasts()->gachaCount()) showNextIfIdle();
    return true;
}

void CGameBroadcastFrame::onEnter() {
    CCLayer::onEnter();
    // The notification centre does not retain its observers, so onExit has to take this one out
    // before the frame can go away.
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(CGameBroadcastFrame::showNextIfIdle), kGachaChanged, nullptr);
}

void CGameBroadcastFrame::onExit() {
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kGachaChanged);
    CCLayer::onExit();
}

void CGameBroadcastFrame::setVisible(bool visible) {
    // m_busy has to be set before a call with true; otherwise the strip stays hidden.
    CCLayer::setVisible(visible && m_busy);
}

void CGameBroadcastFrame::visit() {
    if (!isVisible()) return;
    CCEGLView* gl = CCEGLView::sharedOpenGLView();
    const CCPoint origin = convertToWorldSpace(m_strip.origin);
    // Scissoring is global GL state, so a clip set by a parent is noted first and put back once
    // the children are drawn.
    const bool wasOn = gl->isScissorEnabled();
    const CCRect parent = wasOn ? gl->getScissorRect() : CCRect();
    gl->setScissorEnabled(true);
    gl->setScissorInPoints(origin.x, origin.y, m_strip.size.width, m_strip.size.height);
    CCLayer::visit();
    if (wasOn)
        gl->setScissorInPoints(parent.origin.x, parent.origin.y, parent.size.width, parent.size.height);
    else
        gl->setScissorEnabled(false);
}

bool CGameBroadcastFrame::queueEmpty() const {
    return m_kind == kGacha ? broadcasts()->gachaCount() == 0 : broadcasts()->pendingCount() == 0;
}

void CGameBroadcastFrame::showNextIfIdle(CCObject*) {
    if (m_busy || queueEmpty()) return;
    m_busy = true;
    setVisible(true);
    showNext();
}

// Expects m_busy to be true already: showNextIfIdle sets it for the first text and leave keeps it
// for the following ones. If no label comes out, the strip goes idle again.
void CGameBroadcastFrame::showNext() {
    CGameRichTextLabel* label = nullptr;
    const char* font = TranslationDirector::getText("title.font");
    if (m_kind == kGacha) {
        // An entry of another rarity has no text: it is dropped and the next one shown.
        while (!label && broadcasts()->gachaCount()) {
            CCDictionary* card = broadcasts()->peekGachaMessage();
            const int rarity = ChatMessage::number(card, "CARDPARITY");
            if (rarity >= 4 && rarity <= 6) {
                // Rarity 5 reads Gacha.Broadcast.Message.Type.5. The hero's name is escaped
                // because it is put into markup and has to appear as plain text.
                const std::string format = "Gacha.Broadcast.Message.Type." + std::to_string(rarity);
                const std::string hero = "hero_name_" + std::to_string(ChatMessage::number(card, "CARDTEXTUREID"));
                const std::string markup = formatLocalized(format.c_str(), ChatMessage::text(card, "name"),
                                                           ChatMessage::escapeMarkup(TranslationDirector::getText(hero.c_str())));
                label = CGameRichTextLabel::create(markup.c_str(), font, kFontSize, ccBLACK, 0, -120);
                if (label) {
                    label->delegate = this;
                    // The node retains its user object, so the card outlives the release below and
                    // is there for the touch handler.
                    label->setUserObject(card);
                }
            }
            // The label's user object holds the card now; the queue's reference goes.
            if (CCDictionary* head = broadcasts()->popGachaMessage()) head->release();
        }
    } else if (broadcasts()->pendingCount()) {
        label = CGameRichTextLabel::create(broadcasts()->popMessage().c_str(), font, kFontSize, ccWHITE, 0, 0);
        if (label) label->setTouchEnabled(false);
    }
    if (!label) {
        m_busy = false;
        setVisible(false);
        return;
    }
    // Centred on the start point; the rich label is placed by its lower left corner.
    const CCSize size = label->getContentSize();
    label->setAnchorPoint(CCPointZero);
    label->setPosition(ccp(m_textStart.x - size.width / 2, m_textStart.y - size.height / 2));
    addChild(label, 1);
    m_texts->addObject(label);
    const float height = m_strip.size.height;
    // In for 0.5 seconds, hold for 5, then leave: while the queue is filled a new text starts
    // every 5.5 seconds.
    label->runAction(CCSequence::create(CCMoveBy::create(kMoveSeconds, ccp(0, -height)),
                                        CCDelayTime::create(kHoldSeconds),
                                        CCCallFuncN::create(this, callfuncN_selector(CGameBroadcastFrame::leave)),
                                        nullptr));
}

void CGameBroadcastFrame::leave(CCNode* label) {
    label->runAction(CCSequence::create(CCMoveBy::create(kMoveSeconds, ccp(0, -m_strip.size.height)),
                                        CCCallFuncN::create(this, callfuncN_selector(CGameBroadcastFrame::remove)),
                                        nullptr));
    // The next text slides in while this one slides out, so two labels can be on their way at once
    // and m_texts has to be a list. With nothing queued the strip hides at once; actions go on in
    // a hidden node, so remove still gets the label.
    if (!queueEmpty()) {
        showNext();
    } else {
        m_busy = false;
        setVisible(false);
    }
}

void CGameBroadcastFrame::remove(CCNode* label) {
    label->setUserObject(nullptr);
    m_texts->removeObject(label);
    label->removeFromParentAndCleanup(true);
}

void CGameBroadcastFrame::onRichTextLabelTouched(CGameRichTextLabel* label) {
    CCDictionary* card = label ? dynamic_cast<CCDictionary*>(label->getUserObject()) : nullptr;
    // The popup goes into the frame's parent, since visit would cut a child of the frame down to
    // the strip. A frame without a parent therefore has nowhere to show it.
    if (!card || !getParent()) return;
    HomeCard* hero = new HomeCard(1, ChatMessage::number(card, "CARDID"), ChatMessage::number(card, "CARDLEVEL"),
                                  ChatMessage::number(card, "CARDSKILLLEVEL"), 0, 0);
    hero->autorelease();
    // The popup holds the card while it is open; closing it frees the card.
    if (ItemCardInfoLayer* popup =
            ItemCardInfoLayer::create(hero, label->getParent()->convertToWorldSpace(label->getPosition()), -122))
        getParent()->addChild(popup, getZOrder() + 1);
}
