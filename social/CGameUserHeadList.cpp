/*
 * Draws one portrait of the head chooser, works out whether the player may use it, and reports
 * taps on it. A cell's fill makes up to three heads, gives each its layer and then builds it from
 * a table row. Building tests the row against the player's figures from the layer, and a locked
 * head gets either a price strip or a cover with its rule. Taps go to the layer through
 * onHeadPressed, and setSelected puts the mark on or takes it off.
 */
#include "social/CGameUserHeadList.h"

#include "gamedata/ServerReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "social/CGameUserHeadLayer.h"
#include "social/SocialWidgets.h"

USING_NS_CC;

namespace {
constexpr ccColor3B kLockedColour = {179, 87, 29};
// A tap is a touch that ends within 20 points of where it began.
constexpr float kTapDistanceSquared = 400;
// All heads of a cell share this tag, so fill can find and remove the old ones one after another.
constexpr int kHeadTag = 400;

// A missing row, a short row or an entry that is not a string gives 0, so build can read a bad row
// without a check of its own.
int intAt(CCArray* row, unsigned i) {
    auto* s = row && i < row->count() ? dynamic_cast<CCString*>(row->objectAtIndex(i)) : nullptr;
    return s ? s->intValue() : 0;
}

bool owns(CCArray* owned, int headId) {
    for (unsigned i = 0; owned && i < owned->count(); ++i) {
        auto* s = dynamic_cast<CCString*>(owned->objectAtIndex(i));
        if (s && ServerReply::toInt(s) == headId) return true;
    }
    return false;
}
}  // namespace

// For level and VIP, info is the lowest value that unlocks; for the two ranks it is the worst
// place that still counts, since a smaller rank is better. Rank 0 does not unlock: with info 10,
// ranks 1 to 10 pass while 0 and 11 fail. A bought head depends on the owned list alone, and an
// unknown type is unlocked.
bool isHeadUnlocked(int headId, int type, int info, const HeadUnlockState& state) {
    switch (type) {
        case kHeadByLevel: return state.level >= info;
        case kHeadByVip: return state.vipLevel >= info;
        case kHeadBought: return owns(state.owned, headId);
        case kHeadByArena: return state.arenaRank != 0 && state.arenaRank <= info;
        case kHeadByPvp: return state.pvpRank != 0 && state.pvpRank <= info;
        default: return true;
    }
}

// Null for a bought head and for unknown types. build does not format that null: a bought head
// takes its own branch, and an unknown type is never locked.
const char* headLockedTextKey(int type) {
    switch (type) {
        case kHeadByLevel: return "Account.error.des.1";
        case kHeadByVip: return "Account.error.des.3";
        case kHeadByArena: return "Account.userhead.unlock.offline";
        case kHeadByPvp: return "Account.userhead.unlock.online";
        default: return nullptr;
    }
}

const char* headLockedMessageKey(int type) {
    switch (type) {
        case kHeadByLevel: return "Account.error.dilog.des.1";
        case kHeadByVip: return "Account.error.dilog.des.3";
        case kHeadBought: return "Account.error.dilog.des.2";
        case kHeadByArena: return "Account.error.dilog.des.4";
        case kHeadByPvp: return "Account.error.dilog.des.5";
        default: return nullptr;
    }
}

// Null without a background or when the sprite fails to start; the caller must check. The layer is
// still unset here.
CGameUserHeadList* CGameUserHeadList::create(CCTexture2D* background, int touchPriority) {
    auto* head = new CGameUserHeadList();
    if (!background || !head->initWithTexture(background)) {
        delete head;
        return nullptr;
    }
    head->m_touchPriority = touchPriority;
    head->autorelease();
    return head;
}

