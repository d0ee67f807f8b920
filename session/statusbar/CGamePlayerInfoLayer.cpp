/*
 * Builds the bar of portrait, value boxes and bag icons, writes the player's figures into it and
 * slides its items in and out over the top edge. The methods share the slots of m_items: init
 * fills them with nodes, widths and home positions, and the motion code works from home and state,
 * so init has to come first. A change notification says only which figure to rewrite; the number
 * itself is read from CGamePlayerInfoManager. A slot whose node could not be made stays empty and
 * is passed over by the code that writes or moves it.
 */
#include "CGamePlayerInfoLayer.h"

#include <cmath>
#include <cstring>

#include "PlayerPortrait.h"
#include "gamedata/MessageObj.h"
#include "gamedata/StaticConstants.h"
#include "gamedata/text/TranslationDirector.h"
#include "map/model/UserLevelTable.h"
#include "player/CGamePlayerInfoManager.h"
#include "ui/PortraitProgress.h"
#include "ui/TimerLabel.h"

USING_NS_CC;

namespace {

// Hidden items wait this far above their place.
constexpr float kHiddenRise = 200;
constexpr float kMoveSeconds = 0.3f;
// The items that slide, show and hide together, in their order of motion.
const int kMovingItems[] = {0, 1, 2, 3, 4, 8, 7, 9};
// The same slots as kMovingItems but for 0, which showItemsImmediately therefore leaves as it is.
const int kShownAtOnce[] = {1, 2, 3, 4, 8, 7, 9};

// The bag icons only move for a reward.
bool isBag(int index) {
    return index == CGamePlayerInfoLayer::kCardBag || index == CGamePlayerInfoLayer::kItemBag;
}

// The plus flag decides three things: the sign on the box, whether it takes touches, and whether
// init gives it a place in the left-hand row.
struct BoxSpec {
    int index;
    const char* icon;
    bool plus;
    float width;
    int tag;
    int depth;
};
// The order of the rows is the order on screen: init places the plus boxes from left to right as
// it reads them. With the first at x, the next ones stand at x + 194.8, x + 356 and x + 517.2,
// each being the width before it plus 10.
const BoxSpec kBoxes[] = {
    {CGamePlayerInfoLayer::kCoins, "Map/m_icon_coin_small.png", true, 184.8f, 3, 0},
    {CGamePlayerInfoLayer::kDust, "Map/m_icon_dust_small.png", true, 151.2f, 4, 0},
    {CGamePlayerInfoLayer::kGems, "Map/m_icon_gem_small.png", true, 151.2f, 5, 0},
    {CGamePlayerInfoLayer::kEnergy, "Map/m_icon_energy_small.png", true, 184.8f, 6, 1},
    {CGamePlayerInfoLayer::kSupply, "Map/m_icon_supply_ticket.png", false, 100.8f, 8, 0},
    {CGamePlayerInfoLayer::kBoss, "Map/m_icon_boss_ticket.png", false, 100.8f, 9, 0},
    {CGamePlayerInfoLayer::kCorps, "Map/m_icon_team_ticket.png", false, 100.8f, 10, 0},
};

// Which box a change notification rewrites, and the width limit of its digits (0: none).
struct ValueSpec {
    const char* name;
    int index;
    float limit;
};
// Energy, experience and head changes have no row because they redraw more than one number;
// onValueChanged handles them after this table. The limits for coins, gems and dust are repeated
// in refreshValues and have to agree with it.
const ValueSpec kValueNames[] = {
    {"MSG_COINS_CHANGE", CGamePlayerInfoLayer::kCoins, 135},
    {"MSG_CASH_CHANGE", CGamePlayerInfoLayer::kGems, 105},
    {"MSG_DUST_CHANGE", CGamePlayerInfoLayer::kDust, 105},
    {"MSG_SUPPLY_TICKET_CHANGE", CGamePlayerInfoLayer::kSupply, 0},
    {"MSG_BOSS_TICKET_CHANGE", CGamePlayerInfoLayer::kBoss, 0},
    {"MSG_CORPS_TICKET_CHANGE", CGamePlayerInfoLayer::kCorps, 0},
};

// A null or empty translation falls back to Arial.
const char* font(const char* key) {
    const char* name = TranslationDirector::getText(key);
    return name && *name ? name : "Arial";
}

}  // namespace

