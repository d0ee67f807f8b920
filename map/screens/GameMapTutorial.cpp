// The tutorial flows the world map runs itself: level introductions, chapter ends, unlock talks
// and the walk of the current-level marker to a newly opened dungeon, with their darkening and
// storm effects.
#include <cmath>
#include <map>
#include <string>

#include "DungeonLevelsLayer.h"
#include "GameMapLayer.h"
#include "cocos-ext.h"
#include "map/GameMapHub.h"
#include "map/model/MapDungeonArea.h"
#include "map/model/MapDungeonLoader.h"
#include "map/MapViewObj.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"
#include "player/FTUEData.h"
#include "player/FTUEManager.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/MapEffects.h"

// Drives the map's tutorials through callbacks that each start the next part. onEnter() either
// zooms to a dungeon that has a talk waiting or goes to playUnlockStep(). After a zoom,
// afterZoom() starts the fitting steps, and onStepDone() follows numbered chains until one has no
// next step, then opens the levels or closes the view. Closing leads back to playUnlockStep(),
// whose talk and marker walk end in endUnlock(), where the hub takes over. m_current and
// m_previous from refreshMarkers() decide which dungeons take part.
USING_NS_CC;
USING_NS_CC_EXT;

namespace {

constexpr int kGuideArrowTag = 13;
constexpr int kDarkeningZ = 100;
// The step-by-type chains: their type texts and the base of their tags.
constexpr const char* kLevelIntro = "1000000";
// A chain's tag is its base plus 10000 times the dungeon id plus a counter from 1: the chapter end
// of dungeon 2 starts at 2020001 and goes on with 2020002.
constexpr const char* kChapterEnd = "2000000";
constexpr const char* kUnlockTalk = "3000000";
// The walk has a single step per dungeon: started in afterUnlockTalk(), finished in endUnlock()
// under the same tag, 4030001 for dungeon 3.
constexpr const char* kUnlockWalk = "4000000";

CGamePlayerInfoLayer* infoBar() {
    CGameSceneManager* scenes = CGameSceneManager::existingInstance();
    return scenes ? scenes->getPlayerInfoLayer() : nullptr;
}

void slideInfoBarOut() {
    if (CGamePlayerInfoLayer* bar = infoBar()) bar->slideItemsOut();
}

// The entrances that tutorials introduce, in the order they are offered.
constexpr GameMapLayer::EntranceTutorial kEntranceTutorials[] = {
    {"kFTUE_Intro_Wild_Icon_Click", 18}, {"kFTUE_PVP_1_Click", 19},
    {"kFTUE_Intro_World_Boss_1", 9},     {"kFTUE_Trigger_PVP_1", 7},
    {"kFTUE_Intro_Mijing_Icon_Click", 16},
};

CCLayerColor* fullWindowDarkening(GLubyte opacity) {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    return CCLayerColor::create(ccc4(0, 0, 0, opacity), win.width, win.height);
}

// Returns null when the animation's data cannot be loaded, and the storm then plays without
// clouds. The data is checked by name before an armature is built from it.
CCNode* createCloudsArmature() {
    const char* json = "FTUEUI/effect/f_map_yun_arm.json";
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    if (files->isFileExist(files->fullPathForFilename(json)))
        manager->addArmatureFileInfo("FTUEUI/effect/f_map_yun_arm0.png", "FTUEUI/effect/f_map_yun_arm0.plist", json);
    if (!manager->getArmatureData("f_map_yun_arm")) return nullptr;
    CCArmature* armature = CCArmature::create("f_map_yun_arm");
    if (armature) armature->getAnimation()->playByIndex(0);
    return armature;
}

}  // namespace

