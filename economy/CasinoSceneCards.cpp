// The casino's lower half: the list of hero cards, the slot they are dragged into, and the
// displays of a won prize.
#include <cmath>

#include "gamedata/MessageObj.h"
#include "battle/BattleSetup.h"
#include "battle/BattleSetupLoader.h"
#include "economy/CasinoScene.h"
#include "economy/CategoryTab.h"
#include "economy/EconomyReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/CardLabels.h"
#include "home/Group.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/ItemCardInfoLayer.h"
#include "net/CGameSceneHttpManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameShadeLabel.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/NewTableView.h"
#include "gamedata/ServerReply.h"

// Moves a hero card between two holders, the array m_cards that feeds the table and the slot, and
// shows what a spin brought. placeCardInSlot takes the card out of the array and keeps its own
// reference in m_slotCard; returnSlotCard or onPrizeClose puts it back near m_slotIndex, its old
// place. The apply methods take the server's prize data, then change the card, gain the item or
// let the reward fly. A card prize ends in onPrizeClose, which sends the card back to the list, or
// in onPrizeContinue, which leaves it in the slot. buildList has to run before the methods that
// use the table, the tab or the bag label.
USING_NS_CC;

namespace {

const CCSize kCardSize(150, 210);
// As wide as a list card but 40 taller; a cell made in this size is set to kCardSize again before
// it joins the list.
const CCSize kPanelCardSize(150, 250);
// Cocos2d serves lower numbers first, so the bag button (-112), the category tab (-113), the info
// layer (-130) and a won item's cell (-164) get a touch before the list does. The slot card shares
// this value.
constexpr int kListTouchPriority = -111;
// Tags of the marks decorateCell hangs on a cell. They must stay among the tags it removes, or a
// reused cell would gather old marks.
constexpr int kGroupTag = 2, kBindTag = 8;
// A slot card moved less than this from where the touch began stays in the slot.
constexpr float kSlotMove = 10;

// What the result panel shows of a card, before and after its prize.
struct CardValues {
    // valuesOf fills these by position, so the order here must match its return statement. level
    // has no row of its own in the panel; it only decides whether the level-in-star row is
    // coloured.
    int stars, skillLevel, levelInStar, fightScore, attack, defence, hp, level;
};

// Reads the card as it is now, so applyCardPrize calls it once before and once after the change.
// Attack, defence and hit points are not taken from the card but worked out by makeHeroBattleInfo
// from its ids, level and skill level.
CardValues valuesOf(HomeCard* card) {
    HeroBattleInfo hero;
    makeHeroBattleInfo(hero, -1, -1, card->getCardId(), card->getHeroId(), card->getLevel(), card->getSkillLevel(), 0,
                       {}, {}, -1);
    // Stars are the level divided by 20, rounded up: level 20 gives 39 / 20 = 1, level 21 gives 40
    // / 20 = 2, and level 0 gives none. The sum is done in long long so that a level near the int
    // limit cannot overflow.
    return {int((static_cast<long long>(card->getLevel()) + 19) / 20), card->getSkillLevel(), card->getLevelInStar(),
            card->getFightScore(),
            ServerReply::heldInt(hero.attack), ServerReply::heldInt(hero.defence), ServerReply::heldInt(hero.hp),
            card->getLevel()};
}

CCLabelTTF* number(int value, CCNode* parent, const CCPoint& at) {
    CCLabelTTF* label = CCLabelTTF::create(CCString::createWithFormat("%d", value)->getCString(),
                                           TranslationDirector::getText("number.font"), 26);
    label->setPosition(at);
    parent->addChild(label, 2);
    return label;
}

// The banner belongs to parent and goes with it. The caption is centred inside the banner, and
// without one the banner still stands.
CCNode* completeBanner(CCNode* parent, const CCPoint& at) {
    CCSprite* banner = CCSprite::create("PublicUI/h_complete.png");
    banner->setPosition(at);
    parent->addChild(banner, 2);
    CGameShadeLabel* caption = CGameShadeLabel::createWithThreeShades(
        TranslationDirector::getText("complete_casino"), TranslationDirector::getText("text.font"), 110,
        ccWHITE, ccp(0, -3), ccc3(90, 40, 0), ccp(2, -2), ccc3(60, 20, 0), ccp(-2, -2), ccc3(60, 20, 0));
    if (caption) {
        caption->setPosition(ccp(banner->getContentSize().width / 2, banner->getContentSize().height / 2));
        banner->addChild(caption);
    }
    return banner;
}

}  // namespace

