// Opening a dungeon: the zoom into its close-up, its panel and description, and the way back.
#include "BossDungeonLevelLayer.h"
#include "DungeonLevelsLayer.h"
#include "GameMapLayer.h"
#include "WildeDungeonLevelLayer.h"
#include "gamedata/text/TranslationDirector.h"
#include "map/GameMapHub.h"
#include "map/model/MapDungeonArea.h"
#include "map/model/MapDungeonRegistry.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "session/CGameSceneManager.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/SpriteGroup.h"

// Takes the map from its plain view into one dungeon's close-up and back again. openDungeon()
// selects a dungeon by id and leads to showDungeonPanel(), which adds a panel on the right and a
// description below; zoomToDungeon() makes the same zoom with neither. Both go through zoomInto(),
// which saves the map's position, sets m_panelOpen and hands over to afterZoom(). closePanel()
// plays the way back and onZoomedOut() clears up at its end. m_selected has to be set before a
// zoom, and m_panelOpen keeps a second zoom from overwriting the saved position.
USING_NS_CC;

namespace {

constexpr float kZoomTime = 0.5f;
constexpr float kDescHeight = 280;
// Clearing level 84 itself is enough for dungeon 8 to change to its second picture; at 83 the
// first one still shows.
constexpr int kSecondLookLevel = 84;

// Null while no scene manager exists, so callers test the result before using it.
CGamePlayerInfoLayer* infoBar() {
    CGameSceneManager* scenes = CGameSceneManager::existingInstance();
    return scenes ? scenes->getPlayerInfoLayer() : nullptr;
}

// A step the map's tap list runs that only a dungeon of its own may answer.
struct TutorialEntrance {
    const char* step;
    int dungeonId;  // 0: any wild dungeon
    bool lock;
    // Started right after the step is finished; null where nothing follows.
    const char* next;
};
constexpr TutorialEntrance kTutorialEntrances[] = {
    {"kFTUE_Intro_Wild_Icon_Click", 0, true, nullptr},
    {"kFTUE_PVP_1_Click", 19, false, nullptr},
    {"kFTUE_Trigger_PVP_1", 7, false, nullptr},
    {"kFTUE_Intro_Mijing_Icon_Click", 16, false, "kFTUE_Intro_Finish_Recipe_Rune_Click"},
    {"kFTUE_Intro_World_Boss_1", 9, false, nullptr},
};

// The leading 6 is the number of step names behind it, so the two change together.
// onMarkerTapped() asks with the same list, and a step added to one belongs in the other.
bool tapListAllowed() {
    return FTUEManager::isActionAllowed(6, "kFTUE_Go_Chapter_1_Battle_3_Click", "kFTUE_Intro_Wild_Icon_Click",
                                        "kFTUE_PVP_1_Click", "kFTUE_Intro_Mijing_Icon_Click", "kFTUE_Trigger_PVP_1",
                                        "kFTUE_Intro_World_Boss_1");
}

}  // namespace

// Returns 0 when nothing is selected, which cannot be mistaken for a dungeon that openDungeon()
// accepts, since it refuses ids below 1.
int GameMapLayer::getSelectedDungeon() const {
    return m_selected ? m_selected->dungeonId : 0;
}

// Null when the layer has no parent or the parent is not a hub; callers skip the HUB work then.
GameMapHub* GameMapLayer::hub() {
    return dynamic_cast<GameMapHub*>(getParent());
}

void GameMapLayer::showLockedNotice() {
    if (CGameSceneManager* scenes = CGameSceneManager::existingInstance())
        scenes->showFloatNotice(TranslationDirector::getText("MapScene.Level.Lock.title"), FloatNotice::Locked);
}