// Chooses between a waiting talk and the unlock. The first two steps belong to the current
// dungeon, the chapter end to the previous one. The zoom is not animated, so afterZoom() starts
// the talk before this method returns.
void GameMapLayer::onEnter() {
    CCLayer::onEnter();
    FTUEManager* ftue = FTUEManager::getInstance();
    CCNode* focus = nullptr;
    if (ftue->canRunAnyStep(2, "kFTUE_Chapter_1_Battle_2_talk_1", "kFTUE_Chapter_1_Battle_3")) {
        focus = currentEntrance();
    } else {
        // Must be built as in afterZoom(), or the map would zoom in for a chain that does not
        // start there. It is 0 when no dungeon has just been opened.
        const int tag = (m_previous && isCurrentFresh()) ? m_previous->dungeonId * 10000 + 2000001 : 0;
        if (ftue->canRunStepByType(kChapterEnd, tag)) {
            focus = previousEntrance();
        } else {
            playUnlockStep();
            // Set only where no tutorial took the focus; openDungeon() clears it once a dungeon
            // has been opened.
            m_pendingFocus = true;
        }
    }
    if (focus) {
        // The entrance is looked up as if it had been tapped, so the dungeon comes from the object
        // under that point. With no hit the map stays as it is.
        if (MapViewObj* hit = hitTest(mapToLayer(focus->getPosition()))) {
            m_selected = hit->getDungeon();
            if (m_selected && m_selected->isUnlocked()) {
                zoomToDungeon(m_selected->scale, false);
            } else {
                showLockedNotice();
            }
        }
    }
    CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
    centre->addObserver(this, callfuncO_selector(GameMapLayer::focusEntranceTutorial), "MSG_CLOSE_TASK_LAYER", nullptr);
    centre->addObserver(this, callfuncO_selector(GameMapLayer::onMapBadge), "notify_map", nullptr);
    centre->addObserver(this, callfuncO_selector(GameMapLayer::onLevelUp), "MSG_LEVEL_UP", nullptr);
    // The marker may be missing here; setGuideArrow() accepts null.
    if (CGamePlayerInfoManager::getInstance()->getMaxClearedLevelId() == 6) setGuideArrow(m_currentMarker);
}

// The notification centre does not keep its observers alive, so each one added in onEnter() has to
// be taken off here before the layer can go.
void GameMapLayer::onExit() {
    CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
    centre->removeObserver(this, "MSG_CLOSE_TASK_LAYER");
    centre->removeObserver(this, "notify_map");
    centre->removeObserver(this, "MSG_LEVEL_UP");
    CCLayer::onExit();
}

// Finds the first tutorial in table order whose dungeon is within the player's experience and
// whose step can run, or null. The pointer refers to the constant table and stays valid.
const GameMapLayer::EntranceTutorial* GameMapLayer::nextEntranceTutorial() {
    const std::map<int, int> unlockExps = loadDungeonUnlockExps();
    const int exp = CGamePlayerInfoManager::getInstance()->getExp();
    FTUEManager* ftue = FTUEManager::getInstance();
    for (const EntranceTutorial& t : kEntranceTutorials) {
        // A dungeon without a row stays out of reach.
        auto row = unlockExps.find(t.dungeonId);
        if (row != unlockExps.end() && row->second <= exp && ftue->canRunStep(t.step)) return &t;
    }
    return nullptr;
}

void GameMapLayer::focusEntranceTutorial(CCObject*) {
    const EntranceTutorial* t = nextEntranceTutorial();
    if (!t) return;
    // The tutorial lock is set while the map travels; onEntranceFocused() passes on to the hub on
    // arrival.
    scrollToDungeon(t->dungeonId, true, this, callfunc_selector(GameMapLayer::onEntranceFocused));
    FTUEManager::getInstance()->setLocked(true);
}

void GameMapLayer::onEntranceFocused() {
    if (GameMapHub* h = hub()) h->onMapFocusDone();
}