// The two background strips are laid side by side ten times from the left edge, below the table.
// m_cards must exist by now, because filling the table asks numberOfCellsInTableView for its
// count.
void CasinoScene::buildList(const CCSize& win) {
    for (int i = 0; i < 10; ++i) {
        CCSprite* line = CCSprite::create("AuctionUI/au_line_bg.png");
        line->setAnchorPoint(CCPointZero);
        line->setPosition(ccp(float(i) * line->getContentSize().width, kListHeight));
        addChild(line, 1);
        CCSprite* table = CCSprite::create("AuctionUI/au_cardTable_bg.jpg");
        table->setAnchorPoint(CCPointZero);
        table->setPosition(ccp(float(i) * table->getContentSize().width, 0));
        addChild(table, 1);
    }
    m_table = createCardList(CCSizeMake(win.width, kListHeight), kListTouchPriority);
    addChild(m_table, 2);
    // The dragged card is drawn in the scene one layer above the table. The table's z-order is
    // read here, so addChild has to come first.
    m_table->setDragLayer(this, m_table->getZOrder() + 1);
    m_table->reloadData();

    m_category = CategoryTab::create(2, -113);
    m_category->setPosition(ccp(80, 260));
    m_category->setSelectCallback(this, int_selector(CasinoScene::onCategorySelected));
    addChild(m_category, 4);

    CGameNormalButton* bag = CGameNormalButton::create("PublicUI/Card_bag_bg.png", nullptr,
                                                       menu_selector(CasinoScene::onCardBagButton), this, -112, true);
    bag->setPosition(ccp(win.width - 96, 258));
    bag->setIcon("PublicUI/Card_bag_icon.png", ccp(-40, 0), 1);
    m_bagLabel = CCLabelTTF::create("", TranslationDirector::getText("number.font"), 26);
    m_bagLabel->setPosition(ccp(20, -15));
    bag->getContainer()->addChild(m_bagLabel, 3);
    CGameStrokeLabel* caption =
        CGameStrokeLabel::create(TranslationDirector::getText("heroBag_text"),
                                 TranslationDirector::getText("text.font"), 26, 2, ccWHITE, ccBLACK);
    caption->setPosition(ccp(20, 17));
    bag->getContainer()->addChild(caption, 3);
    addChild(bag, 4);
    // Taken once here; refreshBagLabel prints this stored number and does not ask HomeData again,
    // while the bag size is read afresh at each call.
    m_heroCardCount = HomeData::getInstance()->getCardCount();
}

void CasinoScene::refreshBagLabel() {
    m_bagLabel->setString(CCString::createWithFormat("%d/%d", m_heroCardCount,
                                                     CGamePlayerInfoManager::getInstance()->getCardBagSize())
                              ->getCString());
}

// A card in the slot is not counted, since placeCardInSlot takes it out of the array.
unsigned int CasinoScene::numberOfCellsInTableView(extension::CCTableView*) {
    return m_cards->count();
}

// Gives the cell the same bottom-centre anchor as the cells of tableCellAtIndex, so that
// onPrizeClose can hand the result panel's cell straight to the table.
HeroTableViewCell* CasinoScene::makeCell(HomeCard* card, const CCSize& cardSize) {
    HeroTableViewCell* cell = HeroTableViewCell::create(card, 0, cardSize, true, true);
    cell->ignoreAnchorPointForPosition(false);
    cell->setAnchorPoint(ccp(0.5f, 0));
    return cell;
}

// A dequeued cell still shows its former card, so setItem and decorateCell run for new and reused
// cells alike. An index past the end gives a null card, which decorateCell answers by adding no
// mark.
extension::CCTableViewCell* CasinoScene::tableCellAtIndex(extension::CCTableView* table, unsigned int idx) {
    auto* card = idx < m_cards->count() ? dynamic_cast<HomeCard*>(m_cards->objectAtIndex(idx)) : nullptr;
    auto* cell = dynamic_cast<HeroTableViewCell*>(table->dequeueCell());
    if (!cell) {
        cell = HeroTableViewCell::create(card, int(idx), kCardSize, true, false);
        cell->ignoreAnchorPointForPosition(false);
        cell->setAnchorPoint(ccp(0.5f, 0));
    }
    cell->setItem(card, kCardSize, int(idx), true, 0, false, 0);
    decorateCell(cell);
    return cell;
}