// Opens a dungeon without animation, with the given level selected if it has a levels panel. The
// scroll comes first because showDungeonPanel() takes the dungeon's place on the screen from the
// map's position at that moment.
void GameMapLayer::openDungeon(int dungeonId, int levelId, int mode) {
    if (FTUEManager::getInstance()->isRunning() || !hasDungeonFocus() || dungeonId < 1) return;
    MapDungeonArea* dungeon = MapDungeonRegistry::getInstance()->findDungeon(dungeonId);
    if (!dungeon) return;
    m_selected = dungeon;
    CCNode* entrance = getEntrance(dungeonId);
    scrollToPoint(entrance ? entrance->getPosition() : dungeon->position, false, nullptr, nullptr);
    CCLayer* panel = showDungeonPanel(dungeon->scale, false, mode);
    // Stays -1 unless a type 1 dungeon really got its levels panel. The cast below also covers a
    // null panel, for instance when a tutorial step refused this dungeon.
    m_levelIndex = -1;
    if (dungeon->type == 1) {
        if (auto* levels = dynamic_cast<DungeonLevelsLayer*>(panel)) {
            levels->setSelectedIndex(dungeon->indexOfLevel(levelId));
            m_levelIndex = levels->getSelectedIndex();
        }
    }
    m_pendingFocus = false;
}

void GameMapLayer::hideMarkersForPanel() {
    if (m_currentMarker) m_currentMarker->setVisible(false);
    if (m_supplyMarker) m_supplyMarker->setVisible(false);
    CCObject* o = nullptr;
    CCARRAY_FOREACH(m_markers, o) static_cast<CCNode*>(o)->setVisible(false);
}

// Refusals come before the first change, so a null result from them leaves the map as it was. Null
// can also follow a completed zoom, when the dungeon's type has no panel (type 7, for one), so
// callers cannot read it as "nothing opened".
CCLayer* GameMapLayer::showDungeonPanel(float dungeonScale, bool animate, int mode) {
    MapDungeonArea* dungeon = m_selected;
    // A second panel over an open one would lose the map's way back.
    if (!dungeon || m_panelOpen || !tapListAllowed()) return nullptr;
    FTUEManager* ftue = FTUEManager::getInstance();
    // The first table row whose step is current decides. If the tapped dungeon is not the one it
    // asks for, nothing opens; otherwise the step is finished, its successor started and the
    // opening goes on.
    for (const TutorialEntrance& t : kTutorialEntrances) {
        if (!ftue->isCurrentStep(t.step)) continue;
        const bool fits = t.dungeonId == 0 ? dungeon->type == 2 : dungeon->dungeonId == t.dungeonId;
        if (!fits) return nullptr;
        ftue->finishStep(t.step, t.lock);
        if (t.next) ftue->startStep(t.next, nullptr, nullptr, CCPointZero);
        break;
    }
    hideMarkersForPanel();

    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // Middle of the strip left of the panel: a 1000 point window with a 400 point panel would give
    // x = 300.
    const CCPoint free((win.width - kPanelWidth) / 2, win.height / 2);
    // Without animation afterZoom() has already run when this returns, which is before the panel
    // below exists. With animation it runs half a second later and finds the panel in place.
    zoomInto(dungeonScale, free, mapToLayer(dungeon->position), animate);

    CCLayer* panel = nullptr;
    switch (dungeon->type) {
        case 1:
            panel = DungeonLevelsLayer::create(dungeon, mode);
            break;
        case 2:
            panel = WildeDungeonLevelLayer::create(dungeon, mode);
            break;
        case 3:
            panel = Services::mapViews().pvpPanel(dungeon);
            break;
        case 4:
            panel = DungeonLevelsLayer::create(dungeon, 0);
            break;
        case 5:
            panel = BossDungeonLevelLayer::create(dungeon, mode);
            break;
        default:
            break;
    }
    if (panel && getParent()) getParent()->addChild(panel, 0, kPanelTag);

    lowerEntrance(dungeon, dungeonScale, animate);

    // 80 points narrower than the free strip: with free.x = 300 the width is 520. It starts one
    // full height below the window's bottom edge, and closePanel() slides it back by the same
    // kDescHeight.
    m_descPanel = Services::mapViews().dungeonDescPanel(dungeon, CCSize(2 * free.x - 80, kDescHeight));
    if (m_descPanel) {
        m_descPanel->setPosition(ccp(free.x, -kDescHeight));
        addChild(m_descPanel, 300);
        if (animate)
            m_descPanel->runAction(CCMoveTo::create(kZoomTime, ccp(free.x, 0)));
        else
            m_descPanel->setPosition(ccp(free.x, 0));
    }

    if (GameMapHub* h = hub()) h->hideHudButtons();
    showInfoBarFor(dungeon);
    return panel;
}

