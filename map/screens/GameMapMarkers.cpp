// The markers over the world map: the current level, supply, boss, badges and PvP, each kept
// 40 points above its entrance and inside the window, tilted towards an entrance out of view.
#include <cmath>

#include "GameMapLayer.h"
#include "map/model/MapDungeonArea.h"
#include "map/model/MapDungeonRegistry.h"
#include "player/CGameNotification.h"
#include "session/CGameLoginLogic.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "player/PushHelper.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameNormalButton.h"

// Creates, places and removes the markers and answers taps on them. refreshMarkers() goes through
// the registry, chooses m_current and m_previous and makes the current-level and supply markers,
// while onMapBadge() keeps the boss, badge and PvP ones in m_markers up to date from a
// notification. Both finish with placeMarkers(), which gives new markers their place. A marker's
// tag is its dungeon's id and leads back to the entrance; the current-level marker goes by
// m_current instead. While m_panelOpen is set, markers are updated but stay hidden.
USING_NS_CC;

namespace {

constexpr int kMarkerZ = 4;
// The tutorial code looks up the arrow by its own constant of the same name, so the two values
// must agree.
constexpr int kGuideArrowTag = 13;
// Serves both as the marker's tag and as the id passed to findDungeon(), so it cannot be changed
// to just another free tag.
constexpr int kPvpMarkerTag = 7;
constexpr float kMarkerLift = 40;
constexpr float kEdge = 60;

const char* supplyImage(int activity) {
    switch (activity) {
        case 1:
            return "Map/m_current_supply_gem.png";
        case 2:
            return "Map/m_current_supply_equip.png";
        case 3:
            return "Map/m_current_supply_mat.png";
        default:
            return "Map/m_current_supply_all.png";
    }
}

float winWidth() {
    return CCDirector::sharedDirector()->getWinSize().width;
}

}  // namespace

// The layer owns the marker as a child; the caller stores the pointer and sets tag and position.
// In cocos2d-x a lower priority number is served first, hence the minus one to get taps ahead of
// the map.
CGameNormalButton* GameMapLayer::makeMarker(const char* image, bool selectedImage) {
    CGameNormalButton* marker = CGameNormalButton::create(image, selectedImage ? image : nullptr,
                                                          menu_selector(GameMapLayer::onMarkerTapped), this,
                                                          kTouchPriority - 1, true);
    if (marker) addChild(marker, kMarkerZ);
    return marker;
}

CCNode* GameMapLayer::getCurrentLevelMarker() const {
    return m_currentMarker;
}

CCNode* GameMapLayer::currentEntrance() const {
    return m_current ? getEntrance(m_current->dungeonId) : nullptr;
}

CCNode* GameMapLayer::previousEntrance() const {
    return m_previous ? getEntrance(m_previous->dungeonId) : nullptr;
}

// The current-level marker has no dungeon id as its tag, because the dungeon it stands for changes
// with progress.
CCNode* GameMapLayer::markerEntrance(CCNode* marker) const {
    return marker == m_currentMarker ? currentEntrance() : getEntrance(marker->getTag());
}

// Adds the arrow hidden; endUnlock() shows it once the marker has reached its dungeon. Repeated
// calls and a null marker do nothing, so callers need no checks.
void GameMapLayer::setGuideArrow(CGameNormalButton* marker) {
    if (!marker || marker->getChildByTag(kGuideArrowTag)) return;
    if (CCSprite* arrow = createFtueArrow(0)) {
        arrow->setPosition(ccp(130, 0));
        arrow->setScale(0.7f);
        arrow->setVisible(false);
        marker->addChild(arrow, 0, kGuideArrowTag);
    }
}

