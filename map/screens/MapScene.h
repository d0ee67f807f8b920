#pragma once
// The map hub: the world map at the bottom, the hub's buttons and slide-up menus over it, the chat
// panel and the broadcast banner; the scene the player reaches after login and comes back to.
// Other screens send the player to a destination through the pending page, which the next enter
// opens unless a tutorial step runs.
#include <string>

#include "cocos2d.h"
#include "map/GameMapHub.h"
#include "services/HubService.h"

class CGameBroadcastFrame;
class CGameChatRoomLayer;
class CGameMsgboxLayer;
class CGameNormalButton;
class CGameServerEvent;
class ColorBGLayer;
class GameMapLayer;
class MenuItemView;

class MapScene : public cocos2d::CCScene, public GameMapHub {
public:
    // Tags of the hub's children.
    static constexpr int kWorldMapTag = 100;
    static constexpr int kChatRoomTag = 102;
    static constexpr int kBroadcastTag = 102;
    static constexpr int kSnowSpriteTag = 91;
    static constexpr int kLockOverlayTag = 1000;
    // Main and side buttons are tagged with their numbers.
    static constexpr int kStoreButton = 20;
    static constexpr int kProduceButton = 30;
    static constexpr int kSocialButton = 40;
    static constexpr int kChatButton = 50;
    static constexpr int kNoticeButton = 60;
    static constexpr int kEventButton = 70;
    static constexpr int kTaskButton = 80;
    static constexpr int kFirstPayButton = 90;
    static MapScene* scene();
    CREATE_FUNC(MapScene);
    // The hub whose enter ran last, or null; never creates one.
    static MapScene* getInstance();
    // Forgets the current hub (a battle scene entering in its place).
    static void clearInstance();
    // The player level the hub saw last; it decides when the level-up overlay is due.
    static void setLastSeenLevel(int level);
    static int getLastSeenLevel();
    // The community forum page of the Social menu (a setting of the build; empty opens nothing).
    static void setCommunityAddress(const std::string& address);

