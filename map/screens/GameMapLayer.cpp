/*
 * Builds the world map from a strip of tiles with one entrance and one hit area per dungeon, and
 * turns touches into sideways drags, flings and dungeon taps. Setup loads the dungeons first, then
 * the container and tiles, then the entrances, and the markers last, because each stage reads what
 * the one before it made. Drags, inertia and scripted scrolls all move the same container, and the
 * two flags for a running scroll and running inertia tell update() which of them is at work. A tap
 * is converted to map coordinates, tested against the dungeon polygons and ends in a notice, a
 * zoom or a panel.
 */
#include "GameMapLayer.h"

#include <cmath>

#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "map/model/MapDungeonLoader.h"
#include "map/model/MapDungeonRegistry.h"
#include "map/model/MapGeometry.h"
#include "map/MapScrollPhysics.h"
#include "map/MapViewObj.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "player/PushHelper.h"
#include "services/GameClock.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameShadeLabel.h"
#include "ui/SpriteGroup.h"

USING_NS_CC;

namespace {

// Shared by all instances of the layer, so the value outlives a map that is destroyed and built
// again.
bool s_dungeonFocus = false;
long long nowMillis() {
    return GameClock::now().milliseconds();
}

// The tiles 10 and 11 (and dungeon 8's close-up) show the map after the chapter that ends with
// this level.
constexpr int kSecondLookLevel = 84;

struct EntranceIcons {
    int type;
    const char* unlocked;
    const char* locked;
};
// Matched against a dungeon's type in makeEntrance(); a type without a row here gets an entrance
// with no icon.
constexpr EntranceIcons kEntranceIcons[] = {
    {1, "Map/m_icon_pve.png", "Map/m_icon_pve_lock.png"},
    {2, "Map/m_icon_wild.png", "Map/m_icon_wild_lock.png"},
    {3, "Map/m_icon_pvp.png", "Map/m_icon_pvp_lock.png"},
    {4, "Map/m_icon_supply.png", "Map/m_icon_supply_lock.png"},
    {5, "Map/m_icon_boss.png", "Map/m_icon_boss_lock.png"},
};

const char* dungeonText(const char* format, int dungeonId) {
    // The key is autoreleased: a key without a text comes back as the very pointer.
    return TranslationDirector::getText(CCString::create(checkedFormat(format, "", {dungeonId}))->getCString());
}

// Stretches each axis on its own to fill the window, so the picture's proportions are not kept.
// Null when the image cannot be loaded, which is why callers test the result before adding it.
CCSprite* fullWindowSprite(const char* image) {
    CCSprite* sprite = CCSprite::create(image);
    if (!sprite) return nullptr;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const CCSize size = sprite->getContentSize();
    sprite->setAnchorPoint(CCPointZero);
    if (size.width > 0 && size.height > 0) {
        sprite->setScaleX(win.width / size.width);
        sprite->setScaleY(win.height / size.height);
    }
    return sprite;
}

}  // namespace

void GameMapLayer::setDungeonFocus(bool focus) {
    s_dungeonFocus = focus;
}

bool GameMapLayer::hasDungeonFocus() {
    return s_dungeonFocus;
}

GameMapLayer::~GameMapLayer() {
    CC_SAFE_RELEASE(m_closeUpPicture);
    CC_SAFE_RELEASE(m_hitList);
    CC_SAFE_RELEASE(m_markers);
    // The layer never retains itself as scroll target, so only a foreign target still waiting for
    // its callback is released here.
    if (m_scrollTarget != this) CC_SAFE_RELEASE(m_scrollTarget);
}