// Chooses the current dungeon afresh and makes missing markers; existing ones are reused. With
// several unlocked, uncompleted dungeons of type 1 on this map, the last in registry order wins,
// as the loop does not stop at the first.
void GameMapLayer::refreshMarkers() {
    m_current = nullptr;
    m_previous = nullptr;
    MapDungeonRegistry* registry = MapDungeonRegistry::getInstance();
    for (int i = 0; i < registry->getCount(); ++i) {
        MapDungeonArea* dungeon = registry->getDungeonAt(i);
        if (!dungeon || dungeon->mapId != m_mapId) continue;
        if (dungeon->type == 4) {
            const bool unlocked = dungeon->isUnlocked();
            if (unlocked && !m_supplyMarker) {
                m_supplyMarker = makeMarker(supplyImage(currentActivity), true);
                if (m_supplyMarker) {
                    m_supplyMarker->setTag(dungeon->dungeonId);
                    m_supplyMarker->setPosition(ccp(0, kMarkerLift));
                }
            }
            // Outside the creation branch, so a marker made earlier also follows a change of the
            // lock or the panel.
            if (m_supplyMarker) m_supplyMarker->setVisible(unlocked && !m_panelOpen);
        } else if (dungeon->type == 1 && dungeon->isUnlocked() && !dungeon->isCompleted()) {
            if (!m_currentMarker) {
                m_currentMarker = makeMarker("Map/m_current_level.png", true);
                if (m_currentMarker) m_currentMarker->setPosition(ccp(0, kMarkerLift));
            }
            m_current = dungeon;
            // Set together with m_current, so a previous dungeon never stands without a current
            // one after this method.
            m_previous = registry->findDungeon(dungeon->previousDungeonId);
        }
    }
    // With nothing left to play on this map the marker is kept but hidden.
    if (m_currentMarker) m_currentMarker->setVisible(m_current && !m_panelOpen);

    const int cleared = CGamePlayerInfoManager::getInstance()->getMaxClearedLevelId();
    // The arrow is for early players, with levels 3 to 8 cleared, and is held back while one of
    // the listed steps could run. The 11 is the number of names and must match them.
    if (m_currentMarker && cleared >= 3 && cleared <= 8 &&
        !FTUEManager::getInstance()->canRunAnyStep(
            11, "kFTUE_Intro_Produce_Training_Click", "kFTUE_Intro_Rune", "kFTUE_Intro_Recipe",
            "kFTUE_Intro_Wild_Icon_Click", "kFTUE_PVP_1_Click", "kFTUE_Intro_World_Boss_1", "kFTUE_Intro_Battle_Team_1",
            "kFTUE_Intro_Auction", "kFTUE_Trigger_PVP_1", "kFTUE_Intro_Mijing_Icon_Click", "kFTUE_heroroad_1"))
        setGuideArrow(m_currentMarker);
    placeMarkers();
}

// Keeps the marker in the window and tilts it by how far it was pushed. In a window 1000 wide an
// entrance at -20 puts the marker at 60, and atan(80 / 80) gives 45 degrees clockwise, so its
// lower end points left to the entrance. An entrance at 1020 gives 940 and -45. Unpushed markers
// get 0.
void GameMapLayer::placeMarker(CCNode* marker, const CCPoint& entrance, float rightLimit) {
    const float width = winWidth();
    float x = entrance.x;
    if (entrance.x < kEdge)
        x = kEdge;
    else if (entrance.x > width - rightLimit)
        x = width - kEdge;
    marker->setPosition(ccp(x, entrance.y + kMarkerLift));
    marker->setRotation(std::atan((x - entrance.x) / 80) * 180 / float(M_PI));
}

void GameMapLayer::placeMarkers() {
    if (m_currentMarker) {
        if (m_unlockAnimating) {
            // During the unlock the marker waits upright over the previous dungeon, though
            // m_current already names the new one; otherwise it would jump ahead of its own walk.
            if (CCNode* previous = previousEntrance()) {
                m_currentMarker->setPosition(mapToLayer(previous->getPosition()) + ccp(0, kMarkerLift));
                m_currentMarker->setRotation(0);
            }
        } else if (CCNode* entrance = currentEntrance()) {
            // The limit alone differs from the others: at width 1000 an entrance at 945 puts this
            // marker at 940, while the others stay at 945.
            placeMarker(m_currentMarker, mapToLayer(entrance->getPosition()), kEdge);
        }
    }
    // The other markers turn to the edge 10 points later on the right, as they always have.
    auto placeOther = [this](CCNode* marker) {
        if (CCNode* entrance = getEntrance(marker->getTag()))
            placeMarker(marker, mapToLayer(entrance->getPosition()), 50);
    };
    // Handled by itself because the supply marker is not in m_markers.
    if (m_supplyMarker) placeOther(m_supplyMarker);
    CCObject* o = nullptr;
    CCARRAY_FOREACH(m_markers, o) placeOther(static_cast<CCNode*>(o));
}