void CasinoScene::decorateCell(HeroTableViewCell* cell) {
    // Old marks go before the item is looked at, so a cell that is now empty loses them too.
    for (int tag : {2, 6, 7, 8}) cell->removeChildByTag(tag, true);
    HomeCardDelegate* item = cell->getItem();
    if (!item) return;
    auto* hero = dynamic_cast<HomeCard*>(item);
    // The group badge comes first; the bind mark is only for an item that is not a hero card and
    // has trade type 1. For such an item groupBadge gets a null hero and group 0.
    if (CCSprite* badge = cardui::groupBadge(hero, hero ? hero->getGroupId() : 0)) {
        badge->setPosition(ccp(74, 90));
        cell->addChild(badge, 5, kGroupTag);
    } else if (!hero && item->getTradeType() == 1) {
        CCSprite* bind = CCSprite::create("AuctionUI/s_bind.png");
        CCLabelTTF* caption = CCLabelTTF::create(TranslationDirector::getText("can_text2"),
                                                 TranslationDirector::getText("text.font"), 18);
        caption->setPosition(ccp(bind->getContentSize().width / 2, bind->getContentSize().height / 2));
        bind->addChild(caption);
        bind->setPosition(ccp(74, 190));
        cell->addChild(bind, 5, kBindTag);
    }
}

void CasinoScene::tableCellTouched(extension::CCTableView*, extension::CCTableViewCell* tableCell) {
    auto* cell = dynamic_cast<HeroTableViewCell*>(tableCell);
    HomeCardDelegate* item = cell ? cell->getItem() : nullptr;
    if (!item) return;
    // The flag is cleared on the item and the icon hidden on the visible card separately, because
    // the cell is not set again here.
    item->setNew(false);
    if (CGameItemCard* card = cell->getCard()) card->setNewIconVisible(false);
    CCNode* at = cell->getCard() ? static_cast<CCNode*>(cell->getCard()) : cell;
    if (ItemCardInfoLayer* info = ItemCardInfoLayer::create(item, at->convertToWorldSpace(CCPointZero), -130))
        addChild(info, 100);
}

// Builds a second cell for the finger to carry while the source stays in the list at about half
// opacity (128 of 255). dragReturned makes the source opaque again.
CCNode* CasinoScene::createDragNode(extension::CCTableViewCell* tableCell) {
    auto* source = dynamic_cast<HeroTableViewCell*>(tableCell);
    HomeCardDelegate* item = source ? source->getItem() : nullptr;
    if (!item) return nullptr;
    HeroTableViewCell* node = HeroTableViewCell::create(item, int(tableCell->getIdx()), kCardSize, true, true);
    if (CGameItemCard* card = node->getCard()) card->setCountVisible(false);
    source->setCardOpacity(128);
    return node;
}

bool CasinoScene::dropped(NewTableView*, CCNode* dragNode, const CCPoint& touchPoint) {
    return onCardDropped(dragNode, touchPoint);
}

bool CasinoScene::onCardDropped(CCNode* dragNode, const CCPoint& touchPoint) {
    auto* node = dynamic_cast<HeroTableViewCell*>(dragNode);
    // Only the height counts: a drop anywhere above the list is taken, not just one over the slot.
    // With a list height of 236, y = 236 is refused and y = 237 accepted.
    if (!node || !node->getItem() || touchPoint.y <= kListHeight) return false;
    placeCardInSlot(node);
    return true;
}

void CasinoScene::dragReturned(NewTableView* table, CCNode* dragNode, const CCPoint&) {
    auto* node = dynamic_cast<HeroTableViewCell*>(dragNode);
    const int index = node ? int(m_cards->indexOfObject(node->getItem())) : -1;
    // indexOfObject reports a missing card as CC_INVALID_INDEX, which must not reach cellAtIndex.
    // A card whose cell is scrolled out of view has no cell either, hence the second test.
    if (index < 0 || index == int(CC_INVALID_INDEX)) return;
    if (auto* source = dynamic_cast<HeroTableViewCell*>(table->cellAtIndex(unsigned(index)))) source->setCardOpacity(255);
}