// Chooses which items of the info bar stay visible beside the panel. The number after each array
// is its length and must follow when an item is added.
void GameMapLayer::showInfoBarFor(MapDungeonArea* dungeon) {
    CGamePlayerInfoLayer* bar = infoBar();
    if (!bar) return;
    const float width = CCDirector::sharedDirector()->getWinSize().width;
    using Bar = CGamePlayerInfoLayer;
    switch (dungeon->type) {
        case 2: {
            const int items[] = {Bar::kEnergy};
            bar->showOnlyItems(items, 1, 2, 0, 560);
            bar->setItemPositionX(Bar::kCoins, width - 500);
            break;
        }
        // Here the id counts, not the type: dungeon 7 keeps its gems on show, while others of
        // types 3 and 7 clear the bar.
        case 3:
        case 7:
            if (dungeon->dungeonId == 7) {
                const int items[] = {Bar::kGems};
                bar->showOnlyItems(items, 1, 1, 0, 560);
            } else {
                bar->slideItemsOut();
            }
            break;
        case 4: {
            const int items[] = {Bar::kSupply, Bar::kEnergy};
            bar->showOnlyItems(items, 2, 2, 0, 560);
            break;
        }
        case 5: {
            const int items[] = {Bar::kBoss};
            bar->showOnlyItems(items, 1, 2, 0, 560);
            bar->setItemPositionX(Bar::kCoins, width - 500);
            break;
        }
        default: {
            const int items[] = {Bar::kEnergy, Bar::kCorps};
            bar->showOnlyItems(items, 2, 2, 0, 560);
            break;
        }
    }
}

// Zooms to the middle of the window without a panel, as onEnter() needs it for the talks that
// afterZoom() starts. m_panelOpen is set all the same, so closePanel() also ends this view;
// openLevelsAfterTutorial() may add the levels panel later.
void GameMapLayer::zoomToDungeon(float dungeonScale, bool animate) {
    MapDungeonArea* dungeon = m_selected;
    if (!dungeon || m_panelOpen) return;
    if (FTUEManager::getInstance()->isCurrentStep("kFTUE_Intro_Wild_Icon_Click") && dungeon->dungeonId != 19) return;
    hideMarkersForPanel();
    if (GameMapHub* h = hub()) h->hideHudButtons();
    if (CGamePlayerInfoLayer* bar = infoBar()) bar->hideItemsImmediately();
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    zoomInto(dungeonScale, ccp(win.width / 2, win.height / 2), mapToLayer(dungeon->position), animate);
    lowerEntrance(dungeon, dungeonScale, animate);
}

// The open dungeon's name plate moves down out of the close-up's way.
void GameMapLayer::lowerEntrance(MapDungeonArea* dungeon, float dungeonScale, bool animate) {
    CCNode* entrance = getEntrance(dungeon->dungeonId);
    if (!entrance) return;
    // The drop is in map units, so dividing by the zoom keeps it equal on the screen: at zoom 1.5
    // it is 120 units, which the zoom enlarges to 180 again.
    const CCPoint to(dungeon->position.x, dungeon->position.y - 180 / dungeonScale);
    if (animate)
        entrance->runAction(CCMoveTo::create(kZoomTime, to));
    else
        entrance->setPosition(to);
}