bool GameMapLayer::init() {
    if (!CCLayer::init()) return false;
    // The id starts at -1, so this first call always loads. It has to precede buildEntrances(),
    // which walks the registry and compares against the loaded map id.
    loadMap(1);
    setTouchEnabled(true);
    scheduleUpdate();
    m_inertia = false;
    // Created with new and not autoreleased: the layer owns this reference until the destructor.
    // Both arrays must exist before buildEntrances() fills the first and refreshes the markers.
    m_hitList = new CCArray();
    m_markers = new CCArray();

    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const int cleared = CGamePlayerInfoManager::getInstance()->getMaxClearedLevelId();
    m_container = CCNode::create();
    m_container->setAnchorPoint(CCPointZero);
    m_container->setPosition(CCPointZero);
    m_tiles = SpriteGroup::create(SpriteGroup::kRow);
    for (int tile = 1; tile <= kTileCount; ++tile) {
        const bool second = (tile == 10 || tile == 11) && cleared >= kSecondLookLevel;
        const char* path = CCString::createWithFormat(second ? "Map/Map1/%d_2.png" : "Map/Map1/%d.png", tile)
                               ->getCString();
        m_tiles->addItem(CCSprite::create(path), 0);
    }
    const CCSize strip = m_tiles->getContentSize();
    // Fits the strip's height to the window: a window 640 high and a strip 1280 high give 0.5. A
    // strip without height keeps scale 1 and avoids dividing by zero.
    m_mapScale = strip.height > 0 ? win.height / strip.height : 1;
    m_container->setScale(m_mapScale);

    if (CCSprite* background = fullWindowSprite("Map/m_bg.jpg")) addChild(background, 0);
    m_tiles->setAnchorPoint(CCPointZero);
    m_tiles->setPosition(CCPointZero);
    m_container->addChild(m_tiles, 10);
    m_container->setContentSize(strip);
    addChild(m_container, 1);

    m_ambient = CCNodeRGBA::create();
    m_ambient->setCascadeOpacityEnabled(true);
    m_ambient->setCascadeColorEnabled(true);
    m_ambient->setScale(m_mapScale);
    m_container->addChild(m_ambient, 50);
    startAmbientAnimations();
    buildEntrances();

    if (CCSprite* mask = fullWindowSprite("Map/m_bg_BlackMask.png")) addChild(mask, 350);
    return true;
}

void GameMapLayer::loadMap(int mapId) {
    // Asking for the map already loaded does nothing, so its dungeons are not loaded twice.
    if (mapId == m_mapId) return;
    loadMapDungeons(mapId);
    m_mapId = mapId;
    CGamePlayerInfoManager::getInstance()->buildDungeonProgress(mapId);
}

void GameMapLayer::buildEntrances() {
    MapDungeonRegistry* registry = MapDungeonRegistry::getInstance();
    for (int i = 0; i < registry->getCount(); ++i) {
        MapDungeonArea* dungeon = registry->getDungeonAt(i);
        if (!dungeon || dungeon->mapId != m_mapId) continue;
        MapViewObj* hit = MapViewObj::create();
        // The hit area carries the dungeon itself, so a tap leads from polygon to dungeon without
        // another lookup.
        hit->setDungeon(dungeon);
        hit->setPosition(dungeon->position);
        hit->setPolygon(dungeon->getPolygon());
        m_tiles->addChild(hit, 300);
        m_hitList->addObject(hit);
        // The dungeon id doubles as the child tag; getEntrance() finds the node by it, so no other
        // child of the container may use a dungeon id as its tag.
        m_container->addChild(makeEntrance(dungeon), 302, dungeon->dungeonId);
    }
    refreshMarkers();
}

CCNode* GameMapLayer::makeEntrance(MapDungeonArea* dungeon) {
    const bool unlocked = dungeon->isUnlocked();
    CCNode* entrance = CCNode::create();
    // The entrance sits 30 map units below the dungeon's position. Scrolling to a dungeon centres
    // on this node, not on the dungeon's own position.
    entrance->setPosition(dungeon->position + ccp(0, -30));
    for (const EntranceIcons& icons : kEntranceIcons) {
        if (icons.type != dungeon->type) continue;
        if (CCSprite* icon = CCSprite::create(unlocked ? icons.unlocked : icons.locked)) {
            icon->setPosition(ccp(-65, -20));
            entrance->addChild(icon, 2, 1);
        }
    }
    // Remembered as a side effect of building. If several dungeons share the type, the last one
    // built is kept.
    if (dungeon->type == 2) m_wild = dungeon;
    if (dungeon->type == 5) m_boss = dungeon;
    if (dungeon->type == 3 && unlocked) PushHelper::getInstance()->addTag("pvp_enable");

    if (CCSprite* plate = CCSprite::create(unlocked ? "Map/m_bg_Name.png" : "Map/m_bg_Name_lock.png")) {
        plate->setAnchorPoint(ccp(0, 0.5f));
        plate->setPosition(ccp(-65, -20));
        entrance->addChild(plate, 1, 2);
    }
    const char* font = TranslationDirector::getText("text.font");
    if (CGameShadeLabel* name = CGameShadeLabel::create(dungeonText("MapScene.Dungeons.Name%d", dungeon->dungeonId),
                                                        font, 26, ccp(1, 1), ccBLACK, ccWHITE)) {
        name->setAnchorPoint(ccp(0, 0.5f));
        name->setPosition(ccp(-47, -20));
        entrance->addChild(name, 2);
    }
    if (!unlocked) {
        CCString* hint = MapDungeonRegistry::getInstance()->getUnlockHint(dungeon->dungeonId);
        if (hint) {
            if (CCLabelTTF* label = CCLabelTTF::create(hint->getCString(), font, 20)) {
                label->setColor(ccBLACK);
                label->setPosition(ccp(0, -47));
                entrance->addChild(label, 2, 3);
            }
        }
    }
    return entrance;
}