// Swaps the dragged card in for the one in the slot. Only a HomeCard of item type 15 or 24 is
// kept; with another item the slot ends up empty and the node is let go.
void CasinoScene::placeCardInSlot(HeroTableViewCell* node) {
    // Leaving its parent could free the node, so it is held until the slot has it; the release at
    // the end balances this.
    node->retain();
    // The old card must go back before the new one's index is looked up. With A, B, C in the list
    // and X from index 1 in the slot, dragging C first gives A, X, B, C, so C's place is 3 and not
    // 2.
    returnSlotCard();
    HomeCardDelegate* item = node->getItem();
    auto* card = dynamic_cast<HomeCard*>(item);
    if (card && (item->getItemType() == 15 || item->getItemType() == 24)) {
        // The slot needs its own reference before the array drops its one, or the card could be
        // freed on removal.
        card->retain();
        CC_SAFE_RELEASE(m_slotCard);
        m_slotCard = card;
        const unsigned index = m_cards->indexOfObject(card);
        // A card that is not in the list gets the end of the list as its place to return to.
        m_slotIndex = index == CC_INVALID_INDEX ? int(m_cards->count()) : int(index);
        if (index != CC_INVALID_INDEX) {
            m_cards->removeObjectAtIndex(index);
            m_table->removeCellAtIndex(int(index), nullptr, nullptr);
        }
    }
    // A node must be without a parent before addChild accepts it. Passing false keeps its actions
    // and schedules, as it is going to be used again.
    node->removeFromParentAndCleanup(false);
    if (m_slotCard) {
        node->setItem(m_slotCard, kCardSize, m_slotIndex, true, 0, false, 0);
        // With the anchor ignored the position means the lower left corner, so the offset below
        // centres the cell 20 above the slot's origin: a content size of 150 by 210 gives (-75,
        // -85).
        node->ignoreAnchorPointForPosition(true);
        const CCSize size = node->getContentSize();
        node->setPosition(ccp(-size.width / 2, -size.height / 2 + 20));
        node->setScale(1);
        // returnSlotCard and onPrizeContinue find the cell by this tag, and onCardMoveEnded
        // accepts it as a sign of the slot card.
        node->setTag(kSlotCardTag);
        node->setTouchPriority(kListTouchPriority);
        node->setTouchEnabled(true);
        // Movements of the cell now reach onCardMoveEnded, which is how the card can be dragged
        // out again.
        node->moveDelegate = this;
        m_slot->addChild(node);
    }
    node->release();
    refreshButtons();
}

// Does nothing for an empty slot. It changes the array and the slot but not the table, so
// onCardMoveEnded reloads the table afterwards.
void CasinoScene::returnSlotCard() {
    if (!m_slotCard) return;
    // The list may be shorter than when the card left it: a stored index of 5 with three cards
    // left becomes 3, the end.
    const unsigned at = unsigned(std::min(m_slotIndex, int(m_cards->count())));
    // The array takes its reference here, before m_slotCard gives up its own below; the other way
    // round the card could be freed in between.
    m_cards->insertObject(m_slotCard, at);
    // The slot's cell may be the one calling: it lives on to the end of the frame.
    if (CCNode* cell = m_slot->getChildByTag(kSlotCardTag)) {
        cell->retain();
        cell->autorelease();
    }
    m_slot->removeAllChildrenWithCleanup(true);
    CC_SAFE_RELEASE_NULL(m_slotCard);
    refreshButtons();
}

// Called at the start and at the end of a movement. The first call only stores the point, in a
// static that the second one measures from. True means that the card has left the slot.
bool CasinoScene::onCardMoveEnded(CCNode* node, const CCPoint& location, bool isStart) {
    static CCPoint start;
    if (isStart) {
        start = location;
        return false;
    }
    // Either sign is enough: being a child of the slot or carrying its tag.
    if (node->getParent() != m_slot && node->getTag() != kSlotCardTag) return false;
    if (ccpDistance(start, location) < kSlotMove) return false;
    returnSlotCard();
    m_table->reloadData();
    return true;
}

void CasinoScene::onCategorySelected(int category) {
    // Sorts the array itself, so the table has to be laid out anew after it. The slot card takes
    // no part.
    sortCardsByCategory(m_cards, category);
    m_table->dropAndReplay();
}