// Moves the dungeon to target while scaling the map around it. The scaling keeps the dungeon fixed
// because the container's anchor is first put on that point. Touches stay locked until afterZoom()
// releases them.
void GameMapLayer::zoomInto(float dungeonScale, const CCPoint& target, const CCPoint& dungeonScreenPoint,
                            bool animate) {
    // A fade left over from closePanel() would otherwise work against this one.
    m_ambient->stopAllActions();
    m_ambient->runAction(CCSequence::create(CCFadeTo::create(0.1f, 0), CCHide::create(), nullptr));
    m_panelOpen = true;
    m_touchLocked = true;
    m_inertia = false;
    // Must be read before the anchor and position change below; closePanel() returns to exactly
    // this point.
    m_savedPosition = m_container->getPosition();

    const CCSize size = m_container->getContentSize();
    // Turns the dungeon's distance from the map's corner into a fraction of the scaled map. With
    // the map at x = -200, the dungeon at 300, scale 0.5 and width 2000 the anchor is 500 / 1000 =
    // 0.5. Anchor and position then change together, so nothing moves on the screen. This counts
    // on the anchor being (0, 0) beforehand.
    const CCPoint offset = dungeonScreenPoint - m_savedPosition;
    const CCPoint anchor(size.width > 0 ? offset.x / (m_mapScale * size.width) : 0,
                         size.height > 0 ? offset.y / (m_mapScale * size.height) : 0);
    showCloseUp(m_selected, dungeonScale);
    m_container->setAnchorPoint(anchor);
    m_container->setPosition(dungeonScreenPoint);

    CCNode* entrance = m_selected ? getEntrance(m_selected->dungeonId) : nullptr;
    if (animate) {
        m_container->runAction(CCSequence::create(CCMoveTo::create(kZoomTime, target),
                                                  CCCallFunc::create(this, callfunc_selector(GameMapLayer::afterZoom)),
                                                  nullptr));
        m_container->runAction(CCScaleBy::create(kZoomTime, dungeonScale));
        // The entrance is scaled along with the map, so at zoom 3 its factor of 0.5 leaves it 1.5
        // times its former size.
        if (entrance) entrance->runAction(CCScaleBy::create(kZoomTime, 1.5f / dungeonScale));
    } else {
        if (entrance) entrance->setScale(entrance->getScale() * 1.5f / dungeonScale);
        m_container->setPosition(target);
        m_container->setScale(m_container->getScale() * dungeonScale);
        afterZoom();
    }
}

void GameMapLayer::showCloseUp(MapDungeonArea* dungeon, float dungeonScale) {
    if (!dungeon) return;
    const bool second =
        dungeon->dungeonId == 8 && CGamePlayerInfoManager::getInstance()->getMaxClearedLevelId() >= kSecondLookLevel;
    CCString* path = CCString::createWithFormat(second ? "Map/Map%d/map_big_%d_2.jpg" : "Map/Map%d/map_big_%d.jpg",
                                                m_mapId, dungeon->dungeonId);
    // Has to come before the assignment, or the earlier sprite would stay on the map with no
    // pointer to it.
    dropCloseUp();
    m_closeUp = CCSprite::create(path->getCString());
    if (!m_closeUp) return;
    const CCSize size = m_closeUp->getContentSize();
    m_closeUp->setPosition(dungeon->position);
    // closeUpAnchor is a point in the picture, and this lays it on the dungeon's position: 300 in
    // a picture 1200 wide gives 0.25. An empty picture falls back to its middle.
    m_closeUp->setAnchorPoint(ccp(size.width > 0 ? dungeon->closeUpAnchor.x / size.width : 0.5f,
                                  size.height > 0 ? dungeon->closeUpAnchor.y / size.height : 0.5f));
    // Dividing by the zoom cancels the container's enlargement, so the picture's final size does
    // not depend on dungeonScale.
    m_closeUp->setScale(m_mapScale / dungeonScale);
    m_container->addChild(m_closeUp, 100);
    if (CCNode* effects = Services::mapViews().closeUpEffects(dungeon->dungeonId)) m_closeUp->addChild(effects);
    m_closeUp->setOpacity(0);
    m_closeUp->runAction(CCFadeIn::create(kZoomTime));
}