    ~MapScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The hub's pages; the dungeon page opens the dungeon's panel at a level (a level id; -1 or
    // 0 for none). An enter jumps to the hub service's pending destination.
    void jumpToPage(HubPage page, int dungeonId, int levelId);
    void openHomeBase();

    // The start-up chain, run when the world map is ready.
    void onMapReady() override;
    void showDailyPopups();
    void runMapGuides();
    void onMapFocusDone() override;

    // What the session asks of the hub.
    cocos2d::CCScene* hubScene() override { return this; }
    cocos2d::SEL_CallFunc mapGuidesSelector() const override;
    void focusAndOpenDungeon(int dungeonId) override;

    // Buttons and menus.
    void buildButtons();
    void buildMenuPanel();
    void onProduceButton(cocos2d::CCObject* sender);
    void onStoreButton(cocos2d::CCObject* sender);
    void onSocialButton(cocos2d::CCObject* sender);
    void onChatButton(cocos2d::CCObject* sender);
    void onNoticeButton(cocos2d::CCObject* sender);
    void onSideButton(cocos2d::CCObject* sender);
    void openMenu(int type);
    void closeMenu();
    void onMenuItem(cocos2d::CCObject* item);
    void onMenuBarIdle();
    void onMenuClosed();
    void onChatButtonBack();
    void placeMenuGuides();
    void placeMenuGuidesAfterStep(cocos2d::CCObject*) { placeMenuGuides(); }
    void hideHudButtons() override;
    void showHudButtons() override;
    void removePotionButton();
    void removeGuideArrows(cocos2d::CCObject* = nullptr);
    void onProfessionChosen(cocos2d::CCObject* sender);
    void onProfessionResponse(cocos2d::CCObject* reply);
    void replaceRecipeItem();

    // Notifications.
    void onBroadcastMessage(cocos2d::CCObject* payload);
    void onChatBadge(cocos2d::CCObject* payload);
    // A level-up the player has seen (LevelShown) decides when the next one is due.
    void onLevelShown(cocos2d::CCObject* payload);
    bool onServerEvent(CGameServerEvent* event);

    // The unlock level of a button or menu item, kept when it was built.
    static int unlockLevelOf(cocos2d::CCNode* node);
    // The info-bar items an open dungeon panel of a type keeps; other types leave the bar as it is.
    static void trimInfoBarForDungeonType(int type);
    // Whether the world map shows a dungeon panel.
    bool isPanelOpen() const;

    GameMapLayer* getMapLayer() const { return mapLayer; }
    CGameNormalButton* getButton(int number) const;
    cocos2d::CCArray* getLeftButtons() const { return leftButtons; }
    cocos2d::CCArray* getRightButtons() const { return rightButtons; }
    MenuItemView* getMenuBar() const { return menuBar; }
    ColorBGLayer* getMenuShade() const { return menuShade; }
    cocos2d::CCNode* getMenuPanel() const { return menuPanel; }
    CGameChatRoomLayer* getChatRoom() const { return chatRoom; }
    CGameBroadcastFrame* getBroadcastFrame() const { return broadcastFrame; }
    cocos2d::CCNode* getProfessionList() const { return professionList; }
    CGameMsgboxLayer* getMsgbox() const { return msgbox; }
    CGameNormalButton* getRecipeItemButton() const { return recipeItemButton; }
    cocos2d::CCSprite* getChatSecondIcon() const { return chatSecondIcon; }
    bool isMenuOpen() const { return menuOpen; }
    bool isMenuAnimating() const { return menuAnimating; }
    int getCurrentMenu() const { return currentMenu; }
    int getSelectedItemIndex() const { return selectedItemIndex; }
    int getChosenProfession() const { return chosenProfession; }

    bool newsAfterSignIn = false;

private:
    CGameNormalButton* makeMainButton(int number, const char* image, cocos2d::SEL_MenuHandler tap,
                                      const cocos2d::CCPoint& labelOffset, const char* badge,
                                      const cocos2d::CCPoint& badgePosition);
    CGameNormalButton* makeSideButton(int number, const char* image, cocos2d::SEL_MenuHandler tap,
                                      const char* badge, int unlockFeature);
    void lockSideButton(CGameNormalButton* button, int unlockLevel);
    void unlockSideButton(CGameNormalButton* button);
    CGameNormalButton* makeMenuItem(int menu, int number);
    void makeProduceRecipeItem(CGameNormalButton*& item, int profession);
    void onStoreItem(int number);
    void onSocialItem(int number);
    void onProduceItem(int number);
    void askProfession();
    void pushOverHub(cocos2d::CCScene* scene, float right);
    void trimInfoBarForPanel();
    bool runFirstDungeonGuide(bool scroll);
    float mainButtonY() const;
    // The main buttons move by dy, or to their row's height + dy when toHome, in 0.3 s.
    void moveMainButtons(float dy, bool toHome);
    void jumpWhenSettled(float);

    HubDestination m_deferredJump;

    CGameMsgboxLayer* msgbox = nullptr;
    CGameNormalButton* produceButton = nullptr;
    CGameNormalButton* storeButton = nullptr;
    CGameNormalButton* socialButton = nullptr;
    CGameNormalButton* chatButton = nullptr;
    CGameNormalButton* noticeButton = nullptr;
    CGameNormalButton* eventButton = nullptr;
    CGameNormalButton* taskButton = nullptr;
    CGameNormalButton* firstPayButton = nullptr;
    cocos2d::CCNode* guideArrow1 = nullptr;
    cocos2d::CCNode* guideArrow2 = nullptr;
    CGameChatRoomLayer* chatRoom = nullptr;
    CGameBroadcastFrame* broadcastFrame = nullptr;
    bool menuOpen = false;
    bool menuAnimating = false;
    int currentMenu = 0;
    int selectedItemIndex = 0;
    cocos2d::CCSprite* menuPointer = nullptr;
    cocos2d::CCSprite* menuFlash = nullptr;
    cocos2d::CCNode* menuPanel = nullptr;
    ColorBGLayer* menuShade = nullptr;
    MenuItemView* menuBar = nullptr;
    cocos2d::CCArray* leftButtons = nullptr;
    cocos2d::CCArray* rightButtons = nullptr;
    cocos2d::CCNode* professionList = nullptr;
    int chosenProfession = -1;
    CGameNormalButton* recipeItemButton = nullptr;
    GameMapLayer* mapLayer = nullptr;
    cocos2d::CCSize winSize;
    cocos2d::CCSprite* chatSecondIcon = nullptr;
};