void CasinoScene::cellAppear(NewTableView*, extension::CCTableViewCell* cell, int, float) {
    slideCellIn(cell);
}

void CasinoScene::onCardBagButton(CCObject*) {
    m_category->setCategoryType(2);
}

// Shows how to drag the first card to the slot. Without a cell at index 0, as with an empty list,
// only the old hint is hidden.
void CasinoScene::showDragHint() {
    hideDragHint();
    extension::CCTableViewCell* first = m_table->cellAtIndex(0);
    if (!first) return;
    // The hands are children of the scene, so the cell's centre goes through world space into the
    // scene's.
    const CCPoint from = convertToNodeSpace(first->convertToWorldSpace(
        ccp(first->getContentSize().width / 2, first->getContentSize().height / 2)));
    m_hand = CCSprite::create("PublicUI/a_ftue_hand1.png");
    m_hand->setPosition(from);
    addChild(m_hand, 50, kDragHintTag);
    // Both loops last 1.3 seconds and so stay in step: this hand shows for the first 0.3 and hides
    // for 1, while the other waits 0.3, moves for 0.7 and rests for 0.3.
    m_hand->runAction(CCRepeatForever::create(CCSequence::create(CCShow::create(), CCDelayTime::create(0.3f),
                                                                 CCHide::create(), CCDelayTime::create(1), nullptr)));
    m_movingHand = CCSprite::create("PublicUI/a_ftue_hand2.png");
    CCSprite* circle = CCSprite::create("PublicUI/a_ftue_circle.png");
    circle->setPosition(ccp(40, 97));
    m_movingHand->addChild(circle);
    addChild(m_movingHand, 50, kDragHintTag);
    m_movingHand->runAction(CCRepeatForever::create(CCSequence::create(
        CCHide::create(), CCPlace::create(from), CCDelayTime::create(0.3f), CCShow::create(),
        CCMoveTo::create(0.7f, m_slot->getPosition()), CCDelayTime::create(0.3f), nullptr)));
}

// The actions are stopped first, since the next CCShow of a running loop would bring a hidden hand
// back. The hands are not removed from the scene here.
void CasinoScene::hideDragHint() {
    for (CCSprite** hand : {&m_hand, &m_movingHand}) {
        if (!*hand) continue;
        (*hand)->stopAllActions();
        (*hand)->setVisible(false);
    }
}

// --- Prizes ---