// Runs at the end of a zoom, animated or not. The chain of branches starts at most one plain step;
// the level introduction and the chapter end are then tested separately. Touches, locked by
// zoomInto(), are released last on all paths.
void GameMapLayer::afterZoom() {
    FTUEManager* ftue = FTUEManager::getInstance();
    if (ftue->canRunStep("kFTUE_Chapter_1_Battle_2_talk_1")) {
        slideInfoBarOut();
        ftue->startStep("kFTUE_Chapter_1_Battle_2_talk_1", this, callfuncO_selector(GameMapLayer::onTalk1Done),
                        CCPointZero);
    } else if (ftue->canRunStep("kFTUE_Chapter_1_Battle_3")) {
        slideInfoBarOut();
        // Without this a darkening still on the layer would lose its pointer and stay there.
        removeDarkening();
        m_darkening = fullWindowDarkening(180);
        addChild(m_darkening, kDarkeningZ);
        ftue->setLocked(true);
        // The window clears from 180 to 0 in two seconds before the talk starts. The removal must
        // stay last, since it takes away the node that runs this sequence.
        m_darkening->runAction(CCSequence::create(
            CCFadeTo::create(2.0f, 0), CCCallFunc::create(this, callfunc_selector(GameMapLayer::startBattle3Talk)),
            CCCallFunc::create(this, callfunc_selector(GameMapLayer::removeDarkening)), nullptr));
    } else if (ftue->canRunStep("kFTUE_FTUE_1_1_3")) {
        slideInfoBarOut();
        ftue->startStep("kFTUE_FTUE_1_1_3", nullptr, nullptr, CCPointZero);
    } else {
        for (const char* step :
             {"kFTUE_Intro_Wild_Info", "kFTUE_PVP_2_Rect", "kFTUE_Trigger_PVP_2", "kFTUE_Intro_World_Boss_2"}) {
            if (!ftue->canRunStep(step)) continue;
            slideInfoBarOut();
            ftue->startStep(step, this, callfuncO_selector(GameMapLayer::onStepDone), CCPointZero);
            break;
        }
    }
    if (m_current && m_current->dungeonId == 2 && m_selected == m_current) startStormEffects();
    if (m_selected && m_selected == m_current) {
        // Position 0 means there is no level to introduce. Otherwise the position counts in
        // hundreds: position 3 in dungeon 2 starts at 1020301, which leaves room for further steps
        // before position 4 at 1020401.
        const int position = firstUnfinishedLevel(m_current);
        if (position != 0)
            ftue->startStepByType(kLevelIntro, position * 100 + m_current->dungeonId * 10000 + 1000001, this,
                                  callfuncO_selector(GameMapLayer::onStepDone));
    }
    // The previous dungeon is shown again for its chapter end as long as the one after it is
    // fresh. The storm belongs to dungeon 2 and depends on the chain really starting.
    if (m_selected && m_selected == m_previous && isCurrentFresh()) {
        const int tag = m_previous->dungeonId * 10000 + 2000001;
        const bool started =
            ftue->startStepByType(kChapterEnd, tag, this, callfuncO_selector(GameMapLayer::onStepDone));
        if (started && tag == 2020001) startStormEffects();
    }
    unlockTouches();
}

void GameMapLayer::startBattle3Talk() {
    FTUEManager::getInstance()->startStep("kFTUE_Chapter_1_Battle_3", this,
                                          callfuncO_selector(GameMapLayer::onLevelsTalkDone), CCPointZero);
}

void GameMapLayer::removeDarkening() {
    if (!m_darkening) return;
    m_darkening->removeFromParent();
    m_darkening = nullptr;
}

// Darkens the map from clear to 180 in 1.5 seconds, then starts the second talk. The layer remains
// until the next removeDarkening().
void GameMapLayer::onTalk1Done(CCObject*) {
    removeDarkening();
    // This one stays on the map, half dark, under the levels panel.
    m_darkening = fullWindowDarkening(0);
    addChild(m_darkening, kDarkeningZ);
    FTUEManager::getInstance()->setLocked(true);
    m_darkening->runAction(CCSequence::create(
        CCFadeTo::create(1.5f, 180), CCCallFunc::create(this, callfunc_selector(GameMapLayer::startBattle2Talk)),
        nullptr));
}

void GameMapLayer::startBattle2Talk() {
    FTUEManager::getInstance()->startStep("kFTUE_Chapter_1_Battle_2_talk_2", this,
                                          callfuncO_selector(GameMapLayer::onLevelsTalkDone), CCPointZero);
}

void GameMapLayer::onLevelsTalkDone(CCObject* step) {
    FTUEManager::getInstance()->setLocked(true);
    openLevelsAfterTutorial(step);
}