void GameMapLayer::removeMarker(CCNode* marker) {
    // The member is cleared first so that the next badge makes a new boss marker. m_markers still
    // holds the node while it leaves the layer, which keeps the pointer valid until the last line.
    if (marker == m_bossMarker) m_bossMarker = nullptr;
    marker->removeFromParent();
    m_markers->removeObject(marker);
}

// Brings the markers in line with the badge counts in the payload; a payload of another type is
// ignored. The boss comes first, then one marker per dungeon id, then PvP.
void GameMapLayer::onMapBadge(CCObject* payload) {
    auto* badge = dynamic_cast<CGameMapNotifcation*>(payload);
    if (!badge) return;
    MapDungeonRegistry* registry = MapDungeonRegistry::getInstance();
    bool bossFound = false;
    if (m_boss && m_boss->isUnlocked()) {
        // The first entry with a positive value picks the boss picture: key 3 shows
        // m_current_boss_3.png. Later entries have no say in it.
        for (const auto& [key, value] : badge->wildBadges) {
            if (value <= 0) continue;
            // The string is autoreleased, so the pointer holds for this call but must not be
            // stored.
            const char* image = CCString::createWithFormat("Map/m_current_boss_%d.png", key)->getCString();
            if (!m_bossMarker) {
                m_bossMarker = makeMarker(image, false);
                if (m_bossMarker) {
                    m_bossMarker->setTag(m_boss->dungeonId);
                    m_markers->addObject(m_bossMarker);
                }
            } else {
                m_bossMarker->setNormalImage(image, 1);
            }
            if (m_bossMarker) m_bossMarker->setVisible(!m_panelOpen);
            bossFound = true;
            break;
        }
    }
    for (const auto& [key, value] : badge->wildBadges) {
        // Found by tag before anything is changed: removeMarker() alters m_markers and must not
        // run inside this loop.
        CCNode* marker = nullptr;
        CCObject* o = nullptr;
        CCARRAY_FOREACH(m_markers, o) {
            if (static_cast<CCNode*>(o)->getTag() == key) {
                marker = static_cast<CCNode*>(o);
                break;
            }
        }
        if (value > 0) {
            if (!marker) {
                // A badge for an unknown or still locked dungeon makes no marker, and the cast
                // below then skips the null.
                MapDungeonArea* dungeon = registry->findDungeon(key);
                if (dungeon && dungeon->isUnlocked()) {
                    if (CGameNormalButton* made = makeMarker("Map/m_current_supply.png", false)) {
                        made->setTag(key);
                        m_markers->addObject(made);
                        marker = made;
                    }
                }
            }
            if (auto* button = dynamic_cast<CGameNormalButton*>(marker)) {
                if (m_panelOpen) {
                    button->setVisible(false);
                } else {
                    button->setNormalImage("Map/m_current_supply.png", 1);
                    button->setVisible(true);
                }
            }
        } else if (!bossFound && marker) {
            removeMarker(marker);
        }
    }
    CCNode* pvp = getChildByTag(kPvpMarkerTag);
    if (badge->pvpOpen < 1) {
        // Hidden, not removed, so the next opening finds it by its tag and needs no new one.
        if (pvp) pvp->setVisible(false);
    } else {
        MapDungeonArea* arena = registry->findDungeon(kPvpMarkerTag);
        if (!pvp && arena && arena->isUnlocked()) {
            if (CGameNormalButton* made = makeMarker("Map/m_current_pvp.png", true)) {
                made->setTag(kPvpMarkerTag);
                m_markers->addObject(made);
                pvp = made;
            }
        }
        if (pvp) pvp->setVisible(!m_panelOpen);
    }
    // Markers made above have no position until now.
    placeMarkers();
}