void CasinoScene::applyCardPrize(HomeCard* card, CCDictionary* data, int stone) {
    const CCSize win = CCDirector::sharedDirector()->getVisibleSize();
    const int add = economy::intOf(data, "add_val");
    // Must be read before the card changes, or both columns of the panel would show the same
    // numbers.
    const CardValues before = valuesOf(card);
    // Stones up to 3 raise the level, 4 to 6 the skill level and higher ones the rarity; add_val
    // is used only by the first two. Going from level 19 by 2 to 21 also takes the stars from 1 to
    // 2.
    if (stone <= 3) {
        card->setLevel(ServerReply::clampedSum(card->getLevel(), add));
        // Posted after setLevel, so that the message carries the new level.
        CCNotificationCenter::sharedNotificationCenter()->postNotification(
            "MSG_HERO_LEVEL_UP", JourneyMsgObj::create("MSG_HERO_LEVEL_UP", card->getCardId(), card->getLevel()));
    } else if (stone <= 6) {
        card->setSkillLevel(card->getSkillLevel() + add);
        CCNotificationCenter::sharedNotificationCenter()->postNotification(
            "MSG_HERO_SKILL_UP", JourneyMsgObj::create("MSG_HERO_SKILL_UP", card->getCardId(), card->getSkillLevel()));
    } else {
        card->upgradeRarity();
    }
    // Has to come before the group's score is sent and before the second valuesOf, which reads the
    // stored fight score.
    card->computeFightScore();
    CCArray* groups = HomeData::getInstance()->getGroups();
    // Only a card with a group id above 0 leads to a request, and the score sent is that of the
    // first group in the list.
    if (card->getGroupId() > 0 && groups && groups->count() > 0)
        if (auto* group = dynamic_cast<Group*>(groups->objectAtIndex(0)))
            CGameSceneHttpManager::getInstance()->requestCardSetFightScore(
                this, callfuncO_selector(CasinoScene::onFightScoreSaved), group->getFightScore());
    const CardValues after = valuesOf(card);

    removePrizeDisplays();
    m_resultPanel = CCLayer::create();
    // One layer above the message box added below at 9999, so the card and the numbers are drawn
    // over it.
    addChild(m_resultPanel, 10000);
    m_shownCell = makeCell(card, kPanelCardSize);
    m_shownCell->setPosition(ccp(win.width / 2 - 200, win.height / 2 - 120));
    m_resultPanel->addChild(m_shownCell, 1);
    static const char* const kCaptions[7] = {"home.Training.title.8", "home.Training.title.7", "home.Training.title.1",
                                             "home.Training.title.2", "home.Training.title.3", "home.Training.title.4",
                                             "home.Training.title.5"};
    const int was[7] = {before.stars, before.skillLevel, before.levelInStar, before.fightScore,
                        before.attack, before.defence, before.hp};
    const int now[7] = {after.stars, after.skillLevel, after.levelInStar, after.fightScore,
                        after.attack, after.defence, after.hp};
    // The seven rows run down in steps of 40, from 130 above the middle to 110 below it. The
    // labels belong to the panel and live no longer than it does.
    for (int row = 0; row < 7; ++row) {
        const float y = win.height / 2 + 130 - 40 * float(row);
        CCLabelTTF* caption = CCLabelTTF::create(TranslationDirector::getText(kCaptions[row]),
                                                 TranslationDirector::getText("text.font"), 26);
        caption->setAnchorPoint(ccp(1, 0.5f));
        caption->setPosition(ccp(win.width / 2 + 46, y));
        m_resultPanel->addChild(caption, 2);
        m_before[row] = number(was[row], m_resultPanel, ccp(win.width / 2 + 100, y));
        CCSprite* arrow = CCSprite::create("homeUI/h_Training_finish_icon.png");
        arrow->setPosition(ccp(win.width / 2 + 160, y));
        m_resultPanel->addChild(arrow, 2);
        m_after[row] = number(now[row], m_resultPanel, ccp(win.width / 2 + 220, y));
        // The level-in-star row is judged by the full level, so a changed level is coloured even
        // where the two printed numbers agree.
        const bool changed = row == 2 ? before.level != after.level : was[row] != now[row];
        if (changed) m_after[row]->setColor(ccc3(52, 255, 58));
    }
    m_prizeBox = CGameMsgboxLayer::create("", "", TranslationDirector::getText("casino.msg.close"),
                                          menu_selector(CasinoScene::onPrizeClose), this,
                                          TranslationDirector::getText("casino.msg.continue"),
                                          menu_selector(CasinoScene::onPrizeContinue), this);
    completeBanner(m_prizeBox, ccp(win.width / 2, win.height / 2 + 220));
    addChild(m_prizeBox, 9999);
}

void CasinoScene::onFightScoreSaved(CCObject*) {}

// The card prize's cell is a child of the panel and goes with it, so its pointer is cleared at the
// same time. With nothing on show this does no harm.
void CasinoScene::removePrizeDisplays() {
    if (m_resultPanel) m_resultPanel->removeFromParentAndCleanup(true);
    m_resultPanel = nullptr;
    m_shownCell = nullptr;
    if (m_prizeBox) m_prizeBox->close();
    m_prizeBox = nullptr;
}

void CasinoScene::onPrizeClose(CCObject*) {
    HeroTableViewCell* shown = m_shownCell;
    // Removing the panel would free the cell, which is wanted below as the card's new list cell.
    if (shown) shown->retain();
    removePrizeDisplays();
    // The spun card may have been dragged out or replaced during the spin; only if it still lies
    // in the slot does it have to be moved back.
    if (m_spinCard && m_spinCard == m_slotCard) {
        const int index = std::min(m_slotIndex, int(m_cards->count()));
        HomeCard* card = m_slotCard;
        m_cards->insertObject(card, unsigned(index));
        m_slot->removeAllChildrenWithCleanup(true);
        CC_SAFE_RELEASE_NULL(m_slotCard);
        if (shown) {
            // Brings the cell from panel size to list size. The array and the table get the same
            // index, so that they stay in agreement.
            shown->setItem(card, kCardSize, index, true, 0, false, 0);
            m_table->insertNodeAtIndex(shown, index, nullptr, nullptr);
        } else {
            m_table->reloadData();
        }
    } else {
        // The card left the slot while the light ran: it lies in the list already.
        m_table->reloadData();
    }
    if (shown) shown->release();
    refreshButtons();
}