// Brings in the levels panel once the talks are over; types other than 1 have none. After
// zoomToDungeon() the panel is missing and is added here, after showDungeonPanel() it exists
// already, and the tag check avoids a second one.
void GameMapLayer::openLevelsAfterTutorial(CCObject*) {
    if (!m_selected || m_selected->type != 1) return;
    CCNode* parent = getParent();
    if (parent && !parent->getChildByTag(kPanelTag)) {
        if (DungeonLevelsLayer* panel = DungeonLevelsLayer::create(m_selected, 0)) parent->addChild(panel, 0, kPanelTag);
        if (CGamePlayerInfoLayer* bar = infoBar()) {
            const int items[] = {CGamePlayerInfoLayer::kEnergy};
            bar->showOnlyItems(items, 1, 2, 0, 560);
        }
    }
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // The container's anchor lies on the dungeon, so this moves the dungeon from the window's
    // middle to the middle of the strip beside the panel, the same goal as in showDungeonPanel().
    m_container->runAction(CCSequence::create(
        CCMoveTo::create(0.5f, ccp((win.width - kPanelWidth) / 2, win.height / 2)),
        CCCallFunc::create(this, callfunc_selector(GameMapLayer::startLevelClickSteps)), nullptr));
}

// The talks of battles 2 and 3 and the level introductions all lead here, so both steps are
// requested without asking which one came before.
void GameMapLayer::startLevelClickSteps() {
    FTUEManager* ftue = FTUEManager::getInstance();
    ftue->startStep("kFTUE_Chapter_1_Battle_2_Click", nullptr, nullptr, CCPointZero);
    ftue->startStep("kFTUE_Chapter_1_Battle_3_Click", nullptr, nullptr, CCPointZero);
}

// Common callback of the plain steps and the numbered chains. The first part does not look at
// which step has ended; the second needs the step's data to continue its chain.
void GameMapLayer::onStepDone(CCObject* step) {
    FTUEManager* ftue = FTUEManager::getInstance();
    ftue->finishStep("kFTUE_Trigger_PVP_2", false);
    ftue->finishStep("kFTUE_PVP_2_Rect", false);
    for (const char* next : {"kFTUE_Intro_Produce_Group_Click", "kFTUE_Intro_Wild_Click", "kFTUE_Trade_Button_click"})
        ftue->startStep(next, nullptr, nullptr, CCPointZero);
    ftue->finishStep("kFTUE_Intro_World_Boss_2", false);
    ftue->startStep("kFTUE_Intro_Battle_Team_2", nullptr, nullptr, CCPointZero);

    auto* data = dynamic_cast<FTUEData*>(step);
    if (!data) return;
    if (data->type == kLevelIntro) {
        // The next tag is tried until none starts: after 1020301 comes 1020302, and if that does
        // not exist the introduction is over and the levels open.
        if (!ftue->startStepByType(kLevelIntro, data->tag + 1, this, callfuncO_selector(GameMapLayer::onStepDone)))
            openLevelsAfterTutorial(step);
    } else if (data->type == kChapterEnd) {
        if (ftue->canRunStep("kFTUE_Chapter_End_2_2_Msg")) removeTutorialEffects();
        // At the chain's end the view closes, and onZoomedOut() goes on to playUnlockStep() for
        // the new dungeon. endUnlock() lifts the lock set here.
        if (!ftue->startStepByType(kChapterEnd, data->tag + 1, this, callfuncO_selector(GameMapLayer::onStepDone))) {
            closePanel();
            ftue->setLocked(true);
        }
    }
}

// The three effects are independent: one that cannot be created is left out. Their z values put
// the rain at the back, the clouds between and the fire rain in front.
void GameMapLayer::startStormEffects() {
    if (hasStormEffects()) return;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float x = win.width / 2 - 258;
    if ((m_clouds = createCloudsArmature())) {
        m_clouds->setPosition(ccp(x, win.height / 2 - 40));
        addChild(m_clouds, 10);
    }
    if ((m_rain = mapfx::createParticle("FTUEUI/effect/f_mapAn_rain_par.plist"))) {
        m_rain->setPosition(ccp(x, win.height / 2));
        addChild(m_rain, 9);
    }
    if ((m_fireRain = mapfx::createParticle("FTUEUI/effect/f_mapAn_firerain_par.plist"))) {
        m_fireRain->setPosition(ccp(x, win.height / 2 + 200));
        addChild(m_fireRain, 11);
    }
}

