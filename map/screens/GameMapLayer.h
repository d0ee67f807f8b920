#pragma once
// The world map of the map hub (its child with tag 100): a strip of tiles dragged sideways, one
// entrance per dungeon, markers that point at the places to go next, the map's own tutorial
// flows and its ambient decorations. A tap on a dungeon zooms into it and opens its panel.
#include <map>

#include "cocos2d.h"

class CGameNormalButton;
class GameMapHub;
class MapDungeonArea;
class MapViewObj;
class SpriteGroup;

class GameMapLayer : public cocos2d::CCLayer {
public:
    static constexpr int kPanelTag = 101;  // the open dungeon's panel, on the hub
    static constexpr int kTouchPriority = 100;
    static constexpr float kPanelWidth = 485;
    static constexpr int kTileCount = 18;

    CREATE_FUNC(GameMapLayer);
    ~GameMapLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // The hub's dungeon-focus flag: dungeons open on request, and the after-battle focus runs,
    // only while it is set. The hub sets it for a dungeon page and when it leaves for a battle.
    static void setDungeonFocus(bool focus);
    static bool hasDungeonFocus();

    // Selects a dungeon and opens its panel without animation, with a level preselected
    // (-1 none); nothing while a tutorial step runs, while the dungeon-focus flag is clear or
    // for an id below 1.
    void openDungeon(int dungeonId, int levelId, int mode);
    // Zooms into the selected dungeon and opens the panel of its type; null when the tutorial
    // refuses or the type has no panel.
    cocos2d::CCLayer* showDungeonPanel(float dungeonScale, bool animate, int mode);
    // Zooms into the selected dungeon centred on the screen, without a panel (tutorial).
    void zoomToDungeon(float dungeonScale, bool animate);
    void closePanel();
    bool isPanelOpen() const { return m_panelOpen; }
    void scrollToPoint(const cocos2d::CCPoint& mapPoint, bool animate, cocos2d::CCObject* target,
                       cocos2d::SEL_CallFunc selector);
    void scrollToDungeon(int dungeonId, bool animate, cocos2d::CCObject* target, cocos2d::SEL_CallFunc selector);
    void focusOnLastBattle();
    cocos2d::CCNode* getCurrentLevelMarker() const;
    void refresh() {}

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    void registerWithTouchDispatcher() override;
    // A tap at a point of the layer: the dungeon under it is selected and opened.
    void handleTap(const cocos2d::CCPoint& layerPoint);

    // Markers (the current level, supply, boss, badges, PvP) kept at the screen edges.
    void refreshMarkers();
    void placeMarkers();
    void onMarkerTapped(cocos2d::CCObject* sender);
    void onMapBadge(cocos2d::CCObject* payload);
    void onLevelUp(cocos2d::CCObject* payload);
    void focusEntranceTutorial(cocos2d::CCObject* payload);
    // An entrance a tutorial introduces, and the first of them whose step can run and whose
    // dungeon the player's experience has reached (null when none); the hub's start-up chain
    // asks the same.
    struct EntranceTutorial {
        const char* step;
        int dungeonId;
    };
    static const EntranceTutorial* nextEntranceTutorial();

    // Tutorial flows.
    void afterZoom();
    void playUnlockStep();
    void onStepDone(cocos2d::CCObject* step);
    void removeTutorialEffects();
    void onTalk1Done(cocos2d::CCObject* step);
    void openLevelsAfterTutorial(cocos2d::CCObject* step);
    void afterUnlockTalk(cocos2d::CCObject* step);
    void walkMarker();
    void onWalkScrolled();
    void endUnlock();

    void startAmbientAnimations();

    // Coordinates: the map's (inside the container) against the layer's (the screen).
    cocos2d::CCPoint mapToLayer(const cocos2d::CCPoint& p) const;
    cocos2d::CCPoint layerToMap(const cocos2d::CCPoint& p) const;
    // A container position that leaves no gap at either end of the strip.
    cocos2d::CCPoint clampPosition(cocos2d::CCPoint p) const;