CCNode* GameMapLayer::getEntrance(int dungeonId) const {
    return m_container ? m_container->getChildByTag(dungeonId) : nullptr;
}

// Coordinates

CCPoint GameMapLayer::mapToLayer(const CCPoint& p) const {
    const CCSize size = m_container->getContentSize();
    const CCPoint anchor = m_container->getAnchorPoint();
    // The container's on-screen origin is its position less the scaled anchor offset; with the
    // anchor at zero, as init() sets it, that is just the position. At position -200 and scale
    // 0.5, map x 1000 shows at 300.
    const CCPoint origin = m_container->getPosition() - ccp(anchor.x * size.width, anchor.y * size.height) * m_mapScale;
    return origin + p * m_mapScale;
}

// The exact inverse of mapToLayer(); a change to one must be made to the other, or taps miss the
// dungeons drawn under them.
CCPoint GameMapLayer::layerToMap(const CCPoint& p) const {
    const CCSize size = m_container->getContentSize();
    const CCPoint anchor = m_container->getAnchorPoint();
    const CCPoint origin = m_container->getPosition() - ccp(anchor.x * size.width, anchor.y * size.height) * m_mapScale;
    return (p - origin) / m_mapScale;
}

CCPoint GameMapLayer::clampPosition(CCPoint p) const {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // The strip as it shows on screen, so that no scale leaves a gap at its far end.
    const CCSize strip = m_tiles->getContentSize() * m_mapScale;
    if (p.x >= 0) p.x = 0;
    if (p.y >= 0) p.y = 0;
    // The far end is checked last and so wins. With a window 960 wide and a strip shown 5000 wide,
    // x of -4500 becomes -4040; a strip of only 800 ends at x 160, flush with the right edge.
    if (win.width >= p.x + strip.width) p.x = win.width - strip.width;
    if (win.height >= p.y + strip.height) p.y = win.height - strip.height;
    return p;
}

// Touches

void GameMapLayer::registerWithTouchDispatcher() {
    // The last argument swallows touches: one that ccTouchBegan() accepts is not passed on to
    // targeted delegates behind this layer.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool GameMapLayer::ccTouchBegan(CCTouch* touch, CCEvent*) {
    // Returning false gives up the whole touch, so no drag or tap can interfere with a scripted
    // scroll.
    if (m_moving) return false;
    if (FTUEManager::getInstance()->isRunning() &&
        !FTUEManager::isActionAllowed(5, "kFTUE_Intro_Wild_Icon_Click", "kFTUE_PVP_1_Click", "kFTUE_Trigger_PVP_1",
                                      "kFTUE_Intro_Mijing_Icon_Click", "kFTUE_Intro_World_Boss_1"))
        return false;
    m_touchStart = touch->getLocation();
    return true;
}

void GameMapLayer::ccTouchMoved(CCTouch* touch, CCEvent*) {
    // Stamped before the lock test, so the pause measured at the finger's release counts from the
    // last movement in every state.
    m_lastMoveTime = nowMillis();
    if (m_touchLocked || m_panelOpen) return;
    const CCPoint delta = touch->getDelta();
    const CCPoint next = clampPosition(m_container->getPosition() + ccp(delta.x, 0));
    m_lastDelta = delta.x;
    // A tutorial can hold the map still, yet the delta above is recorded regardless;
    // ccTouchEnded() makes the same check before it starts inertia.
    if (FTUEManager::isActionAllowed(1, "kFTUEMAX")) m_container->setPosition(next);
    placeMarkers();
}