void GameMapLayer::removeTutorialEffects() {
    // Goes through the addresses of the members so that each is nulled itself; calling it again,
    // as closePanel() may after onStepDone(), then finds nothing to remove.
    for (CCNode** effect : {&m_clouds, &m_rain, &m_fireRain}) {
        if (!*effect) continue;
        (*effect)->removeFromParent();
        *effect = nullptr;
    }
}

// Entrance unlock

void GameMapLayer::playUnlockStep() {
    CCNode* previous = previousEntrance();
    if (!previous || !isCurrentFresh()) {
        endUnlock();
        return;
    }
    // m_current can be read here because refreshMarkers() sets m_previous only along with it.
    // Dungeon 3 has the tag 3030001.
    const bool started = FTUEManager::getInstance()->startStepByType(
        kUnlockTalk, m_current->dungeonId * 10000 + 3000001, this, callfuncO_selector(GameMapLayer::afterUnlockTalk));
    if (!started) {
        // Without a talk the walk follows at once, through the same method the talk would have
        // called.
        afterUnlockTalk(nullptr);
    } else if (m_currentMarker) {
        // During the talk the marker stands over the previous dungeon, where the walk will start.
        m_currentMarker->setPosition(mapToLayer(previous->getPosition()) + ccp(0, 40));
    }
}

void GameMapLayer::afterUnlockTalk(CCObject*) {
    if (!isCurrentFresh()) return;
    // No callback is given: the step lasts as long as the walk, and endUnlock() finishes it.
    if (FTUEManager::getInstance()->startStepByType(kUnlockWalk, m_current->dungeonId * 10000 + 4000001, nullptr,
                                                    nullptr))
        walkMarker();
    else
        endUnlock();
}

// Scrolls so that both entrances lie around the window's middle before the marker sets off. If an
// entrance or the marker is missing, endUnlock() still releases the lock taken here.
void GameMapLayer::walkMarker() {
    FTUEManager::getInstance()->setLocked(true);
    CCNode* previous = previousEntrance();
    CCNode* current = currentEntrance();
    if (!previous || !current || !m_currentMarker) {
        endUnlock();
        return;
    }
    // The midpoint is worked out in layer coordinates and turned back, since scrollToPoint()
    // expects a point on the map.
    const CCPoint middle =
        layerToMap((mapToLayer(previous->getPosition()) + mapToLayer(current->getPosition())) * 0.5f);
    m_moving = true;
    // From here until onWalkScrolled() placeMarkers() holds the marker over the previous dungeon
    // while the map moves.
    m_unlockAnimating = true;
    scrollToPoint(middle, true, this, callfunc_selector(GameMapLayer::onWalkScrolled));
}