// The notification centre does not retain its observers, so a layer that stayed registered would
// be called after its end. Children are released by the node tree; m_flight is a reference of the
// layer's own.
CGamePlayerInfoLayer::~CGamePlayerInfoLayer() {
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    CC_SAFE_RELEASE(m_flight);
}

// Registers the box in its slot but leaves the position to init. On failure the slot keeps no node
// and null is returned.
PortraitProgress* CGamePlayerInfoLayer::makeBox(int index, const char* icon, bool plus, float width, int tag,
                                                int depth) {
    PortraitProgress* box = PortraitProgress::create(icon, plus);
    if (!box) return nullptr;
    box->setWidth(width);
    if (plus) {
        // Cocos2d offers a touch to lower numbers first, so these boxes come before the portrait
        // with its -1.
        box->setTouchPriority(-150);
        box->setTouchEnabled(true);
    }
    addChild(box, depth, tag);
    m_items[index].node = box;
    m_items[index].width = width;
    return box;
}

bool CGamePlayerInfoLayer::init() {
    if (!CCLayer::init()) return false;
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    for (int i = 0; i < kItemCount; ++i) m_items[i].index = i;

    // The x of the next item in the left-hand row. Without a portrait the boxes start at 10.
    float cursor = 10;
    m_portrait = PlayerPortrait::create(3);
    if (m_portrait) {
        m_portrait->setTouchPriority(-1);
        m_portrait->setTouchEnabled(true);
        if (CCSprite* ringImage = CCSprite::create("Map/m_portrait_exp.png")) {
            m_ring = CCProgressTimer::create(ringImage);
            m_ring->setType(kCCProgressTimerTypeRadial);
            m_ring->setAnchorPoint(ccp(0.5f, 0.5f));
            m_ring->setPosition(ccp(55, 0));
            m_ring->setPercentage(50);
            // Turns the start of the ring to 154 degrees clockwise from the top. A full level
            // covers 328 degrees (see ringPercent) and ends at 122, which leaves a gap of 32
            // degrees.
            m_ring->setRotation(154);
            m_portrait->addChild(m_ring, 100, 1);
        }
        if (CCSprite* icon = CCSprite::create("Map/m_icon_level_small.png")) {
            icon->setPosition(ccp(98, -33));
            m_portrait->addChild(icon, 100);
        }
        m_levelLabel = CCLabelTTF::create("", font("number.font"), 22);
        m_levelLabel->setPosition(ccp(98, -33));
        m_portrait->addChild(m_levelLabel, 100, 2);
        m_portrait->setPosition(ccp(10, win.height - 10));
        addChild(m_portrait, 0, 0);
        m_items[kPortrait].node = m_portrait;
        m_items[kPortrait].width = m_portrait->getContentSize().width;
        cursor += m_items[kPortrait].width + 10;
    }
    for (const BoxSpec& spec : kBoxes) {
        PortraitProgress* box = makeBox(spec.index, spec.icon, spec.plus, spec.width, spec.tag, spec.depth);
        if (!box) continue;
        float y = win.height - box->getContentSize().height / 2 - 10;
        if (spec.plus) {
            box->setPosition(ccp(cursor, y));
            cursor += spec.width + 10;
        } else {
            box->setPosition(ccp(win.width + 200, y));  // parked right of the screen
        }
    }
    // The countdown is a child of the energy box, so it moves with the box and needs no slot.
    if (PortraitProgress* energy = getValueBox(kEnergy)) {
        m_countdown = TimerLabel::create(CGamePlayerInfoManager::getInstance()->getEnergyCountdown(), 20,
                                         font("number.font"), 0, 0);
        if (m_countdown) {
            m_countdown->setRotationX(8);
            m_countdown->setPosition(ccp(58, 18));
            m_countdown->setColor(ccc3(210, 165, 60));
            energy->addChild(m_countdown, 1000, 7);
        }
    }
    const std::pair<int, const char*> bags[] = {{kCardBag, "PublicUI/Card_bag_icon.png"},
                                                {kItemBag, "PublicUI/Item_bag_icon.png"}};
    for (auto [index, image] : bags) {
        CCSprite* bag = CCSprite::create(image);
        if (!bag) continue;
        bag->setPosition(ccp(win.width + 100, 100));
        addChild(bag, 0, index == kCardBag ? 17 : 18);
        m_items[index].node = bag;
        m_items[index].width = bag->getContentSize().width;
        // In this state slideOut and hideItem leave the bag where it is parked.
        m_items[index].state = kHidden;
    }
    // Taken once everything is placed and before anything slides; read later, a hidden item's
    // raised height would pass for its home. For the boxes without a plus, home is the parking
    // place right of the screen.
    for (PlayerInfoBarItem& item : m_items) {
        if (item.node) item.home = item.node->getPosition();
    }
    setUpTaps();
    return true;
}

