/*
 * Builds the whole box up front but keeps most of it hidden, then reveals it through a chain of
 * actions: the white flash grows, unfold moves the frame pieces apart, and finishOpening shows the
 * button, title, dimming and table. The layer is both data source and delegate of its table, so
 * the number and content of the cells come from the retained reward array. The layer swallows
 * touches at its own priority, while the button, table and cells are given one number lower and so
 * are asked first.
 */
#include "economy/CGameShowRewardMsgLayer.h"

#include <algorithm>

#include "gamedata/text/TranslationDirector.h"
#include "economy/CGameEmailRewardList.h"
#include "ui/CGameNormalButton.h"
#include "ui/NewTableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

CGameShowRewardMsgLayer* CGameShowRewardMsgLayer::create(CCArray* rewards, const CCSize& size, int touchPriority) {
    auto* layer = new CGameShowRewardMsgLayer();
    if (!layer->initWithRewards(rewards, size, touchPriority)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CGameShowRewardMsgLayer::~CGameShowRewardMsgLayer() {
    CC_SAFE_RELEASE(m_rewards);
}

bool CGameShowRewardMsgLayer::initWithRewards(CCArray* rewards, const CCSize& size, int touchPriority) {
    if (!CCLayer::init()) return false;
    // A null list becomes an empty one, so the row width and the cell count need no null check.
    // The retain comes before the failure returns below, which keeps the destructor's release
    // balanced when create deletes a layer that failed.
    m_rewards = rewards ? rewards : CCArray::create();
    m_rewards->retain();
    m_priority = touchPriority;
    m_boxSize = size;
    m_visible = CCDirector::sharedDirector()->getVisibleSize();
    const float w = m_visible.width, h = m_visible.height, boxHeight = size.height;

    m_dim = CCLayerColor::create(ccc4(0, 0, 0, 125), w, h);
    m_dim->setVisible(false);
    addChild(m_dim);

    m_frame = CCNode::create();
    m_frame->setContentSize(CCSizeMake(w, boxHeight));
    addChild(m_frame);
    m_white = CCSprite::create("PublicUI/MsgBoxWhite.png");
    m_bottom = CCSprite::create("PublicUI/MsgBoxBtm.png");
    m_top = CCSprite::create("PublicUI/MsgBoxTop.png");
    m_middle = CCSprite::create("PublicUI/MsgBoxMid.png");
    // CCSprite::create returns null for a picture it cannot load; leaving here keeps the
    // positioning below from using a null piece.
    if (!m_white || !m_bottom || !m_top || !m_middle) return false;
    m_white->setPosition(ccp(w / 2, h / 2 - 10));
    m_bottom->setAnchorPoint(ccp(0.5f, 1));
    m_top->setAnchorPoint(ccp(0.5f, 1));
    for (CCSprite* piece : {m_bottom, m_top, m_middle}) {
        piece->setPosition(ccp(w / 2, h / 2));
        piece->setVisible(false);
    }
    // The pieces share one z order, so the order of adding is the drawing order: the top edge lies
    // over the flash and the middle.
    for (CCSprite* piece : {m_bottom, m_middle, m_white, m_top}) m_frame->addChild(piece);

    m_closeButton = CGameNormalButton::create("PublicUI/BtnTopRedSmall.png", nullptr,
                                              menu_selector(CGameShowRewardMsgLayer::onClose), this,
                                              touchPriority - 1, true);
    if (!m_closeButton) return false;
    m_closeButton->setStrokeLabel(TranslationDirector::getText("home.msg.close"),
                                  TranslationDirector::getText("text.font"), 25, CCSizeZero, ccp(-1, -1), 2);
    m_closeButton->setPosition(ccp(w / 2, h / 2 - boxHeight / 2 - 2));
    m_closeButton->setVisible(false);
    addChild(m_closeButton, 2);

    // The flash grows, then the frame unfolds from it.
    m_white->runAction(CCSequence::create(CCScaleTo::create(0.05f, 2.0f),
                                          CCCallFunc::create(this, callfunc_selector(CGameShowRewardMsgLayer::unfold)),
                                          nullptr));
    // Runs beside the growth, not after it: when unfold starts at 0.05 s the flash is half faded.
    m_white->runAction(CCFadeOut::create(0.1f));

    // A row no wider than the screen, centred; a longer one scrolls.
    const float rowWidth = std::min(w, kCellWidth * float(m_rewards->count()));
    m_tableLayer = CCLayer::create();
    addChild(m_tableLayer, 1);
    // Three rewards make a row of 3 * 140 = 420, which on a 640-wide screen starts at x = 110.
    // Five would need 700, so the row is cut to 640 and starts at 0.
    m_table = NewTableView::create(this, CCSizeMake(rowWidth, 200), nullptr);
    m_table->setDirection(kCCScrollViewDirectionHorizontal);
    m_table->setDelegate(this);
    m_table->setTouchPriority(touchPriority - 1);
    m_table->setPosition(ccp((w - rowWidth) / 2, h / 2 - 120));
    m_tableLayer->addChild(m_table);
    m_table->reloadData();
    m_table->setVisible(false);

    m_title = CCLabelTTF::create(TranslationDirector::getText("RewardLayer.reward.title"),
                                 TranslationDirector::getText("text.font"), 30);
    m_title->setPosition(ccp(w / 2, h / 2 + 160));
    m_title->setVisible(false);
    addChild(m_title, 1);
    return true;
}

void CGameShowRewardMsgLayer::unfold() {
    const float w = m_visible.width, h = m_visible.height, boxHeight = m_boxSize.height;
    for (CCSprite* piece : {m_top, m_bottom, m_middle}) piece->setVisible(true);
    // Both edge pieces are anchored at their upper edge. With a visible height of 960 and a box of
    // 700, the top piece ends at 842 and the bottom one at 156. Only this sequence calls
    // finishOpening; the other moves last the same 0.1 s, so their durations must change together.
    m_top->runAction(CCSequence::create(CCMoveTo::create(0.1f, ccp(w / 2, h / 2 + boxHeight / 2 + 12)),
                                        CCCallFunc::create(this, callfunc_selector(CGameShowRewardMsgLayer::finishOpening)),
                                        nullptr));
    m_bottom->runAction(CCMoveTo::create(0.1f, ccp(w / 2, (h - boxHeight) / 2 + 26)));
    const float middleHeight = m_middle->getContentSize().height;
    // The check keeps a picture without height from causing a division by zero.
    if (middleHeight > 0) m_middle->runAction(CCScaleTo::create(0.1f, 1, boxHeight / middleHeight - 10));
}

void CGameShowRewardMsgLayer::finishOpening() {
    m_closeButton->setVisible(true);
    m_closeButton->setScale(0.95f);
    m_closeButton->runAction(CCSequence::create(CCScaleTo::create(0.1f, 1.05f), CCScaleTo::create(0.1f, 1.0f), nullptr));
    m_title->setVisible(true);
    m_dim->setVisible(true);
    m_table->setVisible(true);
}

void CGameShowRewardMsgLayer::onClose(CCObject*) {
    // This can drop the last reference to the layer, so no member may be used after it.
    removeFromParentAndCleanup(true);
}

void CGameShowRewardMsgLayer::onEnter() {
    CCLayer::onEnter();
    // The dispatcher retains its delegates: without the matching removal in onExit the layer would
    // stay alive and go on swallowing touches.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_priority, true);
}

void CGameShowRewardMsgLayer::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

bool CGameShowRewardMsgLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    // Claiming each touch that reaches the layer, together with the swallowing set in onEnter, is
    // what makes the box modal.
    return true;
}

CCSize CGameShowRewardMsgLayer::cellSizeForTable(CCTableView*) {
    return CCSizeMake(kCellWidth, kCellHeight);
}

unsigned int CGameShowRewardMsgLayer::numberOfCellsInTableView(CCTableView*) {
    return m_rewards->count();
}

CCTableViewCell* CGameShowRewardMsgLayer::tableCellAtIndex(CCTableView* table, unsigned int idx) {
    auto* cell = dynamic_cast<CGameEmailRewardList*>(table->dequeueCell());
    // A cell is built only when the table has none to reuse. A reused one still shows its former
    // reward until setReward replaces it.
    if (!cell) cell = CGameEmailRewardList::create("SocialUI/s_email_list_bg.png", m_priority - 1);
    if (idx < m_rewards->count()) cell->setReward(dynamic_cast<CCDictionary*>(m_rewards->objectAtIndex(idx)), 2);
    return cell;
}

void CGameShowRewardMsgLayer::tableCellTouched(CCTableView*, CCTableViewCell* cell) {
    if (!cell) return;
    // The priority passed is twenty below the layer's own, ahead of the one-lower rank of the
    // button, table and cells.
    openRewardDetail(cell->getUserObject(), cell->convertToWorldSpace(ccp(20, 20)), m_priority - 20, this, 100);
}