void GameMapLayer::onWalkScrolled() {
    // Called with m_unlockAnimating still set, so the marker is put over the previous dungeon and
    // not the new one.
    placeMarkers();
    m_unlockAnimating = false;
    m_moving = false;
    CCNode* previous = previousEntrance();
    CCNode* current = currentEntrance();
    if (!previous || !current || !m_currentMarker) {
        endUnlock();
        return;
    }
    // Read again after the scroll, which has changed where both entrances lie in the layer.
    const CCPoint from = mapToLayer(previous->getPosition()) + ccp(0, 40);
    const CCPoint to = mapToLayer(current->getPosition()) + ccp(0, 40);
    m_currentMarker->setPosition(from);
    // One second of walking, the burst, then 1.3 seconds of rest: endUnlock() comes 2.3 seconds
    // after the start.
    m_currentMarker->runAction(CCSequence::create(
        CCSpawn::create(CCMoveTo::create(1.0f, to), CCRotateTo::create(1.0f, 0), nullptr),
        CCCallFunc::create(this, callfunc_selector(GameMapLayer::onWalkDone)), CCDelayTime::create(1.3f),
        CCCallFunc::create(this, callfunc_selector(GameMapLayer::endUnlock)), nullptr));
    if (m_current->dungeonId != 2 || !isCurrentFresh()) return;
    // The dragon of the second chapter flies over the newly opened way.
    CGameSceneManager* scenes = CGameSceneManager::existingInstance();
    // Each block needs one unblock: onDragonDone() does it after the flight, the branch below when
    // the picture cannot be loaded.
    if (scenes) scenes->blockTouches();
    if (m_dragon) m_dragon->removeFromParent();
    m_dragon = CCSprite::create("Boss/dragon/b_dragon_skill_3_bullet_icon.png");
    if (!m_dragon) {
        if (scenes) scenes->unblockTouches();
        return;
    }
    const CCPoint d = to - from;
    m_dragon->setPosition(from);
    m_dragon->setScale(0.2f);
    m_dragon->setOpacity(0);
    // atan2 counts counter-clockwise from the right, cocos2d-x rotation clockwise. A flight to the
    // right gives 90 + 180 = 270 degrees, one straight up 180, and one straight down 360, the
    // picture as it is drawn.
    m_dragon->setRotation(float((M_PI / 2 - std::atan2(d.y, d.x)) / M_PI * 180 + 180));
    addChild(m_dragon, 1001);
    // Starts after 2.5 seconds, just behind endUnlock(). The fades of 0.2, 0.9 and 0.4 seconds add
    // up to the 1.5 of the flight, so the dragon vanishes as it arrives; touches come back after 4
    // seconds.
    m_dragon->runAction(CCSequence::create(
        CCDelayTime::create(2.5f),
        CCSpawn::create(CCMoveTo::create(1.5f, to),
                        CCSequence::create(CCFadeTo::create(0.2f, 200), CCDelayTime::create(0.9f),
                                           CCFadeTo::create(0.4f, 0), nullptr),
                        nullptr),
        CCCallFunc::create(this, callfunc_selector(GameMapLayer::onDragonDone)), nullptr));
}

// Plays a burst where the marker has arrived; a missing effect file just leaves it out.
void GameMapLayer::onWalkDone() {
    if (!m_currentMarker) return;
    const char* plist = "FTUEUI/m_mapAn_start_par.plist";
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    if (!files->isFileExist(files->fullPathForFilename(plist))) return;
    if (CCParticleSystemQuad* burst = CCParticleSystemQuad::create(plist)) {
        // The burst removes itself when it ends, so no pointer to it is kept.
        burst->setAutoRemoveOnFinish(true);
        burst->setPosition(m_currentMarker->getParent()->convertToWorldSpace(m_currentMarker->getPosition()));
        addChild(burst, 10000);
    }
}

void GameMapLayer::onDragonDone() {
    // Done before the check of m_dragon, so touches return even if the sprite is already gone.
    if (CGameSceneManager* scenes = CGameSceneManager::existingInstance()) scenes->unblockTouches();
    if (m_dragon) {
        m_dragon->removeFromParent();
        m_dragon = nullptr;
    }
}

// Common end of the unlock, with or without a walk. It finishes the walk's step, lifts the lock
// from walkMarker() or onStepDone() and shows the arrow that setGuideArrow() added hidden.
void GameMapLayer::endUnlock() {
    if (m_current) {
        FTUEManager* ftue = FTUEManager::getInstance();
        ftue->finishStepByType(kUnlockWalk, m_current->dungeonId * 10000 + 4000001);
        ftue->setLocked(false);
        if (m_currentMarker) {
            if (CCNode* arrow = m_currentMarker->getChildByTag(kGuideArrowTag)) arrow->setVisible(true);
        }
    }
    // The hub's start-up chain runs at once, also when no dungeon is left to unlock: on entering
    // it runs before the after-battle focus of the next frame opens the fought dungeon's panel,
    // so its guides cannot close that panel again.
    if (GameMapHub* h = hub()) h->onMapReady();
}