// Gives the unlocked entrances of this map their open look. It covers the ones opened earlier too,
// so each level-up repeats the work, including the push tag for type 3.
void GameMapLayer::onLevelUp(CCObject*) {
    MapDungeonRegistry* registry = MapDungeonRegistry::getInstance();
    for (int i = 0; i < registry->getCount(); ++i) {
        MapDungeonArea* dungeon = registry->getDungeonAt(i);
        if (!dungeon || dungeon->mapId != m_mapId) continue;
        CCNode* entrance = getEntrance(dungeon->dungeonId);
        if (!entrance || !dungeon->isUnlocked()) continue;
        const char* image = nullptr;
        switch (dungeon->type) {
            case 2:
                image = "Map/m_icon_wild.png";
                break;
            case 3:
                PushHelper::getInstance()->addTag("pvp_enable");
                image = "Map/m_icon_pvp.png";
                break;
            case 7:
                image = "Map/m_icon_pvp.png";
                break;
            case 4:
                image = "Map/m_icon_supply.png";
                break;
            case 5:
                image = "Map/m_icon_boss.png";
                break;
            default:
                continue;  // normal dungeons change with the next map
        }
        CCTextureCache::sharedTextureCache()->addImage(image);
        // The entrance's children are told apart by tag: 1 is the icon, 2 the plate, and 3 is
        // taken away on unlocking. A missing icon or plate is skipped by the casts.
        entrance->removeChildByTag(3);
        if (auto* plate = dynamic_cast<CCSprite*>(entrance->getChildByTag(2)))
            setSpriteTextureFromFile(plate, "Map/m_bg_Name.png");
        if (auto* icon = dynamic_cast<CCSprite*>(entrance->getChildByTag(1))) setSpriteTextureFromFile(icon, image);
    }
}

// A tap counts as one on the entrance if that lies more than 100 points inside both side edges.
// Otherwise the map scrolls towards it, and a second tap can open it.
void GameMapLayer::onMarkerTapped(CCObject* sender) {
    auto* marker = dynamic_cast<CCNode*>(sender);
    if (!marker || m_panelOpen ||
        !FTUEManager::isActionAllowed(6, "kFTUE_Go_Chapter_1_Battle_3_Click", "kFTUE_Intro_Wild_Icon_Click",
                                      "kFTUE_PVP_1_Click", "kFTUE_Intro_Mijing_Icon_Click", "kFTUE_Trigger_PVP_1",
                                      "kFTUE_Intro_World_Boss_1"))
        return;
    CCNode* entrance = markerEntrance(marker);
    if (!entrance) return;
    const CCPoint point = mapToLayer(entrance->getPosition());
    const float width = winWidth();
    if (point.x > 100 && point.x < width - 100) {
        if (marker == m_currentMarker) {
            // Of the six steps allowed above, the current-level marker may answer just this one;
            // the others belong to other dungeons.
            if (!FTUEManager::isActionAllowed(1, "kFTUE_Go_Chapter_1_Battle_3_Click")) return;
            FTUEManager::getInstance()->finishStep("kFTUE_Go_Chapter_1_Battle_3_Click", false);
        }
        handleTap(point);
        return;
    }
    // Brings the entrance to the middle as far as the map's edges allow: with the map at x = 0,
    // width 1000 and the entrance at 1200, the goal is -700 before clamping. The height stays.
    const CCPoint next = clampPosition(
        ccp(m_container->getPositionX() + width / 2 - point.x, m_container->getPositionY()));
    if (!FTUEManager::isActionAllowed(1, "kFTUEMAX")) return;
    m_moving = true;
    // A rate of 0.1 makes CCEaseIn start fast and end slowly: after a tenth of the time the map
    // has gone 0.1 to the power 0.1, about 79 percent of the way.
    m_container->runAction(CCSequence::create(CCEaseIn::create(CCMoveTo::create(0.5f, next), 0.1f),
                                              CCCallFunc::create(this, callfunc_selector(GameMapLayer::onMarkerMoved)),
                                              nullptr));
}

void GameMapLayer::onMarkerMoved() {
    m_moving = false;
}