// Null for an empty slot and also for one that holds another kind of node, so callers test the
// result. The index is not checked.
PortraitProgress* CGamePlayerInfoLayer::getValueBox(int index) const {
    return dynamic_cast<PortraitProgress*>(m_items[index].node);
}

// ---- values ----

float CGamePlayerInfoLayer::widthGuardScale(int value, float limit) {
    // The logarithm needs a positive number; zero and below keep the full width.
    if (value < 1) return 1;
    // Counts 17 units for each digit after the first. With a limit of 105, 1234567 gives 6 * 17 =
    // 102 and stays at 1, while 12345678 gives 119 and a scale of 105 / 119, about 0.88. A limit
    // of 0 would shrink the digits to nothing, so setValue does not call this for it.
    float w = float(int(std::log10(double(value)))) * 17;
    return w > limit ? limit / w : 1;
}

float CGamePlayerInfoLayer::ringPercent(int expInLevel, int levelUpExp) {
    // A level without a step of experience shows an empty ring rather than dividing by zero.
    if (levelUpExp <= 0) return 0;
    // A full level gives 91.1 percent, the 328 degrees the ring may cover. For example, 50 of 200
    // is 25 percent of the level and about 22.8 percent of the ring.
    return float(expInLevel) / float(levelUpExp) * 100.0f * 328.0f / 360.0f;
}

void CGamePlayerInfoLayer::setValue(int index, int value, float limit) {
    PortraitProgress* box = getValueBox(index);
    if (!box) return;
    box->setValueString(CCString::createWithFormat("%d", value));
    // The scale is never set back: a box that once held a long number keeps its narrow digits.
    float scale = limit > 0 ? widthGuardScale(value, limit) : 1;
    if (scale < 1) box->setLabelScaleX(scale);
}

void CGamePlayerInfoLayer::refreshEnergy() {
    PortraitProgress* box = getValueBox(kEnergy);
    if (!box) return;
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    int cap = StaticConstants::intOf("energy_max");
    box->setValueString(CCString::createWithFormat("%d/%d", player->getEnergy(), cap));
    // A fraction here, not the 0 to 100 of the ring: 30 of 120 gives 0.25. Energy above the cap
    // gives more than 1, and a cap of zero or less shows a full bar instead of dividing by it.
    box->setPercent(cap > 0 ? float(player->getEnergy()) / float(cap) : 1.0f);
    if (m_countdown) m_countdown->restart(player->getEnergyCountdown());
}

void CGamePlayerInfoLayer::refreshExp() {
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    if (m_ring)
        m_ring->setPercentage(ringPercent(player->getExpInLevel(), getLevelUpExp(player->getLevel())));
    if (m_levelLabel)
        m_levelLabel->setString(CCString::createWithFormat("%d", player->getLevel())->getCString());
}

void CGamePlayerInfoLayer::setTickets() {
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    setValue(kSupply, player->getVipData().getSupplyTickets(), 0);
    setValue(kBoss, player->getVipData().getBossTickets(), 0);
    setValue(kCorps, player->getCorpsTickets(), 0);
}

// Ends in showAll, so besides the figures it makes the layer visible and sends the items home,
// undoing an earlier slideItemsOut or showOnlyItems.
void CGamePlayerInfoLayer::refreshValues() {
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    setValue(kCoins, player->getCoins(), 135);
    setValue(kGems, player->getCash(), 105);
    setValue(kDust, player->getDust(), 105);
    if (m_portrait) m_portrait->rebuildHeadAndName();
    setTickets();
    refreshEnergy();
    refreshExp();
    showAll();
}