    int getMapId() const { return m_mapId; }
    float getMapScale() const { return m_mapScale; }
    cocos2d::CCNode* getContainer() const { return m_container; }
    SpriteGroup* getTileStrip() const { return m_tiles; }
    cocos2d::CCNodeRGBA* getAmbientLayer() const { return m_ambient; }
    cocos2d::CCNode* getEntrance(int dungeonId) const;
    cocos2d::CCArray* getHitList() const { return m_hitList; }
    cocos2d::CCArray* getMarkers() const { return m_markers; }
    CGameNormalButton* getSupplyMarker() const { return m_supplyMarker; }
    CGameNormalButton* getBossMarker() const { return m_bossMarker; }
    // The selected dungeon's id (0 none) and object.
    int getSelectedDungeon() const;
    MapDungeonArea* getSelectedArea() const { return m_selected; }
    // The level row the last opened levels panel was asked to select (-1 none).
    int getSelectedLevelIndex() const { return m_levelIndex; }
    MapDungeonArea* getCurrentDungeon() const { return m_current; }
    MapDungeonArea* getPreviousDungeon() const { return m_previous; }
    cocos2d::CCNode* getDescPanel() const { return m_descPanel; }
    cocos2d::CCSprite* getCloseUp() const { return m_closeUp; }
    bool isTouchLocked() const { return m_touchLocked; }
    bool isInertiaRunning() const { return m_inertia; }
    bool isMoving() const { return m_moving; }
    float getFlingSpeed() const { return m_flingSpeed; }
    float getDeceleration() const { return m_deceleration; }
    bool hasStormEffects() const { return m_clouds || m_rain || m_fireRain; }
    // The 1-based position of the first level of a normal dungeon not yet won; 0 when none.
    static int firstUnfinishedLevel(MapDungeonArea* dungeon);
    bool isCurrentFresh() const;

private:
    void loadMap(int mapId);
    void buildEntrances();
    cocos2d::CCNode* makeEntrance(MapDungeonArea* dungeon);
    void zoomInto(float dungeonScale, const cocos2d::CCPoint& target, const cocos2d::CCPoint& dungeonScreenPoint,
                  bool animate);
    void showCloseUp(MapDungeonArea* dungeon, float dungeonScale);
    void lowerEntrance(MapDungeonArea* dungeon, float dungeonScale, bool animate);
    void hideMarkersForPanel();
    void showLockedNotice();
    GameMapHub* hub();
    void showInfoBarFor(MapDungeonArea* dungeon);
    void onZoomedOut();
    // Takes the close-up off the map, and its picture out of the texture cache where nothing
    // else shows it: a close-up is larger than the screen, and the next dungeon has its own.
    void dropCloseUp();
    void forgetCloseUpPicture(float);
    void onScrollDone();
    void onMarkerMoved();
    void onWalkDone();
    void onDragonDone();
    void onEntranceFocused();
    void startBattle3Talk();
    void startBattle2Talk();
    void onLevelsTalkDone(cocos2d::CCObject* step);
    void startLevelClickSteps();
    void unlockTouches() { m_touchLocked = false; }
    void removeDarkening();
    void startStormEffects();
    void setGuideArrow(CGameNormalButton* marker);
    CGameNormalButton* makeMarker(const char* image, bool selectedImage);
    void placeMarker(cocos2d::CCNode* marker, const cocos2d::CCPoint& entrance, float rightLimit);
    cocos2d::CCNode* markerEntrance(cocos2d::CCNode* marker) const;
    cocos2d::CCNode* currentEntrance() const;
    cocos2d::CCNode* previousEntrance() const;
    void removeMarker(cocos2d::CCNode* marker);
    MapViewObj* hitTest(const cocos2d::CCPoint& layerPoint) const;

    int m_mapId = -1;
    float m_mapScale = 1;
    cocos2d::CCNode* m_container = nullptr;
    SpriteGroup* m_tiles = nullptr;
    cocos2d::CCNodeRGBA* m_ambient = nullptr;
    MapDungeonArea* m_selected = nullptr;  // registry objects live for the run
    int m_levelIndex = -1;
    cocos2d::CCNode* m_descPanel = nullptr;
    cocos2d::CCSprite* m_closeUp = nullptr;
    cocos2d::CCTexture2D* m_closeUpPicture = nullptr;  // the last close-up's, for a frame
    cocos2d::CCPoint m_savedPosition;
    bool m_panelOpen = false;
    bool m_touchLocked = false;
    bool m_inertia = false;
    bool m_moving = false;
    bool m_pendingFocus = false;
    bool m_unlockAnimating = false;
    float m_flingSpeed = 0;
    float m_deceleration = 0;
    long long m_lastMoveTime = 0;
    float m_lastDelta = 0;
    cocos2d::CCPoint m_touchStart;
    cocos2d::CCObject* m_scrollTarget = nullptr;
    cocos2d::SEL_CallFunc m_scrollSelector = nullptr;
    cocos2d::CCArray* m_hitList = nullptr;  // retained MapViewObj, in load order

    MapDungeonArea* m_current = nullptr;
    MapDungeonArea* m_previous = nullptr;
    MapDungeonArea* m_wild = nullptr;
    MapDungeonArea* m_boss = nullptr;
    CGameNormalButton* m_currentMarker = nullptr;
    CGameNormalButton* m_supplyMarker = nullptr;
    CGameNormalButton* m_bossMarker = nullptr;
    cocos2d::CCArray* m_markers = nullptr;  // retained
    cocos2d::CCLayerColor* m_darkening = nullptr;
    cocos2d::CCNode* m_clouds = nullptr;
    cocos2d::CCNode* m_rain = nullptr;
    cocos2d::CCNode* m_fireRain = nullptr;
    cocos2d::CCSprite* m_dragon = nullptr;
};