// Starts the way back; onZoomedOut() finishes it when the map has arrived. The info frame goes
// even when no panel is open, the rest waits for an open one and for the tutorial's consent.
void GameMapLayer::closePanel() {
    CGamePlayerInfoLayer* bar = infoBar();
    if (bar) bar->removeInfoFrame();
    if (!m_panelOpen || !FTUEManager::isActionAllowed(1, "kFTUEMAX")) return;

    removeTutorialEffects();
    // Stopped first, since a hide still pending from zoomInto() would undo setVisible(true).
    m_ambient->stopAllActions();
    m_ambient->setVisible(true);
    m_ambient->runAction(CCFadeTo::create(0.1f, 255));
    if (GameMapHub* h = hub()) h->showHudButtons();
    if (bar) bar->showAll();

    if (CCNode* panel = getParent() ? getParent()->getChildByTag(kPanelTag) : nullptr) {
        panel->runAction(CCSequence::create(CCMoveBy::create(kZoomTime, ccp(kPanelWidth, 0)), CCRemoveSelf::create(),
                                            nullptr));
    }
    if (m_currentMarker) m_currentMarker->setVisible(true);
    if (m_supplyMarker) m_supplyMarker->setVisible(true);

    if (m_selected) {
        if (CCNode* entrance = getEntrance(m_selected->dungeonId)) {
            entrance->runAction(CCScaleTo::create(kZoomTime, 1));
            entrance->runAction(CCMoveTo::create(kZoomTime, m_selected->position + ccp(0, -30)));
        }
    }
    // Cleared only now because the entrance above still needed it. m_panelOpen has to be false
    // before onZoomedOut() calls refreshMarkers(), which keeps markers hidden while it is set.
    m_selected = nullptr;
    m_panelOpen = false;
    m_touchLocked = true;

    // Back to anchor (0, 0) without a visible jump.
    const CCSize size = m_container->getContentSize();
    const CCPoint anchor = m_container->getAnchorPoint();
    const float scale = m_container->getScale();
    m_container->setAnchorPoint(CCPointZero);
    // Moves the position by what the anchor change shifts: at x = 300 with anchor 0.5, width 2000
    // and scale 1 it becomes -700, and the map stays where it was.
    m_container->setPosition(m_container->getPosition() - ccp(anchor.x * size.width, anchor.y * size.height) * scale);
    if (m_closeUp) m_closeUp->runAction(CCFadeOut::create(kZoomTime));
    m_container->runAction(CCSequence::create(
        CCSpawn::create(CCMoveTo::create(kZoomTime, m_savedPosition), CCScaleTo::create(kZoomTime, m_mapScale), nullptr),
        CCCallFunc::create(this, callfunc_selector(GameMapLayer::onZoomedOut)), nullptr));
    if (m_descPanel) m_descPanel->runAction(CCMoveBy::create(kZoomTime, ccp(0, -kDescHeight)));
}

// Removes the close-up sprite and puts its texture up for release from the cache, so that large
// pictures do not pile up there.
void GameMapLayer::dropCloseUp() {
    if (!m_closeUp) return;
    forgetCloseUpPicture(0);  // an earlier close-up's, still waiting
    // Retained before the sprite goes, as the sprite's own hold on it may end with the removal.
    m_closeUpPicture = m_closeUp->getTexture();
    CC_SAFE_RETAIN(m_closeUpPicture);
    m_closeUp->removeFromParent();
    m_closeUp = nullptr;
    // The sprite may outlive this frame (an action of it still being stepped): its picture is
    // looked at on the next.
    scheduleOnce(schedule_selector(GameMapLayer::forgetCloseUpPicture), 0);
}

void GameMapLayer::forgetCloseUpPicture(float) {
    CCTexture2D* picture = m_closeUpPicture;
    if (!picture) return;
    // Cleared before the release, so a second call, direct or scheduled, finds nothing and cannot
    // release the texture twice.
    m_closeUpPicture = nullptr;
    // Held by the cache and here alone: nothing on the screen shows it.
    if (picture->retainCount() == 2) CCTextureCache::sharedTextureCache()->removeTexture(picture);
    picture->release();
}

void GameMapLayer::onZoomedOut() {
    // First, because playUnlockStep() below works with the m_current and m_previous chosen here; a
    // dungeon may have been completed since the last refresh.
    refreshMarkers();
    CCObject* o = nullptr;
    CCARRAY_FOREACH(m_markers, o) static_cast<CCNode*>(o)->setVisible(true);
    m_touchLocked = false;
    dropCloseUp();
    if (m_descPanel) {
        m_descPanel->removeFromParent();
        m_descPanel = nullptr;
    }
    playUnlockStep();
}