// Keeps the card in the slot and sets its cell again, so that it shows the values the prize
// changed.
void CasinoScene::onPrizeContinue(CCObject*) {
    removePrizeDisplays();
    if (auto* cell = dynamic_cast<HeroTableViewCell*>(m_slot->getChildByTag(kSlotCardTag)))
        if (m_slotCard) cell->setItem(m_slotCard, kCardSize, m_slotIndex, true, 0, false, 0);
    // If another card or none is in the slot now, the card that won is shown by the list, which
    // has to be drawn again.
    if (m_spinCard != m_slotCard) m_table->reloadData();
    refreshButtons();
}

void CasinoScene::flyPrize(const CCPoint& from, int itemType, int amount) {
    // closePrizeBox is handed over as the callback of the flight.
    Services::statusBar().flyReward(from, itemType, 0, 0, amount, this,
                                    callfunc_selector(CasinoScene::closePrizeBox));
}

void CasinoScene::applyDustPrize(CCDictionary* data) {
    const CCSize win = CCDirector::sharedDirector()->getVisibleSize();
    flyPrize(ccp(win.width / 2 + 324, 500), 13, economy::intOf(data, "add_val"));
}

void CasinoScene::applyGemPrize(CCDictionary* data) {
    const CCSize win = CCDirector::sharedDirector()->getVisibleSize();
    flyPrize(ccp(win.width / 2 + 222, 380), 12, economy::intOf(data, "add_val"));
}

// Used both by the item box's button and as the callback of a flying reward, so each part may
// already be gone. A won item's cell is a child of the scene, not of the box, and has to be
// removed by itself.
void CasinoScene::closePrizeBox() {
    if (m_prizeBox) m_prizeBox->close();
    m_prizeBox = nullptr;
    if (m_shownCell) m_shownCell->removeFromParentAndCleanup(true);
    m_shownCell = nullptr;
}

void CasinoScene::applyItemPrize(CCDictionary* data) {
    const CCSize win = CCDirector::sharedDirector()->getVisibleSize();
    CCDictionary* something = economy::dictOf(data, "something");
    const int type = economy::intOf(something, "item_type"), id = economy::intOf(something, "item_id");
    // The item is gained before anything is shown. The result may be null; then the box shows only
    // the name and no card.
    HomeCardDelegate* item =
        HomeData::getInstance()->gainItem(-1, type, id, economy::intOf(something, "item_count"), 1, 1, 0, 2);
    removePrizeDisplays();
    m_prizeBox = CGameMsgboxLayer::create("", "", TranslationDirector::getText("home.msg.close"),
                                          menu_selector(CasinoScene::onItemBoxClosed), this, nullptr, nullptr,
                                          nullptr);
    completeBanner(m_prizeBox, ccp(win.width / 2, win.height / 2 + 220));
    // A currency or another type without an item object is named by its type alone.
    CCString* name = item ? CCString::create(item->getName()) : HomeData::getItemNameByType(type, id);
    CGameStrokeLabel* caption = CGameStrokeLabel::create(
        formatLocalized("home.msg.recipe.completed", name ? name->getCString() : "", 1).c_str(),
        TranslationDirector::getText("text.font"), 40, 2, ccWHITE, ccBLACK);
    caption->setPosition(ccp(win.width / 2, win.height / 2 - 150));
    m_prizeBox->addChild(caption, 3);
    addChild(m_prizeBox, 900);
    if (item) {
        m_shownCell = HeroTableViewCell::create(item, 0, kPanelCardSize, true, true);
        m_shownCell->ignoreAnchorPointForPosition(false);
        m_shownCell->setAnchorPoint(ccp(0.5f, 0.5f));
        m_shownCell->setPosition(ccp(win.width / 2, win.height / 2 + 40));
        // Served before the list and the other controls of this half, so a tap on the won card
        // reaches its cell.
        m_shownCell->setTouchPriority(-164);
        m_shownCell->tapOnly = true;
        m_shownCell->setTouchEnabled(true);
        addChild(m_shownCell, 901);
    }
}

void CasinoScene::onItemBoxClosed(CCObject*) {
    closePrizeBox();
}
