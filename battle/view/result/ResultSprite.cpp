/*
 * Builds the cells and hint items of the result screen and animates them. Each is made by its
 * create function with its pictures transparent, then either appear fades it in after a delay or
 * showNow cuts the animation short. Child tags tie the steps together: the init methods assign
 * them, and the later methods find labels, lock and pack by them. A chest has a further stage, in
 * which open slides the lock away and a timed sequence on the reward widget plays the burst,
 * darkens the pack and reveals the widget. After that showItemDetail can present the stored item.
 */
#include "battle/view/result/ResultSprite.h"

#include "battle/view/result/BattleResultLayer.h"
#include "battle/view/result/ResultArt.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/model/HomeCardDelegate.h"
#include "home/ItemCardInfoLayer.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
constexpr float kFade = 0.06f;
constexpr int kValueTags[] = {5, 7, 8, 9};

// Fades from the node's current opacity, so the node must have been made transparent first for the
// fade to be seen. Null is accepted, which lets callers pass the result of a tag lookup or cast
// directly.
void fadeInAfter(CCNode* node, float delay, float length = kFade) {
    if (!node) return;
    node->runAction(CCSequence::create(CCDelayTime::create(delay), CCFadeTo::create(length, 255), nullptr));
}

// The actions are stopped before the opacity is set, because a fade already running would
// overwrite the 255 on its next step.
void showAtOnce(CCNode* node) {
    if (!node) return;
    node->stopAllActions();
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(node)) rgba->setOpacity(255);
}

// A node that does not implement CCRGBAProtocol is left as it is.
void transparent(CCNode* node) {
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(node)) rgba->setOpacity(0);
}
}  // namespace

// Info cells.

