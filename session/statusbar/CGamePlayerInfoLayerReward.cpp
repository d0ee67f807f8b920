// The status bar's reward fly-in: packets of the reward fly from where it was won into the item
// that shows it and are credited to the player as they land; and the help panel.
#include "CGamePlayerInfoLayer.h"

#include <limits>

#include "device/sound/CGameSoundManager.h"
#include "home/CGameItemCard.h"
#include "home/HomeData.h"
#include "player/CGamePlayerInfoManager.h"
#include "ui/CGameInfoFrame.h"

// Pays a reward out to the player in step with its animation. flyReward makes a RewardFlight and
// either credits it on the spot, when no built item shows its type, or sends packets out as
// children of the layer. Each packet's move ends in onPacketLanded, which hands its amount to
// landPacket for crediting. The landing that brings packetsLeft to zero starts a closing bounce,
// whose end reaches finishFlight; that sends a peeked item back and calls the selector. The packet
// count and the callback live in the flight, while the peeked flag lives in the item and is shared
// by flights to it.
USING_NS_CC;

namespace {

constexpr float kMoveSeconds = 0.3f;
// Added to the home height of an item other than a bag when it goes back after a peek, which puts
// it above its shown place.
constexpr float kHiddenRise = 200;
// The bag icons come in this far from their place right of the screen.
constexpr float kBagPeek = 200;

// A count with a reward added, held at the int's bounds: a reply's amount cannot wrap it.
int plus(int count, int amount) {
    // The sum is used only if it fits. An overflow needs both numbers to have the same sign, so
    // the sign of the amount alone tells which bound was passed: 2147483600 plus 100 gives
    // 2147483647.
    int sum;
    if (!__builtin_add_overflow(count, amount, &sum)) return sum;
    return amount > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// The item a reward type flies into; -1 for none.
int targetItemFor(int type) {
    switch (type) {
        case 10:
            return CGamePlayerInfoLayer::kPortrait;
        case 11:
            return CGamePlayerInfoLayer::kCoins;
        case 12:
            return CGamePlayerInfoLayer::kGems;
        case 13:
            return CGamePlayerInfoLayer::kDust;
        case 14:
            return CGamePlayerInfoLayer::kEnergy;
        case 15:
        case 16:
            return CGamePlayerInfoLayer::kCardBag;
        case 2:
        case 4:
        case 20:
        case 21:
        case 22:
        case 24:
        case 26:
            return CGamePlayerInfoLayer::kItemBag;
        // Types 3 and 27 end here although credit knows them, so flyReward pays them at once with
        // no packets.
        default:
            return -1;
    }
}

// Types shown by their small icon; the others fly as a small item card.
bool fliesAsIcon(int type) {
    return type == 10 || type == 11 || type == 12 || type == 13 || type == 14 || type == 17 || type == 27;
}

// Decides the axis of a peek: the bags move sideways and keep their height, the other items move
// vertically and keep their x.
bool isBag(int index) {
    return index == CGamePlayerInfoLayer::kCardBag || index == CGamePlayerInfoLayer::kItemBag;
}

struct InfoFrameKind {
    const char* key;
    int direction;  // 1 opens to the right from the top left, 0 to the left from the top right
};
// The kind passed to showInfoFrame is the row number, so the order matters: kind 0 is the product
// group and kind 6 the story map. A row inserted in the middle shifts the kinds after it.
const InfoFrameKind kInfoFrames[] = {
    {"infoframe.product.group", 0},
    {"infoframe.product.training", 0},
    {"infoframe.product.decompose", 0},
    {"infoframe.product.equip", 0},
    {"infoframe.product.recipe", 0},
    {"infoframe.product.journey", 0},
    {"infoframe.map.story", 1},
    {"infoframe.map.wild", 1},
    {"infoframe.map.supply", 1},
    {"infoframe.map.pvpoffline", 1},
    {"infoframe.map.pvponline", 1},
    {"infoframe.map.boss", 1},
    {"infoframe.trade.shop", 0},
    {"infoframe.trade.auction", 0},
    {"infoframe.trade.depot", 0},
    {"infoframe.trade.gacha", 0},
    {"infoframe.trade.casino", 0},
    {"infoframe.social.rank", 0},
    {"infoframe.social.friend", 0},
    {"infoframe.social.forum", 0},
    {"infoframe.social.book", 0},
    {"infoframe.battle.level_rank", 1},
    {"infoframe.battle.record.recommend", 0},
    {"infoframe.battle.record.person", 0},
    {"infoframe.corps.home", 0},
    {"infoframe.corps.level", 1},
    {"infoframe.corps.depot", 1},
    {"infoframe.corps.shop", 1},
    {"infoframe.corps.task", 1},
};

}  // namespace

RewardFlight* RewardFlight::create(int type, int cardId, int itemId, int item) {
    auto* flight = new RewardFlight();
    flight->itemType = type;
    flight->cardId = cardId;
    flight->itemId = itemId;
    flight->targetItem = item;
    // Autoreleased, so whoever needs the flight beyond the current frame must retain it, as
    // m_flight, the packets and the closing bounce do.
    flight->autorelease();
    return flight;
}

// A flight that goes before its end lets the target go without calling the selector.
RewardFlight::~RewardFlight() {
    CC_SAFE_RELEASE(m_target);
}

void RewardFlight::setCallback(CCObject* target, SEL_CallFunc selector) {
    if (!target || !selector) return;
    // Retained before the old target is released, so that setting the same object again cannot
    // free it in between.
    CC_SAFE_RETAIN(target);
    CC_SAFE_RELEASE(m_target);
    m_target = target;
    m_selector = selector;
}

void RewardFlight::callBack() {
    CCObject* target = m_target;
    SEL_CallFunc selector = m_selector;
    // Cleared before the call, so a selector that comes back to this flight finds nothing left to
    // call. The target stays retained until the selector has returned.
    m_target = nullptr;
    m_selector = nullptr;
    if (target && selector) (target->*selector)();
    CC_SAFE_RELEASE(target);
}

void CGamePlayerInfoLayer::flyReward(const CCPoint& from, int itemType, int cardId, int itemId, int amount,
                                     CCObject* target, SEL_CallFunc selector) {
    RewardFlight* flight = RewardFlight::create(itemType, cardId, itemId, targetItemFor(itemType));
    flight->setCallback(target, selector);
    // The layer holds just the newest flight. An older one still in the air lives on through its
    // packets or its bounce.
    CC_SAFE_RETAIN(flight);
    CC_SAFE_RELEASE(m_flight);
    m_flight = flight;
    // Without an item to fly into, the whole amount is credited in one go and the selector runs
    // before flyReward returns.
    if (flight->targetItem < 0 || !m_items[flight->targetItem].node) {
        credit(flight, amount);
        finishFlight(flight);
        return;
    }
    PlayerInfoBarItem& item = m_items[flight->targetItem];
    // The state stays kHidden during a peek and only the flag records it, so a second reward
    // arriving meanwhile does not start the move again.
    if (item.state == kHidden && !item.peeked) {
        item.peeked = true;
        CCPoint to = isBag(item.index) ? ccp(item.home.x - kBagPeek, item.node->getPositionY())
                                       : ccp(item.node->getPositionX(), item.home.y);
        // An earlier flight may have left its delayed return running on the node; it would pull
        // the item away under the new packets.
        item.node->stopAllActions();
        item.node->runAction(CCMoveTo::create(kMoveSeconds, to));
    }
    std::vector<int> packets = splitPackets(amount);
    // Nothing to fly: the reward is over at once, and a peeked item goes back.
    if (packets.empty()) {
        finishFlight(flight);
        return;
    }
    // Set before the loop, because a packet that cannot be drawn lands inside it and already
    // counts this down.
    flight->packetsLeft = int(packets.size());
    // The goal comes from the item's home on the axis it peeks along, not from the node, which may
    // still be on its way in.
    CCPoint to = isBag(item.index) ? ccp(item.home.x - kBagPeek, item.home.y)
                                   : ccp(item.node->getPositionX(), item.home.y);
    for (size_t i = 0; i < packets.size(); ++i) {
        CCNode* icon = makePacketIcon(flight, amount);
        if (!icon) {
            // A packet that cannot be drawn is credited all the same.
            landPacket(flight, packets[i]);
            continue;
        }
        // The tag carries this packet's own amount to onPacketLanded.
        icon->setTag(packets[i]);
        icon->setPosition(from);
        addChild(icon, 1000);
        CCArray* steps = CCArray::create();
        // Packets leave a tenth of a second apart: three of them start at 0, 0.1 and 0.2 seconds
        // and land at about 0.3, 0.4 and 0.5.
        steps->addObject(CCDelayTime::create(float(i) * 0.1f));
        steps->addObject(CCMoveTo::create(kMoveSeconds, to));
        steps->addObject(CCCallFuncN::create(this, callfuncN_selector(CGamePlayerInfoLayer::onPacketLanded)));
        // The packet holds its flight until it lands, or until the packet goes with the layer.
        icon->setUserObject(flight);
        icon->runAction(CCSequence::create(steps));
    }
}

CCNode* CGamePlayerInfoLayer::makePacketIcon(RewardFlight* flight, int amount) {
    if (fliesAsIcon(flight->itemType)) {
        CCString* path = HomeData::getItemIconPath(flight->itemType, flight->itemId, false);
        CCSprite* icon = path ? CCSprite::create(path->getCString()) : nullptr;
        if (icon) icon->setAnchorPoint(ccp(-0.25f, 0.5f));
        return icon;
    }
    // The card is given the amount of the whole reward, not of the single packet.
    CGameItemCard* card = CGameItemCard::createByType(flight->itemType, flight->itemId, amount, false, 1, 1);
    if (!card) return nullptr;
    card->setAnchorPoint(ccp(0.35f, -0.25f));
    // The shrinking starts at once and runs beside the delayed move, so the fourth card and later
    // ones are already small when they set off.
    card->runAction(CCScaleTo::create(kMoveSeconds, 0.4f));
    return card;
}

void CGamePlayerInfoLayer::onPacketLanded(CCNode* icon) {
    auto* flight = dynamic_cast<RewardFlight*>(icon->getUserObject());
    int amount = icon->getTag();
    // Removing the icon may free it and, with it, its hold on the flight. The flight and the
    // amount are therefore secured first.
    CC_SAFE_RETAIN(flight);
    icon->removeFromParentAndCleanup(true);
    if (flight) landPacket(flight, amount);
    CC_SAFE_RELEASE(flight);
}

// Expects a flight with a target item, since it indexes m_items with it. With three packets the
// first two landings leave 2 and 1 and swell the item to 1.25; the third leaves 0, brings it back
// to 1.0 and then ends the flight.
void CGamePlayerInfoLayer::landPacket(RewardFlight* flight, int amount) {
    credit(flight, amount);
    flight->packetsLeft--;
    CCNode* node = m_items[flight->targetItem].node;
    if (!node) return;
    if (flight->packetsLeft > 0) {
        node->runAction(CCScaleTo::create(0.15f, 1.25f));
        return;
    }
    // The bounce holds the flight until the flight finishes, or until the bounce goes with the
    // layer (a teardown before it ends).
    node->runAction(CCSequence::createWithTwoActions(
        CCScaleTo::create(0.15f, 1.0f),
        CCCallFuncO::create(this, callfuncO_selector(CGamePlayerInfoLayer::onBounceDone), flight)));
}

void CGamePlayerInfoLayer::onBounceDone(CCObject* flight) {
    if (auto* f = dynamic_cast<RewardFlight*>(flight)) finishFlight(f);
}

// Runs once per packet, or once with the full amount when nothing flies, so the sounds repeat with
// the packets. The setters take a new total, hence the sum through plus, while addExp and gainItem
// take the amount alone. Types not listed change nothing.
void CGamePlayerInfoLayer::credit(RewardFlight* flight, int amount) {
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    CGameSoundManager* sound = CGameSoundManager::getInstance();
    int type = flight->itemType;
    switch (type) {
        case 2:
        case 3:
        case 4:
            // These types pass -1 where the next group passes the flight's card id.
            HomeData::getInstance()->gainItem(-1, type, flight->itemId, amount, 1, 1, 0, 2);
            break;
        case 15:
        case 24:
        case 26:
            HomeData::getInstance()->gainItem(flight->cardId, type, flight->itemId, amount, 1, 1, 0, 2);
            break;
        case 10:
            player->addExp(amount);
            break;
        case 11:
            sound->playEffect(0, false);
            player->setCoins(plus(player->getCoins(), amount));
            break;
        case 12:
            sound->playEffect(25, false);
            player->setCash(plus(player->getCash(), amount));
            break;
        case 13:
            sound->playEffect(24, false);
            player->setDust(plus(player->getDust(), amount));
            break;
        case 14:
            player->setEnergy(plus(player->getEnergy(), amount));
            break;
        case 20:
            player->setCardBagSize(plus(player->getCardBagSize(), amount));
            break;
        case 21:
            player->setFriendLimit(plus(player->getFriendLimit(), amount));
            break;
        case 22:
            player->setItemBagSize(plus(player->getItemBagSize(), amount));
            break;
        case 27:
            player->setCorpsCoins(plus(player->getCorpsCoins(), amount));
            break;
        default:
            break;
    }
}

void CGamePlayerInfoLayer::finishFlight(RewardFlight* flight) {
    if (flight->targetItem >= 0) {
        PlayerInfoBarItem& item = m_items[flight->targetItem];
        if (item.peeked && item.node) {
            // Cleared before the return move starts and before the callback, so a reward flown
            // from the selector or during the one-second wait peeks the item afresh.
            item.peeked = false;
            CCPoint back =
                isBag(item.index) ? item.home : ccp(item.node->getPositionX(), item.home.y + kHiddenRise);
            item.node->runAction(CCSequence::createWithTwoActions(CCDelayTime::create(1.0f),
                                                                  CCMoveTo::create(kMoveSeconds, back)));
        }
    }
    // Called without waiting for the item to move back.
    flight->callBack();
}

void CGamePlayerInfoLayer::showInfoFrame(int kind, const CCPoint& position) {
    removeInfoFrame();
    // A kind outside the table is never used as an index; it falls back to direction 0.
    bool known = kind >= 0 && kind < int(sizeof kInfoFrames / sizeof kInfoFrames[0]);
    const char* key = known ? kInfoFrames[kind].key : "";
    int direction = known ? kInfoFrames[kind].direction : 0;
    CGameInfoFrame* frame = CGameInfoFrame::create(CCSizeMake(700, 46), direction, nullptr, -9999);
    if (!frame) return;
    addChild(frame, 10000);
    frame->addInfoLines(key);
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    // The zero point means no position was given. In a window 640 high, direction 1 then puts the
    // frame at (25, 615).
    if (position.equals(CCPointZero)) {
        frame->setPosition(direction == 1 ? ccp(25, win.height - 25) : ccp(win.width - 25, win.height - 25));
    } else {
        frame->setPosition(position);
    }
    m_infoFrame = frame;
}