void GameMapLayer::ccTouchEnded(CCTouch* touch, CCEvent*) {
    const CCPoint end = touch->getLocation();
    m_flingSpeed = mapscroll::flingSpeed(m_lastDelta, nowMillis() - m_lastMoveTime);
    // Start and end points decide between drag and tap. A drag never reaches handleTap(), and
    // while a panel is open a tap only closes it.
    if (mapscroll::isDrag(m_touchStart.x, m_touchStart.y, end.x, end.y)) {
        if (m_touchLocked || m_panelOpen) return;
        m_deceleration = mapscroll::deceleration(m_flingSpeed);
        if (FTUEManager::isActionAllowed(1, "kFTUEMAX")) m_inertia = true;
        return;
    }
    if (m_touchLocked) return;
    if (m_panelOpen) {
        closePanel();
        return;
    }
    handleTap(end);
}

void GameMapLayer::update(float dt) {
    if (m_pendingFocus) {
        if (hasDungeonFocus()) focusOnLastBattle();
        // Cleared whether or not the focus flag was set, so the request is tried on one frame
        // only.
        m_pendingFocus = false;
    }
    if (m_inertia) {
        // Opening a panel or locking touches ends a fling for good; it does not resume afterwards.
        if (m_panelOpen || m_touchLocked) {
            m_inertia = false;
        } else {
            // The leftmost container position, matching the far-end limit of clampPosition(): 960
            // - 5000 = -4040.
            const float minX = CCDirector::sharedDirector()->getWinSize().width -
                               m_tiles->getContentSize().width * m_mapScale;
            // The step works on a copy of the motion, so position, delta, speed and running flag
            // are all written back below; dropping one would restart it from stale values next
            // frame.
            mapscroll::Inertia state{m_container->getPositionX(), m_lastDelta, m_flingSpeed, m_deceleration, true};
            mapscroll::step(state, dt, minX);
            m_container->setPositionX(state.x);
            m_lastDelta = state.lastDelta;
            m_flingSpeed = state.speed;
            m_inertia = state.running;
            placeMarkers();
            return;
        }
    }
    if (m_moving) placeMarkers();
}

MapViewObj* GameMapLayer::hitTest(const CCPoint& layerPoint) const {
    const CCPoint p = layerToMap(layerPoint);
    CCObject* o = nullptr;
    CCARRAY_FOREACH(m_hitList, o) {
        auto* hit = static_cast<MapViewObj*>(o);
        // Polygons are tested in map coordinates and in load order, so where two overlap the
        // dungeon loaded first gets the tap.
        if (hit->getPolygon() && isPointInPolygon(p, hit->getPolygon())) return hit;
    }
    return nullptr;
}

void GameMapLayer::handleTap(const CCPoint& layerPoint) {
    FTUEManager* ftue = FTUEManager::getInstance();
    if (ftue->isRunning() &&
        !FTUEManager::isActionAllowed(6, "kFTUE_Go_Chapter_1_Battle_3_Click", "kFTUE_Intro_Wild_Icon_Click",
                                      "kFTUE_PVP_1_Click", "kFTUE_Intro_Mijing_Icon_Click", "kFTUE_Trigger_PVP_1",
                                      "kFTUE_Intro_World_Boss_1"))
        return;
    MapViewObj* hit = hitTest(layerPoint);
    if (!hit || !hit->getDungeon()) return;
    m_selected = hit->getDungeon();
    if (!m_selected->isUnlocked()) {
        showLockedNotice();
        // A locked dungeon must not stay selected, since the selection is what zooms and panels
        // work on.
        m_selected = nullptr;
        return;
    }
    if (m_selected == m_current) {
        // Builds the step id from dungeon and level: dungeon 3 with level 5 unfinished gives 500 +
        // 30000 + 1000001 = 1030501. With no unfinished level the level part is 0.
        const int tag = firstUnfinishedLevel(m_selected) * 100 + m_selected->dungeonId * 10000 + 1000001;
        const std::string introduction = std::to_string(tag);
        if (ftue->canRunAnyStep(2, "kFTUE_Chapter_1_Battle_3", introduction.c_str())) {
            zoomToDungeon(m_selected->scale, true);
            return;
        }
    }
    showDungeonPanel(m_selected->scale, true, 0);
}