// Registration is separate from init, so the bar follows changes only after this call. All names
// share one handler, which tells them apart by the name inside the payload.
void CGamePlayerInfoLayer::addObservers() {
    static const char* const kNames[] = {
        "MSG_COINS_CHANGE", "MSG_CASH_CHANGE",   "MSG_ENERGY_CHANGE",      "MSG_DUST_CHANGE",
        "MSG_EXP_CHANGE",   "MSG_HEADID_CHANGE", "MSG_BOSS_TICKET_CHANGE", "MSG_CORPS_TICKET_CHANGE"};
    for (const char* name : kNames) {
        CCNotificationCenter::sharedNotificationCenter()->addObserver(
            this, callfuncO_selector(CGamePlayerInfoLayer::onValueChanged), name, nullptr);
    }
}

// Ignores a payload of another type or without a name. The manager has to hold the new value
// before the notification is posted, since the value is read from there.
void CGamePlayerInfoLayer::onValueChanged(CCObject* payload) {
    auto* msg = dynamic_cast<PlayerInfoMsgObj*>(payload);
    if (!msg || !msg->getName()) return;
    const char* name = msg->getName();
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    for (const ValueSpec& spec : kValueNames) {
        if (std::strcmp(name, spec.name) != 0) continue;
        // Supply tickets are the last branch, without a test of their own: a new row in
        // kValueNames needs its own branch here or it would show the supply count.
        int value = spec.index == kCoins   ? player->getCoins()
                    : spec.index == kGems  ? player->getCash()
                    : spec.index == kDust  ? player->getDust()
                    : spec.index == kCorps ? player->getCorpsTickets()
                    : spec.index == kBoss  ? player->getVipData().getBossTickets()
                                           : player->getVipData().getSupplyTickets();
        setValue(spec.index, value, spec.limit);
        return;
    }
    if (std::strcmp(name, "MSG_ENERGY_CHANGE") == 0) refreshEnergy();
    if (std::strcmp(name, "MSG_EXP_CHANGE") == 0) refreshExp();
    if (std::strcmp(name, "MSG_HEADID_CHANGE") == 0 && m_portrait) m_portrait->refreshHead();
}

// ---- motion ----

void CGamePlayerInfoLayer::moveItem(PlayerInfoBarItem& item, const CCPoint& to, bool animated) {
    if (!item.node) return;
    // Two moves running together would both write the position. This ends every action on the
    // node, not just an earlier slide.
    item.node->stopAllActions();
    if (animated) {
        item.node->runAction(CCMoveTo::create(kMoveSeconds, to));
    } else {
        item.node->setPosition(to);
    }
}

// The state changes when the slide starts, not when it ends: a second call on the way does
// nothing, and slideOut turns the item round from its current height. The x is kept, so an item
// placed by setItemPositionX comes down in its new column.
void CGamePlayerInfoLayer::slideIn(PlayerInfoBarItem& item) {
    if (item.state == kShown || !item.node) return;
    moveItem(item, ccp(item.node->getPositionX(), item.home.y), true);
    item.state = kShown;
}

void CGamePlayerInfoLayer::slideOut(PlayerInfoBarItem& item) {
    if (item.state == kHidden || !item.node) return;
    moveItem(item, ccp(item.node->getPositionX(), item.home.y + kHiddenRise), true);
    item.state = kHidden;
}

// Unlike slideIn, this also restores the home x. A hidden item jumps above its home first, even if
// it was still on its way out, and then comes down; a shown one slides home from wherever it is.
void CGamePlayerInfoLayer::showItem(PlayerInfoBarItem& item) {
    if (!item.node) return;
    if (item.state == kHidden) {
        item.node->setPosition(ccp(item.home.x, item.home.y + kHiddenRise));
        slideIn(item);
    } else if (item.state == kShown) {
        moveItem(item, item.home, true);
    }
}

// The node is only moved, not made invisible.
void CGamePlayerInfoLayer::hideItem(PlayerInfoBarItem& item) {
    if (item.state == kHidden || !item.node) return;
    moveItem(item, ccp(item.node->getPositionX(), item.home.y + kHiddenRise), false);
    item.state = kHidden;
}

void CGamePlayerInfoLayer::showAll() {
    setVisible(true);
    for (int index : kMovingItems) showItem(m_items[index]);
}

// Leaves the layer's visibility and each item's x alone. An item already marked as shown is
// skipped, so a slide in progress runs on.
void CGamePlayerInfoLayer::showItemsImmediately() {
    for (int index : kShownAtOnce) {
        PlayerInfoBarItem& item = m_items[index];
        if (item.state == kShown || !item.node) continue;
        moveItem(item, ccp(item.node->getPositionX(), item.home.y), false);
        item.state = kShown;
    }
}