ResultInfoSprite* ResultInfoSprite::create(int kind) {
    // A failed init deletes the cell and returns null. A successful one returns it autoreleased,
    // so the caller must add it to a parent or retain it to keep it.
    auto* cell = new ResultInfoSprite();
    if (!cell->initWithValue(kind)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

void ResultInfoSprite::addIcon(const char* image, int tag, float y) {
    CCSprite* icon = resultSprite(image);
    icon->setScale(0.7f);
    icon->setPosition(ccp(-14, y));
    transparent(icon);
    addChild(icon, 1, tag);
}

// Anchored at its left edge, so a longer number grows to the right, away from the icon. It reads
// "0" until setValues replaces the text.
void ResultInfoSprite::addValue(int tag, float y) {
    CCLabelTTF* label = CCLabelTTF::create("0", TranslationDirector::getText("number.font"), 36);
    label->setAnchorPoint(ccp(0, 0.5f));
    label->setPosition(ccp(20, y));
    transparent(label);
    addChild(label, 1, tag);
}

// The first three kinds get two rows with a line between them, and kNoDrop gets one text. Any
// other kind, such as kSpacer, succeeds with no children and is an empty cell.
bool ResultInfoSprite::initWithValue(int value) {
    if (!CCTableViewCell::init()) return false;
    m_kind = value;
    // Upper row (currency icon and value) and lower row (experience) by kind.
    static const struct {
        const char* icon;
        int iconTag, valueTag, levelIconTag;
    } kRows[] = {
        {"Map/m_icon_coin.png", 0, 5, 2},
        {"Map/m_icon_gem_corps.png", 3, 8, 2},
        {"Map/m_icon_dust.png", 2, 9, 4},
    };
    if (m_kind >= kCoins && m_kind <= kDust) {
        // The kinds start at 1 and the table at 0, so kCoins reads row 0. Tags must differ within
        // one cell: the dust row uses 2 for its currency icon, so its level icon takes 4 where the
        // other kinds use 2.
        const auto& row = kRows[m_kind - 1];
        addIcon(row.icon, row.iconTag, 154);
        addValue(row.valueTag, 154);
        CCSprite* line = resultSprite("GameOverUI/b_final_reward_line.png");
        line->setPosition(ccp(20, 112));
        transparent(line);
        addChild(line, 1, 10);
        addIcon("Map/m_icon_level.png", row.levelIconTag, 73);
        addValue(7, 73);
    } else if (m_kind == kNoDrop) {
        CCLabelTTF* none = CCLabelTTF::create(TranslationDirector::getText("result_no_drop"),
                                              TranslationDirector::getText("text.font"), 37);
        none->setAnchorPoint(ccp(0, 0.5f));
        none->setPosition(ccp(40, 119));
        transparent(none);
        addChild(none, 1, 11);
    }
    return true;
}

void ResultInfoSprite::setValues(int first, int second, int third) {
    (void)third;
    // These hold label tags, not positions. With setValues(120, 30, 0), a kCoins cell shows 120 in
    // its upper row and 30 below, while a kDust cell shows 120 in its lower row and 30 above.
    int upper = 0, lower = 0;
    switch (m_kind) {
        case kCoins:
            upper = 5, lower = 7;
            break;
        case kCorpsCoins:
            upper = 8, lower = 7;
            break;
        case kDust:
            // Called with (experience, dust): the experience goes to the lower row's label 7.
            upper = 7, lower = 9;
            break;
        default:
            return;
    }
    if (auto* a = dynamic_cast<CCLabelTTF*>(getChildByTag(upper)))
        a->setString(CCString::createWithFormat("%d", first)->getCString());
    if (auto* b = dynamic_cast<CCLabelTTF*>(getChildByTag(lower)))
        b->setString(CCString::createWithFormat("%d", second)->getCString());
}

void ResultInfoSprite::appear(float delay) {
    if (m_kind == kNoDrop) {
        fadeInAfter(getChildByTag(11), delay);
        return;
    }
    if (m_kind < kCoins || m_kind > kDust) return;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(getChildren(), o) {
        auto* child = static_cast<CCNode*>(o);
        float y = child->getPositionY();
        // The height picks the moment, so the cell fills from top to bottom. With a delay of 1.0
        // the row at 154 starts at 1.0, the line at 112 at 1.1 and the row at 73 at 1.2 seconds.
        // Moving a row across 130 or 100 changes its timing.
        fadeInAfter(child, y > 130 ? delay : y > 100 ? delay + 0.1f : delay + 0.2f);
    }
}

void ResultInfoSprite::showNow() {
    if (m_kind != kCoins) return;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(getChildren(), o) showAtOnce(static_cast<CCNode*>(o));
}

// Chests.

ResultChestSprite* ResultChestSprite::create(int number) {
    auto* cell = new ResultChestSprite();
    if (!cell->initWithValue(number)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool ResultChestSprite::initWithValue(int value) {
    if (!CCTableViewCell::init()) return false;
    m_number = value;
    // Pack, lock and mask hang under one container with cascading opacity, so a single fade on it
    // shows the whole chest.
    CCNodeRGBA* container = CCNodeRGBA::create();
    container->setCascadeOpacityEnabled(true);
    container->setCascadeColorEnabled(true);
    container->setPosition(ccp(70, 110));
    container->setRotation(-15);
    container->setOpacity(0);
    addChild(container, 0, kContainer);
    container->addChild(resultSprite("PublicUI/b_ui_cardpack_bk.png"), 0, kPackBack);
    CCNodeRGBA* lock = CCNodeRGBA::create();
    // The lock needs its own cascade: open fades the lock node, and the stick and body must fade
    // with it.
    lock->setCascadeOpacityEnabled(true);
    container->addChild(lock, 1, kLock);
    CCSprite* stick = resultSprite("PublicUI/b_ui_cardpack_lock_stick.png");
    stick->setPosition(ccp(0, 10));
    lock->addChild(stick, 0, kLockStick);
    lock->addChild(resultSprite("PublicUI/b_ui_cardpack_lock.png"), 1, kLockBody);
    CCSprite* mask = resultSprite("PublicUI/b_ui_cardpack_mask.png");
    mask->setPosition(ccp(0, 20));
    container->addChild(mask, 2, kMask);
    return true;
}

// The container hops from x 70 to x 80, 50 high, in 0.2 seconds, while the fade is over after
// 0.05.
void ResultChestSprite::appear(float delay) {
    CCNode* container = getChildByTag(kContainer);
    container->runAction(CCSequence::create(
        CCDelayTime::create(delay),
        CCSpawn::create(CCFadeTo::create(0.05f, 255), CCJumpTo::create(0.2f, ccp(80, 110), 50, 1), nullptr),
        nullptr));
}

void ResultChestSprite::showNow() {
    CCNode* container = getChildByTag(kContainer);
    showAtOnce(container);
    // Stopping the actions can leave the container part of the way through its jump, so the end
    // point is set by hand. It must match the target of the jump in appear.
    container->setPosition(ccp(80, 110));
}

// The flag is set before anything else, so repeated taps cannot add a second widget. With a null
// widget the lock still comes off but no reward, burst or tint follows. The item is stored without
// a retain and must outlive the chest's use of it.
void ResultChestSprite::open(CCNode* widget, HomeCardDelegate* item) {
    if (m_opened) return;
    m_opened = true;
    m_item = item;
    CCNode* container = getChildByTag(kContainer);
    if (widget) {
        widget->setPosition(ccp(80, 120));
        if (auto* rgba = dynamic_cast<CCNodeRGBA*>(widget)) rgba->setCascadeOpacityEnabled(true);
        // Hidden until the CCShow that ends its own sequence; actions keep running on an invisible
        // node.
        widget->setVisible(false);
        widget->setScale(0.85f);
        // Added to the cell rather than the container, so it stands upright instead of sharing the
        // pack's tilt, and is drawn above it.
        addChild(widget, 3, kWidget);
    }
    CCNode* lock = container->getChildByTag(kLock);
    CCNode* stick = lock->getChildByTag(kLockStick);
    stick->stopAllActions();
    // The stick slides for 0.3 seconds and the whole lock starts to drop at 0.2, so the two
    // movements overlap. The lock has faded out at 0.7.
    stick->runAction(CCMoveBy::create(0.3f, ccp(45, 0)));
    lock->stopAllActions();
    lock->runAction(
        CCSequence::create(CCDelayTime::create(0.2f),
                           CCSpawn::create(CCMoveBy::create(0.5f, ccp(10, -30)), CCFadeOut::create(0.5f),
                                           CCRotateBy::create(0.5f, -15), nullptr),
                           nullptr));
    if (!widget) return;
    widget->stopAllActions();
    // The burst starts at 0.35 seconds; at 0.51 the pack darkens and the widget appears, while the
    // lock is still fading. The burst covers the change.
    widget->runAction(CCSequence::create(
        CCDelayTime::create(0.35f),
        CCCallFunc::create(this, callfunc_selector(ResultChestSprite::playPackEffect)),
        CCDelayTime::create(0.16f), CCCallFunc::create(this, callfunc_selector(ResultChestSprite::tintPack)),
        CCShow::create(), nullptr));
}

void ResultChestSprite::playPackEffect() {
    // The card-pack burst drawn over the neighbouring cells, on the chest's parent.
    CCNode* parent = getParent();
    // A cell that has left its table by the time the delay ends has nowhere to draw the burst, so
    // it is skipped.
    if (!parent) return;
    // The battle preload loaded the pack's armature; without it the burst is left out.
    CCNode* effect = nullptr;
    if (CCArmatureDataManager::sharedArmatureDataManager()->getArmatureData("b_gacha_card_2_arm")) {
        if (CCArmature* armature = CCArmature::create("b_gacha_card_2_arm")) {
            armature->getAnimation()->playByIndex(1);
            armature->getAnimation()->setSpeedScale(1.5f);
            effect = armature;
        }
    }
    // An empty node takes the burst's place, so the steps below need no null check.
    if (!effect) effect = CCNode::create();
    // The effect belongs to the parent, so the cell's position is added: a cell at (300, 0) puts
    // the burst at (380, 130).
    effect->setPosition(ccpAdd(getPosition(), ccp(80, 130)));
    effect->setScale(0.1f);
    parent->addChild(effect, 1);
    // The effect grows for 0.3 seconds, stays for 2 and then removes itself from the parent, so
    // nothing has to keep track of it.
    effect->runAction(CCSequence::create(CCScaleTo::create(0.3f, 0.65f), CCDelayTime::create(2.0f),
                                         CCRemoveSelf::create(), nullptr));
}

void ResultChestSprite::tintPack() {
    if (auto* back = dynamic_cast<CCSprite*>(
            getChildByTag(kContainer) ? getChildByTag(kContainer)->getChildByTag(kPackBack) : nullptr)) {
        back->setColor(ccc3(150, 150, 150));
        back->setOpacity(200);
    }
}

// Does nothing until open has stored an item. Asking for the details also clears the item's new
// mark.
void ResultChestSprite::showItemDetail() {
    if (!m_item) return;
    m_item->setNew(false);
    // World coordinates are needed because the info layer is attached to the result layer, not to
    // this cell.
    CCPoint world = convertToWorldSpace(ccp(80, 110));
    ItemCardInfoLayer* info = ItemCardInfoLayer::create(m_item, world, -20000);
    if (!info) return;
    info->setInBattle(true);
    // Climbs to the nearest BattleResultLayer, since the cell keeps no pointer to it. Without such
    // an ancestor the info is not attached.
    for (CCNode* p = getParent(); p; p = p->getParent()) {
        if (dynamic_cast<BattleResultLayer*>(p)) {
            p->addChild(info, 100);
            return;
        }
    }
}

// Hint items.

ResultMenuItemSprite* ResultMenuItemSprite::create(int kind) {
    auto* item = new ResultMenuItemSprite();
    if (!item->initWithValue(kind)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool ResultMenuItemSprite::initWithValue(int value) {
    if (!CCNodeRGBA::init()) return false;
    m_kind = value;
    static const struct {
        const char* picture;
        const char* textKey;
    } kKinds[] = {
        {"BattleUI/b_fail_upgrade.png", "MapScene.MenuItem.Produce2"},
        {"BattleUI/b_fail_rune.png", "MapScene.MenuItem.Produce3"},
        {"BattleUI/b_fail_summon.png", "MapScene.MenuItem.Store6"},
    };
    // Any value other than 0 or 1 takes the third entry, so the index stays in range; getIndex
    // still returns the value as given.
    const auto& k = kKinds[value == 0 ? 0 : value == 1 ? 1 : 2];
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    CCSprite* picture = resultSprite(k.picture);
    picture->setPosition(ccp(0, 85));
    addChild(picture);
    addChild(CCLabelTTF::create(TranslationDirector::getText(k.textKey),
                                TranslationDirector::getText("title.font"), 25));
    // Done after the children are added, because the cascade reaches the children present at the
    // time of the call.
    setOpacity(0);
    return true;
}

void ResultMenuItemSprite::appear(float delay) {
    fadeInAfter(this, delay);
    // A node attached as the user object fades in together with the item; with none, or an object
    // that is not a node, the call does nothing.
    fadeInAfter(dynamic_cast<CCNode*>(getUserObject()), delay);
}

void ResultMenuItemSprite::showNow() {
    showAtOnce(this);
}

// The node has no content size of its own, so the area is fixed here: x from -55 to 55 and y from
// -20 to 150, covering the text at 0 and the picture centred at 85. A point at (0, 140) is inside,
// (0, 160) is not.
bool ResultMenuItemSprite::containsPoint(const CCPoint& local) const {
    return CCRect(-55, -20, 110, 170).containsPoint(local);
}

// Converting to node space first makes the test follow the item's position and scale on the
// screen.
bool ResultMenuItemSprite::containsTouch(CCTouch* touch) {
    return containsPoint(convertToNodeSpace(touch->getLocation()));
}