// Can be called again on the same head. Call setLayer first: without a layer the head counts as
// unlocked and nobody is told of its mark.
void CGameUserHeadList::build(CCArray* row, int selectedHeadId) {
    removeAllChildren();
    // removeAllChildren has dropped these nodes and the head holds no reference of its own, so the
    // old pointers must not be kept.
    m_frame = nullptr;
    m_lockedLabel = nullptr;
    m_headId = intAt(row, 0);
    m_type = intAt(row, 1);
    m_info = intAt(row, 2);
    const CCSize size = getContentSize();
    const CCPoint centre = ccp(size.width / 2, size.height / 2);
    if (CCSprite* portrait = CCSprite::create(social::headImage(m_headId).c_str())) {
        portrait->setPosition(centre);
        addChild(portrait);
    }
    m_locked = m_layer && !isHeadUnlocked(m_headId, m_type, m_info, m_layer->unlockState());
    if (m_locked && m_type == kHeadBought) {
        CCSprite* strip = CCSprite::create("SocialUI/s_UserAccountBk.png");
        strip->setScale(0.9f);
        // At scale 0.9, half the drawn height is 0.45 of the picture's, so the strip's lower edge
        // rests on the head's: a picture 40 high is drawn 36 high with its centre at 18.
        strip->setPosition(ccp(centre.x, strip->getContentSize().height * 0.45f));
        addChild(strip, 2);
        m_lockedLabel = social::textLabel(std::to_string(m_info), 28, ccWHITE);
        m_lockedLabel->setPosition(ccp(centre.x - 14, strip->getPositionY()));
        addChild(m_lockedLabel, 3);
        CCSprite* gem = CCSprite::create("Map/m_icon_gem_small.png");
        gem->setScale(0.9f);
        // The gem's centre stands 18 points past the right edge of the price, so it moves with the
        // number's width.
        gem->setPosition(ccp(m_lockedLabel->getPositionX() + m_lockedLabel->getContentSize().width / 2 + 18,
                             strip->getPositionY()));
        addChild(gem, 3);
    } else if (m_locked) {
        for (const char* cover : {"SocialUI/s_UserAccountHeadLock.png", "SocialUI/s_UserAccountHeadBK.png"}) {
            CCSprite* sprite = CCSprite::create(cover);
            sprite->setPosition(centre);
            addChild(sprite, 1);
        }
        m_lockedLabel = social::textLabel(formatLocalized(headLockedTextKey(m_type), m_info), 22, kLockedColour);
        m_lockedLabel->setPosition(ccp(centre.x, centre.y - 80));
        addChild(m_lockedLabel, 3);
    }
    m_selected = false;
    if (m_headId == selectedHeadId) {
        // fill makes new head objects each time, so the chooser is told which object now carries
        // the mark.
        if (m_layer) m_layer->onHeadMarked(this);
        setSelected(true);
    }
}

// The frame is created at the first marking and afterwards only shown or hidden; unmarking a head
// that never had one adds nothing.
void CGameUserHeadList::setSelected(bool selected) {
    m_selected = selected;
    if (selected && !m_frame) {
        m_frame = CCSprite::create("SocialUI/s_UserAccountHeadSelectBK.png");
        m_frame->setScale(1.15f);
        m_frame->setPosition(ccp(getContentSize().width / 2, getContentSize().height / 2));
        addChild(m_frame, 4);
    }
    if (m_frame) m_frame->setVisible(selected);
}

void CGameUserHeadList::onEnter() {
    CCSprite::onEnter();
    // The false leaves touches unswallowed, so a drag that starts on a head can still scroll the
    // table.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, false);
}

void CGameUserHeadList::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCSprite::onExit();
}

bool CGameUserHeadList::ccTouchBegan(CCTouch* touch, CCEvent*) {
    const CCPoint local = convertTouchToNodeSpace(touch);
    const CCSize size = getContentSize();
    if (!CCRect(0, 0, size.width, size.height).containsPoint(local)) return false;
    // Kept in screen coordinates, because the head moves along with a scrolling table and a local
    // point would hide the drag.
    m_touchStart = touch->getLocation();
    return true;
}

void CGameUserHeadList::ccTouchEnded(CCTouch* touch, CCEvent*) {
    const CCPoint end = touch->getLocation();
    const float dx = end.x - m_touchStart.x, dy = end.y - m_touchStart.y;
    // A move of 12 by 15 gives 369 and is a tap; 12 by 16 gives exactly 400 and is not.
    if (dx * dx + dy * dy < kTapDistanceSquared && m_layer) m_layer->onHeadPressed(this);
}

CGameUserHeadListCell* CGameUserHeadListCell::create() {
    auto* cell = new CGameUserHeadListCell();
    cell->autorelease();
    return cell;
}

// Replaces the cell's heads, so a reused cell can take another column. With 7 rows, column 2
// starts at index 6 and stops at 7, leaving one head; the places from the top are at heights 490,
// 310 and 130.
void CGameUserHeadListCell::fill(CCTexture2D* background, CCArray* rows, unsigned column, int selectedHeadId,
                                 CGameUserHeadLayer* layer) {
    while (CCNode* old = getChildByTag(kHeadTag)) old->removeFromParent();
    for (unsigned k = 0; k < 3; ++k) {
        const unsigned index = 3 * column + k;
        if (!rows || index >= rows->count()) break;
        CGameUserHeadList* head = CGameUserHeadList::create(background, CGameUserHeadList::kTouchPriority);
        if (!head) break;
        // Must come before build, which asks the layer for the unlock state.
        head->setLayer(layer);
        head->build(dynamic_cast<CCArray*>(rows->objectAtIndex(index)), selectedHeadId);
        head->setPosition(ccp(kColumnWidth / 2, 490 - 180.0f * k));
        addChild(head, 0, kHeadTag);
    }
}

std::vector<CGameUserHeadList*> CGameUserHeadListCell::getHeads() {
    std::vector<CGameUserHeadList*> heads;
    // The child array is null until a first child is added, so an empty cell gives an empty list.
    CCArray* children = getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (auto* head = dynamic_cast<CGameUserHeadList*>(children->objectAtIndex(i))) heads.push_back(head);
    return heads;
}