void CGamePlayerInfoLayer::hideItemsImmediately() {
    for (int index : kMovingItems) hideItem(m_items[index]);
}

void CGamePlayerInfoLayer::slideItemsIn() {
    for (int index : kMovingItems) slideIn(m_items[index]);
}

void CGamePlayerInfoLayer::slideItemsOut() {
    for (int index : kMovingItems) slideOut(m_items[index]);
}

// Goes by state, so it is true as soon as the items have been told to leave, while they may still
// be in sight. Empty slots count as hidden.
bool CGamePlayerInfoLayer::itemsHidden() const {
    for (int index : kMovingItems) {
        if (m_items[index].node && m_items[index].state != kHidden) return false;
    }
    return true;
}

void CGamePlayerInfoLayer::setItemPositionX(int index, float x) {
    if (index < 0 || index >= kItemCount) return;
    PlayerInfoBarItem& item = m_items[index];
    if (!item.node || (item.state != kShown && item.state != kHidden)) return;
    const float targetY = item.state == kShown ? item.home.y : item.home.y + kHiddenRise;
    // A slide still running would carry the item back to the x it set out for: it goes on from
    // its current height at the new x instead.
    const bool sliding = item.node->numberOfRunningActions() > 0 && item.node->getPositionY() != targetY;
    item.node->stopAllActions();
    if (sliding) {
        item.node->setPositionX(x);
        // Calls moveItem directly because slideIn returns at once for an item already marked as
        // shown. The rest of the way takes the full kMoveSeconds again.
        moveItem(item, ccp(x, targetY), true);
    } else {
        item.node->setPosition(ccp(x, targetY));
    }
}

// Shows the listed items and slides the other moving ones out. Bags and indexes out of range are
// ignored, and neither repeats nor the order of the list matter: items line up by slot index.
// Align 1 packs them from the left margin, 2 against the right one, and other values keep each
// item's x.
void CGamePlayerInfoLayer::showOnlyItems(const int* indexes, int count, int align, float left, float right) {
    bool listed[kItemCount] = {};
    for (int i = 0; i < count; ++i) {
        if (indexes[i] >= 0 && indexes[i] < kItemCount && !isBag(indexes[i])) listed[indexes[i]] = true;
    }
    for (int index : kMovingItems) {
        if (!listed[index]) slideOut(m_items[index]);
    }
    float win = CCDirector::sharedDirector()->getWinSize().width;
    if (align == 1) {
        float x = left + 10;
        for (int index = 0; index < kItemCount; ++index) {
            if (!listed[index]) continue;
            // A hidden item changes its x while still above the bar, then comes straight down.
            // With left 0 and a first width of 184.8, the items stand at 10 and 204.8.
            setItemPositionX(index, x);
            slideIn(m_items[index]);
            x += m_items[index].width + 10;
        }
    } else if (align == 2) {
        float x = win - right - 10;
        // Runs from the highest slot down, so the items read in the same order as with align 1. On
        // a screen 1136 wide with right 0, an item 100.8 wide stands at 1025.2 and the next one to
        // its left ends at 1015.2.
        for (int index = kItemCount - 1; index >= 0; --index) {
            if (!listed[index]) continue;
            setItemPositionX(index, x - m_items[index].width);
            slideIn(m_items[index]);
            x -= m_items[index].width + 10;
        }
    } else {
        for (int index = 0; index < kItemCount; ++index) {
            if (listed[index]) slideIn(m_items[index]);
        }
    }
}

// ---- rewards and help ----

std::vector<int> CGamePlayerInfoLayer::splitPackets(int amount) {
    std::vector<int> packets;
    if (amount < 1) return packets;
    // Larger amounts get larger packets, which keeps their number at 20 or fewer: 2500 makes
    // twelve of 200 and one of 100, and 1999 makes nineteen of 100 and one of 99. The fixed 100
    // also covers amounts under 1000, where the division would give a size of 0.
    int size = amount < 1100 ? 100 : (amount / 1000) * 100;
    packets.assign(size_t(amount / size), size);
    if (amount % size) packets.push_back(amount % size);
    return packets;
}

void CGamePlayerInfoLayer::removeInfoFrame() {
    if (!m_infoFrame) return;
    m_infoFrame->removeFromParentAndCleanup(true);
    // Cleared because the parent may have held the last reference; a second call then does
    // nothing.
    m_infoFrame = nullptr;
}