// Scrolling

void GameMapLayer::scrollToPoint(const CCPoint& mapPoint, bool animate, CCObject* target, SEL_CallFunc selector) {
    const float width = CCDirector::sharedDirector()->getWinSize().width;
    const CCPoint next =
        clampPosition(m_container->getPosition() + ccp(width / 2 - mapToLayer(mapPoint).x, 0));
    // The jump without animation does not call the target back, so follow-up work has to be done
    // by the caller.
    if (!animate) {
        m_container->setPosition(next);
        return;
    }
    // Another object is kept alive until called back; the layer itself is not, so that a map
    // removed mid-scroll still goes.
    if (target != this) CC_SAFE_RETAIN(target);
    if (m_scrollTarget != this) CC_SAFE_RELEASE(m_scrollTarget);
    m_scrollTarget = target;
    m_scrollSelector = selector;
    m_moving = true;
    m_container->runAction(CCSequence::create(CCMoveTo::create(0.8f, next),
                                              CCCallFunc::create(this, callfunc_selector(GameMapLayer::onScrollDone)),
                                              nullptr));
}

void GameMapLayer::onScrollDone() {
    placeMarkers();
    m_moving = false;
    CCObject* target = m_scrollTarget;
    SEL_CallFunc selector = m_scrollSelector;
    // Cleared before the callback, which may itself start another scroll and set these fields
    // anew. The local copy keeps the target's reference until the call has returned.
    m_scrollTarget = nullptr;
    m_scrollSelector = nullptr;
    if (target && selector) (target->*selector)();
    if (target != this) CC_SAFE_RELEASE(target);
}

void GameMapLayer::scrollToDungeon(int dungeonId, bool animate, CCObject* target, SEL_CallFunc selector) {
    CCNode* entrance = getEntrance(dungeonId);
    // For an unknown dungeon nothing moves and the callback does not come.
    if (!entrance || !MapDungeonRegistry::getInstance()->findDungeon(dungeonId)) return;
    scrollToPoint(entrance->getPosition(), animate, target, selector);
}

void GameMapLayer::focusOnLastBattle() {
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    const int dungeonId = player->getBattleDungeonId();
    // Selected before the switch, so the dungeon becomes the selection even for a battle kind that
    // opens nothing.
    m_selected = MapDungeonRegistry::getInstance()->findDungeon(dungeonId);
    switch (player->getBattleKind()) {
        case 1:
        case 7:
            // These kinds open the dungeon with no level preselected; the other groups pass level
            // 0 and differ in the mode.
            openDungeon(dungeonId, -1, 0);
            break;
        case 2:
        case 3:
        case 5:
        case 11:
        case 12:
            openDungeon(dungeonId, 0, 0);
            break;
        case 9:
        case 10:
            openDungeon(dungeonId, 0, 1);
            break;
        default:
            break;
    }
}

int GameMapLayer::firstUnfinishedLevel(MapDungeonArea* dungeon) {
    if (!dungeon || dungeon->type != 1 || dungeon->isCompleted()) return 0;
    DungeonProgress* progress = CGamePlayerInfoManager::getInstance()->findDungeonProgress(dungeon->dungeonId);
    if (!progress) return 0;
    for (size_t i = 0; i < progress->levels.size(); ++i) {
        const int rank = progress->levels[i].rank;
        // Ranks 0 and 8 both count as not yet won. With ranks 3, 2, 8 the result is 3, as
        // positions start at 1 and leave 0 to mean none.
        if (rank == 0 || rank == 8) return int(i) + 1;
    }
    return 0;
}

// True only while the current dungeon's very first level is still to be won; a completed dungeon
// or one without progress yields 0 and so counts as not fresh.
bool GameMapLayer::isCurrentFresh() const {
    return m_current && firstUnfinishedLevel(m_current) == 1;
}
