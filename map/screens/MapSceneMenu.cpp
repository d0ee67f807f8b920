// The hub's slide-up menus: the panel that rises with the map and the main buttons, the item bar
// of the open menu, each item's lock, badge, tutorial hook and destination, and the recipe
// profession question of the fourth Produce item.
#include <string>
#include <vector>

#include "GameMapLayer.h"
#include "MapScene.h"
#include "economy/AuctionScene.h"
#include "economy/CasinoScene.h"
#include "economy/ShopScene.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/DepotScene.h"
#include "home/HomeData.h"
#include "home/ProfessionalListLayer.h"
#include "map/MenuItemView.h"
#include "net/CGameSceneHttpManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"
#include "session/CGameSettingDataManager.h"
#include "player/FTUEManager.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"
#include "social/CGameBroadcastFrame.h"
#include "social/CGameFriendDataManger.h"
#include "social/CGameRankListLayer.h"
#include "social/CGameWebNoticeLayer.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameNotificationNode.h"
#include "ui/ColorBGLayer.h"

// Builds the menu panel below the screen edge and runs the cycle of opening, switching and closing
// a menu. A main button's tap passes a tutorial check and reaches openMenu, which lifts the scene
// on the first opening and fills the bar from kMenus; a tap on an item goes through onMenuItem,
// which checks the level and hands over to the handler of that menu. menuOpen, currentMenu and
// menuAnimating hold the state between taps. The moves are relative, so closeMenu must take back
// exactly what openMenu added, once for each opening. The profession question runs from
// askProfession through the server's reply to a swapped item and the home base.
USING_NS_CC;

namespace {

constexpr int kItemPriority = -100;
constexpr float kMenuRise = 189;
// The panel's top edge starts at -11 and ends at 191, and the pointer's foot goes from -13 to 189,
// which is just how far kMenuRise lifts the map.
constexpr float kPanelRise = 202;
constexpr float kSideTravel = 300;
constexpr float kMove = 0.3f;
// This mark and the next are special values of the unlock level itself, so they matter only while
// the player's level is below them.
constexpr int kFreeLock = 60;        // an item that opens later shows no mark
constexpr int kMaintenanceLock = 999;  // an item closed for maintenance
constexpr int kMenuPanelZ = 800;
constexpr int kRankListZ = 950;
constexpr int kProfessionBoxZ = 999;
// The list must lie above its message box at 999, and both above the rank list and the menu panel.
constexpr int kProfessionListZ = 1000;

// The items of one menu, in number order.
struct MenuTable {
    // The same number as the main button that opens the menu, so getButton accepts it too.
    int menu;
    std::vector<int> items;
    const char* image;
    const char* label;
    CCSize box;
    CCPoint offset;
    // Added to the item number to get the feature whose unlock level applies: Store item 3 is
    // feature 303, Social item 2 is 202 and Produce item 4 is simply 4.
    int featureBase;
};
const MenuTable kMenus[] = {
    {MapScene::kStoreButton, {1, 2, 3, 4, 5, 6}, "Map/m_button_Store_%d.png", "MapScene.MenuItem.Store%d",
     CCSizeMake(60, 80), ccp(0, -80), 300},
    {MapScene::kProduceButton, {1, 2, 3, 4, 5}, "Map/m_button_Produce_%d.png", "MapScene.MenuItem.Produce%d",
     CCSizeMake(20, 30), ccp(-10, -80), 0},
    {MapScene::kSocialButton, {1, 2, 3, 4, 5}, "Map/m_button_Social_%d.png", "MapScene.MenuItem.Social%d",
     CCSizeMake(20, 30), ccp(0, -80), 200},
};

// The result points into the constant table, so it stays valid; an unknown menu gives null.
const MenuTable* menuTable(int menu) {
    for (const MenuTable& table : kMenus)
        if (table.menu == menu) return &table;
    return nullptr;
}

// Badges of unlocked items.
struct ItemBadge {
    int menu;
    // Counted from 1, like the numbers in MenuTable.
    int item;
    const char* key;
    CCPoint position;
};
const ItemBadge kItemBadges[] = {
    {MapScene::kStoreButton, 2, MSG_NOTIFICATION_SHOP, ccp(38, 26)},
    {MapScene::kStoreButton, 3, NOTIFY_AUCTION, ccp(38, 26)},
    {MapScene::kStoreButton, 6, MSG_NOTIFICATION_GACHA, ccp(38, 26)},
    {MapScene::kSocialButton, 2, NOTIFY_FRIEND, ccp(36, 22)},
    {MapScene::kSocialButton, 3, NOTIFY_CORPS_INVITE, ccp(36, 30)},
};

// Tutorial pointers on the shown items of the bar.
struct ItemGuide {
    const char* step;
    // Counted from 0 along the bar, unlike the item numbers: the gacha step's 5 is Store item 6.
    int index;
};
constexpr ItemGuide kItemGuides[] = {
    {"kFTUE_Gacha_Button_click", 5},      {"kFTUE_Intro_Auction_Button_Click", 2},
    {"kFTUE_Intro_Group_Click", 0},       {"kFTUE_Intro_Group2_Click", 0},
    {"kFTUE_Intro_Training_Click", 1},    {"kFTUE_heroroad_3", 4},
    {"kFTUE_Intro_Rune_Button_Click", 2}, {"kFTUE_Intro_Recipe_Button_Click", 3},
    {"kFTUE_Intro_Battle_Team_3", 2},
};

// The Produce item each pointer step of the Produce menu wants tapped.
struct ProduceStep {
    const char* step;
    // Counted from 1: the rune step has 3 here and index 2 in kItemGuides. If an item moves, both
    // tables have to change.
    int item;
};
constexpr ProduceStep kProduceSteps[] = {
    {"kFTUE_Intro_Group_Click", 1},      {"kFTUE_Intro_Group2_Click", 1},
    {"kFTUE_Intro_Training_Click", 2},   {"kFTUE_Intro_Rune_Button_Click", 3},
    {"kFTUE_Intro_Recipe_Button_Click", 4}, {"kFTUE_heroroad_3", 5},
};

// The item's caption box, unless the caption is wider: a box narrower than a word would break the
// word letter by letter.
CCSize captionBox(const char* caption, const CCSize& box) {
    // Measures the caption on one free line with the same font and size 25 that the items'
    // setLabel calls use; another size would make the comparison wrong.
    CCLabelTTF* probe = CCLabelTTF::create(caption, TranslationDirector::getText("title.font"), 25);
    if (!probe) return box;
    CCSize size = probe->getContentSize();
    // For a box of 60 by 80, a caption of 50 by 30 keeps the box, while one of 75 by 30 gets
    // CCSizeZero.
    return size.width > box.width || size.height > box.height ? CCSizeZero : box;
}

std::string& communityAddress() {
    // One string for the whole program, created on first use. While it is empty, Social item 4
    // opens nothing.
    static std::string address;
    return address;
}

}  // namespace

void MapScene::setCommunityAddress(const std::string& address) {
    communityAddress() = address;
}

void MapScene::buildMenuPanel() {
    // The shade lies at 798, under the flash at 799 and the panel at 800, and is visible only
    // between openMenu and closeMenu.
    menuShade = ColorBGLayer::create(winSize, ccc4(0, 0, 0, 128), -2);
    if (menuShade) {
        menuShade->setVisible(false);
        // Shown under an open menu, it takes every tap the menu's items and buttons leave and
        // closes the menu, so that no tap reaches the map beneath.
        menuShade->setTouchEnabled(true);
        menuShade->setTouchEndCallback(this, callfunc_selector(MapScene::closeMenu));
        addChild(menuShade, 798);
    }
    menuPanel = CCNode::create();
    if (CCSprite* background = CCSprite::create("Map/m_bg_ContentBG.jpg")) {
        CCSize size = background->getContentSize();
        menuPanel->setContentSize(size);
        background->setAnchorPoint(CCPointZero);
        // Stretches the picture across the screen but keeps its height: a width of 480 on a 960
        // screen gives a scale of 2. The test avoids dividing by zero.
        if (size.width > 0) background->setScaleX(winSize.width / size.width);
        menuPanel->addChild(background);
    }
    menuPanel->setAnchorPoint(CCPointZero);
    // Places the top edge 11 points below the screen whatever the picture's height, so kPanelRise
    // brings it to the same line for any picture.
    menuPanel->setPosition(ccp(0, -(menuPanel->getContentSize().height + 11)));
    addChild(menuPanel, kMenuPanelZ);
    menuBar = MenuItemView::create(CCSizeMake(118, 134));
    if (menuBar) {
        menuBar->setPosition(ccp(0, 15));
        // This callback clears menuAnimating after a switch; without it openMenu would go on
        // refusing other menus until closeMenu.
        menuBar->setDoneCallback(this, callfunc_selector(MapScene::onMenuBarIdle));
        menuPanel->addChild(menuBar, 801);
    }
    menuPointer = CCSprite::create("Map/m_bg_Trangle.png");
    if (menuPointer) {
        menuPointer->setAnchorPoint(ccp(0.5f, 0));
        menuPointer->setPosition(ccp(winSize.width / 2, -13));
        addChild(menuPointer, kMenuPanelZ);
    }
    menuFlash = CCSprite::create("Map/m_bg_flash.png");
    if (menuFlash) {
        menuFlash->setAnchorPoint(ccp(0.5f, 0));
        menuFlash->setVisible(false);
        addChild(menuFlash, 799);
    }
}

void MapScene::onProduceButton(CCObject*) {
    // These steps and those of the other two main buttons appear again in openMenu's own check, so
    // a new opening step has to be added in both places.
    if (FTUEManager::isActionAllowed(6, "kFTUE_Intro_Produce_Group2_Click", "kFTUE_heroroad_2",
                                     "kFTUE_Intro_Produce_Group_Click", "kFTUE_Intro_Produce_Training_Click",
                                     "kFTUE_Intro_Produce_Rune_Click", "kFTUE_Intro_Produce_Recipe_Click"))
        openMenu(kProduceButton);
}

void MapScene::onStoreButton(CCObject*) {
    if (FTUEManager::isActionAllowed(2, "kFTUE_Trade_Button_click", "kFTUE_Intro_Trade_Auction_Click"))
        openMenu(kStoreButton);
}

void MapScene::onSocialButton(CCObject*) {
    if (FTUEManager::isActionAllowed(1, "kFTUE_Intro_Battle_Team_2")) openMenu(kSocialButton);
}

// Builds one item of the bar with its picture, caption, lock or badge. Gives null for an unknown
// menu or when the button cannot be created.
CGameNormalButton* MapScene::makeMenuItem(int menu, int number) {
    const MenuTable* table = menuTable(menu);
    if (!table) return nullptr;
    CGameNormalButton* item = nullptr;
    int unlockLevel = HomeData::getMachineUnlockLevel(table->featureBase + number);
    int level = CGamePlayerInfoManager::getInstance()->getLevel();
    int profession = HomeData::getInstance()->getProfessionType();
    bool recipes = menu == kProduceButton && number == 4;
    // The fourth Produce item has a picture for each profession, used once the item is unlocked
    // and a profession is chosen. Until then it is built like any other item.
    if (recipes && level >= unlockLevel && profession != 0) {
        makeProduceRecipeItem(item, profession);
    } else {
        CCString* image = CCString::create(checkedFormat(table->image, "", {number}));
        item = CGameNormalButton::create(image->getCString(), nullptr, menu_selector(MapScene::onMenuItem), this,
                                         kItemPriority, true);
        if (!item) return nullptr;
        CCString* label = CCString::create(checkedFormat(table->label, "", {number}));
        const char* caption = TranslationDirector::getText(label->getCString());
        item->setLabel(caption, TranslationDirector::getText("title.font"), 25,
                       captionBox(caption, table->box), table->offset);
        // Remembers the general version, so that replaceRecipeItem can swap it after the
        // profession is chosen.
        if (recipes) recipeItemButton = item;
    }
    if (!item) return nullptr;
    item->setAnchorPoint(ccp(0.5f, 0.5f));
    // Here the tag is the item number and the index is the menu, unlike the main buttons, where
    // both hold the button number. onMenuItem relies on this split.
    item->setTag(number);
    item->setButtonIndex(menu);
    item->setUserObject(CCInteger::create(unlockLevel));
    // A locked item stays tappable, so that onMenuItem can explain the lock. An unlock level of 60
    // draws nothing, 999 draws the lock with the maintenance text, and a level such as 12 draws
    // the lock with 12 in its caption.
    if (level < unlockLevel) {
        if (unlockLevel != kFreeLock) {
            if (CCSprite* lock = CCSprite::create("Map/m_button_lock.png")) {
                lock->setPosition(ccp(-10, -13));
                item->addChild(lock, 1);
            }
            CCString* caption = unlockLevel == kMaintenanceLock
                                    ? CCString::create(TranslationDirector::getText("Maintenance_title"))
                                    : CCString::create(formatLocalized("MapScene.MainBtn.Lock", unlockLevel));
            if (CCLabelTTF* label = CCLabelTTF::create(
                    caption->getCString(), TranslationDirector::getText("title.font"), 25,
                    CCSizeMake(120, 80), kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter)) {
                label->setPosition(ccp(-10, 20));
                item->addChild(label, 1);
            }
        }
    } else {
        // Both the menu and the number must match, because item 2 exists in more than one menu.
        for (const ItemBadge& badge : kItemBadges) {
            if (badge.menu != menu || badge.item != number) continue;
            if (CGameNotificationNode* marker = CGameNotificationNode::create(badge.key)) {
                marker->setPosition(badge.position);
                item->addChild(marker, 10);
            }
        }
    }
    return item;
}

// Hands the new button back through item, or null on failure. Tag, index, unlock level and anchor
// are left to the caller, since makeMenuItem and replaceRecipeItem obtain them differently.
void MapScene::makeProduceRecipeItem(CGameNormalButton*& item, int profession) {
    CCString* image = CCString::createWithFormat("Map/m_button_Produce_4_%d.png", profession);
    item = CGameNormalButton::create(image->getCString(), nullptr, menu_selector(MapScene::onMenuItem), this,
                                     kItemPriority, true);
    if (!item) return;
    CCString* label = CCString::createWithFormat("MapScene.MenuItem.Produce%d_%d", 4, profession);
    const char* caption = TranslationDirector::getText(label->getCString());
    // The same box and offset as the Produce row in kMenus; change them together, or the caption
    // will shift when a profession is chosen.
    item->setLabel(caption, TranslationDirector::getText("title.font"), 25,
                   captionBox(caption, CCSizeMake(20, 30)), ccp(-10, -80));
}

void MapScene::openMenu(int type) {
    // The pointer arrow goes before the checks below, so it disappears even when the tap opens
    // nothing.
    if (guideArrow1) {
        guideArrow1->removeFromParentAndCleanup(true);
        guideArrow1 = nullptr;
    }
    // A tap on the main button of the open menu does nothing; closing is left to the shade. A
    // switch that is still running also blocks the next one.
    if (menuAnimating || type == currentMenu || isPanelOpen()) return;
    if (!FTUEManager::isActionAllowed(9, "kFTUE_Intro_Produce_Group2_Click", "kFTUE_heroroad_2",
                                      "kFTUE_Intro_Produce_Group_Click", "kFTUE_Intro_Produce_Training_Click",
                                      "kFTUE_Trade_Button_click", "kFTUE_Intro_Produce_Rune_Click",
                                      "kFTUE_Intro_Produce_Recipe_Click", "kFTUE_Intro_Trade_Auction_Click",
                                      "kFTUE_Intro_Battle_Team_2"))
        return;
    FTUEManager* ftue = FTUEManager::getInstance();
    // Stays true only for the three types that have a row in kMenus, which is why the table is
    // used further down without a null check. A new case here needs a row there.
    bool known = true;
    switch (type) {
        case kStoreButton:
            if (FTUEManager::isActionAllowed(2, "kFTUE_Trade_Button_click", "kFTUE_Intro_Trade_Auction_Click")) {
                ftue->finishStep("kFTUE_Trade_Button_click", true);
                ftue->finishStep("kFTUE_Intro_Trade_Auction_Click", true);
            }
            break;
        case kSocialButton:
            if (FTUEManager::isActionAllowed(1, "kFTUE_Intro_Battle_Team_2"))
                ftue->finishStep("kFTUE_Intro_Battle_Team_2", true);
            break;
        case kProduceButton:
            if (FTUEManager::isActionAllowed(6, "kFTUE_Intro_Produce_Group2_Click", "kFTUE_heroroad_2",
                                             "kFTUE_Intro_Produce_Group_Click", "kFTUE_Intro_Produce_Training_Click",
                                             "kFTUE_Intro_Produce_Rune_Click", "kFTUE_Intro_Produce_Recipe_Click")) {
                // All the opening steps are finished together, whichever of them was the current
                // one.
                for (const char* step : {"kFTUE_Intro_Produce_Group_Click", "kFTUE_Intro_Produce_Group2_Click",
                                         "kFTUE_Intro_Produce_Training_Click", "kFTUE_Intro_Produce_Rune_Click",
                                         "kFTUE_heroroad_2", "kFTUE_Intro_Produce_Recipe_Click"})
                    ftue->finishStep(step, true);
            }
            break;
        default:
            known = false;
            break;
    }
    CGameNormalButton* mainButton = getButton(type);
    // Main buttons move only up and down here, so the pointer's x is right before and after the
    // rise.
    if (menuPointer && mainButton) menuPointer->setPositionX(mainButton->getPositionX());
    bool animating = false;
    // The scene is lifted only when no menu is open. On a switch everything is already up, and a
    // second relative move would carry it too far.
    if (!menuOpen) {
        if (menuFlash) menuFlash->setVisible(true);
        menuOpen = true;
        if (menuShade) menuShade->setVisible(true);
        if (mapLayer) mapLayer->runAction(CCMoveBy::create(kMove, ccp(0, kMenuRise)));
        // With false the rise is added to the current height, and closeMenu takes the same amount
        // off again.
        moveMainButtons(kMenuRise, false);
        CCObject* object = nullptr;
        CCARRAY_FOREACH(rightButtons, object) {
            auto* button = static_cast<CGameNormalButton*>(object);
            float dy = button == chatButton ? kSideTravel : -kSideTravel;
            button->runAction(CCMoveBy::create(kMove, ccp(0, dy)));
            button->setEnabled(false);
        }
        if (broadcastFrame) broadcastFrame->setVisible(false);
        // The flash takes as long as the panel to rise, so placeMenuGuides reads the items'
        // positions once the panel stands still. Switching menus does not run this step.
        if (menuFlash)
            menuFlash->runAction(CCSequence::create(
                CCMoveBy::create(kMove, ccp(0, kMenuRise)),
                CCCallFunc::create(this, callfunc_selector(MapScene::placeMenuGuides)), nullptr));
        if (menuPanel) menuPanel->runAction(CCMoveBy::create(kMove, ccp(0, kPanelRise)));
        if (menuPointer) menuPointer->runAction(CCMoveBy::create(kMove, ccp(0, kPanelRise)));
    } else {
        // The old items leave before the new ones come in.
        animating = true;
    }
    if (menuFlash && mainButton) {
        // The flash starts at a tenth of its height, 80 points below the main button's centre, and
        // grows to 1.2 in a tenth of a second.
        menuFlash->setScaleY(0.1f);
        menuFlash->setPosition(ccpSub(mainButton->getPosition(), ccp(0, 80)));
        menuFlash->runAction(CCScaleTo::create(0.1f, 1.2f));
    }
    if (known && menuBar) {
        const MenuTable* table = menuTable(type);
        for (int number : table->items) menuBar->addItem(makeMenuItem(type, number));
    }
    guideArrow2 = nullptr;
    currentMenu = type;
    // True only for a switch; a first opening has no old items to wait for.
    menuAnimating = animating;
    if (menuBar) menuBar->show(menuAnimating);
}

void MapScene::onMenuBarIdle() {
    menuAnimating = false;
}

void MapScene::closeMenu() {
    // The menuOpen test keeps a second call from taking the relative moves back twice.
    if (!FTUEManager::isActionAllowed(2, "kFTUE_Intro_Gacha_Exit_Click2", "kFTUE_Intro_Produce_Group_Click") ||
        !menuOpen)
        return;
    if (menuShade) menuShade->setVisible(false);
    if (mapLayer) mapLayer->runAction(CCMoveBy::create(kMove, ccp(0, -kMenuRise)));
    moveMainButtons(-kMenuRise, false);
    CCObject* object = nullptr;
    CCARRAY_FOREACH(rightButtons, object) {
        auto* button = static_cast<CGameNormalButton*>(object);
        // The chat button comes down while the others rise, and the end of its move enables the
        // whole group again.
        if (button == chatButton)
            button->runAction(CCSequence::create(
                CCMoveBy::create(kMove, ccp(0, -kSideTravel)),
                CCCallFunc::create(this, callfunc_selector(MapScene::onChatButtonBack)), nullptr));
        else
            button->runAction(CCMoveBy::create(kMove, ccp(0, kSideTravel)));
    }
    if (broadcastFrame) broadcastFrame->setVisible(true);
    // onMenuClosed waits until the panel is down, although the menu's state is already reset
    // below.
    if (menuPanel)
        menuPanel->runAction(CCSequence::create(
            CCMoveBy::create(kMove, ccp(0, -kPanelRise)),
            CCCallFunc::create(this, callfunc_selector(MapScene::onMenuClosed)), nullptr));
    if (menuPointer) menuPointer->runAction(CCMoveBy::create(kMove, ccp(0, -kPanelRise)));
    if (menuBar) menuBar->clear();
    // The bar has just been cleared, so the remembered item must not be used again. A profession
    // reply that arrives now finds null and swaps nothing.
    recipeItemButton = nullptr;
    if (menuFlash) menuFlash->setVisible(false);
    menuAnimating = false;
    menuOpen = false;
    // openMenu ignores the type already shown, so this must be reset before the same menu can open
    // again.
    currentMenu = 0;
}

void MapScene::onMenuClosed() {
    FTUEManager* ftue = FTUEManager::getInstance();
    // While a notice is open, the tutorial steps are neither finished nor started here.
    if (!CGameSettingDataManager::getInstance()->isNoticeOpen()) {
        ftue->finishStep("kFTUE_Intro_Gacha_Exit_Click2", false);
        ftue->startStep("kFTUE_Intro_Produce_Group_Click", nullptr, nullptr, CCPointZero);
        if (ftue->canRunStep("kFTUE_Go_Chapter_1_Battle_3_Click"))
            ftue->startStep("kFTUE_Go_Chapter_1_Battle_3_Click", nullptr, nullptr, CCPointZero);
    }
    CCNode* marker = mapLayer ? mapLayer->getCurrentLevelMarker() : nullptr;
    // Applies when the highest cleared level is exactly 5. Tag 13 marks the arrow, so closing the
    // menu again does not add another one.
    if (CGamePlayerInfoManager::getInstance()->getMaxClearedLevelId() == 5 && marker && !marker->getChildByTag(13)) {
        if (CCSprite* arrow = createFtueArrow(0)) {
            arrow->setPosition(ccp(130, 0));
            arrow->setScale(0.7f);
            // The arrow is added hidden, and nothing in this method shows it.
            arrow->setVisible(false);
            marker->addChild(arrow, 0, 13);
        }
    }
}

void MapScene::placeMenuGuides() {
    FTUEManager* ftue = FTUEManager::getInstance();
    ftue->startAnyStep(nullptr, nullptr, 5, "kFTUE_heroroad_2", "kFTUE_Intro_Produce_Rune_Click",
                       "kFTUE_Intro_Produce_Recipe_Click", "kFTUE_Intro_Trade_Auction_Click",
                       "kFTUE_Intro_Battle_Team_2");
    if (!menuBar) return;
    // Each pointer goes 150 points above its item. The positions come from the bar, so the items
    // must be in it and the panel risen before this runs.
    for (const ItemGuide& guide : kItemGuides)
        ftue->startStep(guide.step, nullptr, nullptr,
                        ccpAdd(menuBar->getItemWorldPosition(guide.index), ccp(0, 150)));
}

void MapScene::onMenuItem(CCObject* sender) {
    auto* item = dynamic_cast<CGameNormalButton*>(sender);
    if (!item) return;
    int unlockLevel = unlockLevelOf(item);
    int menu = item->getButtonIndex();
    // The check is made again at the tap with the current level, so an item built as locked works
    // once the player reaches its level, even before the bar is rebuilt.
    if (CGamePlayerInfoManager::getInstance()->getLevel() < unlockLevel) {
        CGameSceneManager* scenes = CGameSceneManager::getInstance();
        // The two special levels get their own notices, because telling the player to reach level
        // 60 or 999 would mislead.
        if (unlockLevel == kFreeLock)
            scenes->showFloatNotice(TranslationDirector::getText("MapScene.Level.Lock.title.1"),
                                    FloatNotice::LockedUntilUpdate);
        else if (unlockLevel == kMaintenanceLock)
            scenes->showFloatNotice(TranslationDirector::getText("MapScene.Level.Lock.title.2"),
                                    FloatNotice::LockedForRepairs);
        else
            scenes->showFloatNotice(TranslationDirector::getText("MapScene.Level.Lock.title"), FloatNotice::Locked);
        return;
    }
    // The index chooses the menu and the tag the item, as makeMenuItem stored them.
    switch (menu) {
        case kStoreButton:
            onStoreItem(item->getTag());
            break;
        case kSocialButton:
            onSocialItem(item->getTag());
            break;
        case kProduceButton:
            onProduceItem(item->getTag());
            break;
        default:
            break;
    }
}

void MapScene::onStoreItem(int number) {
    // Items that create their scene here leave it in pushed for the shared call at the end; items
    // 5 and 6 return early because their scenes open by another route.
    CCScene* pushed = nullptr;
    switch (number) {
        case 1:
        case 2:
            if (!FTUEManager::isActionAllowed(1, number == 1 ? "kFTUEMAX" : "kFTUE_Tip_Shop_1")) return;
            if (ShopScene* shop = ShopScene::create()) {
                // Item 1 opens tab 2 and item 2 opens tab 1, so the numbers are crossed on purpose
                // of the call and not equal to the item.
                shop->showTab(number == 1 ? 2 : 1, 0);
                pushed = shop;
            }
            break;
        case 3:
            if (!FTUEManager::isActionAllowed(1, "kFTUE_Intro_Auction_Button_Click")) return;
            // Finished before the auction scene is created, so the step is already done when that
            // scene appears.
            FTUEManager::getInstance()->finishStep("kFTUE_Intro_Auction_Button_Click", false);
            pushed = AuctionScene::create();
            break;
        case 4:
            if (!FTUEManager::isActionAllowed(1, "kFTUEMAX")) return;
            pushed = DepotScene::create();
            break;
        case 5:
            // The casino's configuration first; its reply pushes the scene and trims the bar.
            if (!FTUEManager::isActionAllowed(1, "kFTUEMAX")) return;
            CasinoScene::open();
            return;
        case 6:
            if (!FTUEManager::isActionAllowed(1, "kFTUE_Gacha_Button_click")) return;
            CGameSceneManager::getInstance()->showLoading();
            CGameFriendDataManger::getInstance()->openGachaScene();
            return;
        default:
            return;
    }
    pushOverHub(pushed, 45);
}

void MapScene::onSocialItem(int number) {
    // Counted from 0, so item 3 is stored as 2; it is set even if the tap is refused below.
    selectedItemIndex = number - 1;
    FTUEManager* ftue = FTUEManager::getInstance();
    // During this tutorial step the other items do nothing, not even show a notice.
    if (ftue->isCurrentStep("kFTUE_Intro_Battle_Team_3") && number != 3) return;
    CGameSceneManager* scenes = CGameSceneManager::getInstance();
    CGameFriendDataManger* friends = CGameFriendDataManger::getInstance();
    switch (number) {
        case 1:
            // Without rank data the friend manager is asked to open the ranking behind the loading
            // display. With data the list is built at once and slides in from the right edge.
            if (!friends->getRankData()) {
                scenes->showLoading();
                friends->openRankScene();
            } else if (CGameRankListLayer* ranks = CGameRankListLayer::create()) {
                addChild(ranks, kRankListZ);
                ranks->setPositionX(winSize.width);
                ranks->runAction(CCMoveTo::create(kMove, CCPointZero));
            }
            break;
        case 2:
            if (!FTUEManager::isActionAllowed(1, "kFTUE_Tip_Friend_1")) return;
            scenes->showLoading();
            friends->openFriendScene();
            break;
        case 3:
            if (!FTUEManager::isActionAllowed(1, "kFTUE_Intro_Battle_Team_3")) return;
            ftue->finishStep("kFTUE_Intro_Battle_Team_3", false);
            friends->openCorpsScene();
            // Items 3 and 4 return instead of breaking, so the player bar's items do not slide out
            // for them.
            return;
        case 4:
            if (!FTUEManager::isActionAllowed(1, "kFTUEMAX")) return;
            // One web page at a time.
            if (!CGameWebNoticeLayer::isShowing() && !communityAddress().empty()) {
                scenes->openWebView(communityAddress().c_str(), false);
            }
            return;
        case 5:
            if (!FTUEManager::isActionAllowed(1, "kFTUEMAX")) return;
            scenes->showLoading();
            CGameSettingDataManager::getInstance()->requestMyCards();
            break;
        default:
            return;
    }
    if (CGamePlayerInfoLayer* bar = CGameSceneManager::sharedPlayerInfoLayer()) bar->slideItemsOut();
}

void MapScene::onProduceItem(int number) {
    selectedItemIndex = number - 1;
    int level = CGamePlayerInfoManager::getInstance()->getLevel();
    // The item number serves directly as the feature number, because featureBase is 0 for the
    // Produce menu.
    if (level < HomeData::getMachineUnlockLevel(number)) return;
    // Profession 0 means none chosen yet, so the question comes before the home base;
    // onProfessionResponse continues from there.
    if (number == 4 && level >= HomeData::getMachineUnlockLevel(4) &&
        HomeData::getInstance()->getProfessionType() == 0) {
        askProfession();
        return;
    }
    FTUEManager* ftue = FTUEManager::getInstance();
    if (!FTUEManager::isActionAllowed(7, "kFTUE_Intro_Group2_Click", "kFTUE_heroroad_3", "kFTUE_Intro_Group_Click",
                                      "kFTUE_Intro_Training_Click", "kFTUE_Intro_Rune_Button_Click",
                                      "kFTUE_Intro_Recipe_Button_Click", "kFTUE_Intro_Battle_Team_3"))
        return;
    // While a step points at one item, the others are ignored: during the rune step item 3 passes
    // and item 2 returns here.
    for (const ProduceStep& row : kProduceSteps)
        if (ftue->isCurrentStep(row.step) && row.item != number) return;
    // The two group steps are allowed above but are not finished here.
    for (const char* step : {"kFTUE_Intro_Training_Click", "kFTUE_Intro_Rune_Button_Click",
                             "kFTUE_Intro_Recipe_Button_Click", "kFTUE_heroroad_3"})
        ftue->finishStep(step, false);
    if (number == 2) removeGuideArrows();
    openHomeBase();
}

void MapScene::askProfession() {
    msgbox = CGameMsgboxLayer::create(
        "", TranslationDirector::getText("home.recipe.select"), TranslationDirector::getText("home.msg.ok"),
        menu_selector(MapScene::onProfessionChosen), this, nullptr, nullptr, nullptr);
    if (!msgbox) return;
    if (CGameNormalButton* confirm = msgbox->getRedButton()) {
        // The box opens with its confirm button disabled and drawn with another picture. The list
        // is given the box below through setMsgbox.
        confirm->setEnabled(false);
        confirm->setNormalImage("PublicUI/BtnTopBlackSmall.png", 1.0f);
    }
    ProfessionalListLayer* list = ProfessionalListLayer::create();
    if (list) {
        list->setMsgbox(msgbox);
        addChild(list, kProfessionListZ);
    }
    // May be null if the list could not be created; onProfessionChosen allows for that.
    professionList = list;
    addChild(msgbox, kProfessionBoxZ);
    FTUEManager::getInstance()->finishStep("kFTUE_Intro_Recipe_Button_Click", false);
}

void MapScene::onProfessionChosen(CCObject*) {
    auto* list = dynamic_cast<ProfessionalListLayer*>(professionList);
    // The choice must be read before the list is removed below. Without a list the earlier value
    // is kept.
    chosenProfession = list ? list->getSelectedType() : chosenProfession;
    if (msgbox) msgbox->close();
    msgbox = nullptr;
    if (professionList) professionList->removeFromParentAndCleanup(true);
    professionList = nullptr;
    CGameSceneManager::getInstance()->showLoading();
    // chosenProfession stays in the scene while the request runs, because onProfessionResponse
    // stores it from there and not from the reply.
    CGameSceneHttpManager::getInstance()->requestRecipeProfession(
        this, callfuncO_selector(MapScene::onProfessionResponse), chosenProfession);
}

void MapScene::onProfessionResponse(CCObject* reply) {
    CGameSceneManager* scenes = CGameSceneManager::getInstance();
    // Taken down before the reply is examined, so that failure and success both end the loading
    // display.
    scenes->hideLoading();
    auto* dict = dynamic_cast<CCDictionary*>(reply);
    // A reply that is not a dictionary arrives here as null. On failure the profession is left as
    // it was, so a later tap on the item asks again.
    if (!ServerReply::succeeded(dict)) {
        scenes->showErrorCode(ServerReply::errorCode(dict, ServerReply::kNotAReply));
        return;
    }
    HomeData* home = HomeData::getInstance();
    // Must come before replaceRecipeItem, which reads the profession back from HomeData to choose
    // the picture. The experience is passed through unchanged.
    home->setProfession(chosenProfession, home->getProfessionExp());
    replaceRecipeItem();
    // Item 4 counted from 0, the same value onProduceItem would have stored.
    selectedItemIndex = 3;
    openHomeBase();
}

void MapScene::replaceRecipeItem() {
    CGameNormalButton* old = recipeItemButton;
    // Nothing to swap if the menu was closed meanwhile; the next openMenu builds the profession's
    // version by itself.
    if (!old || !menuBar) return;
    CGameNormalButton* item = nullptr;
    makeProduceRecipeItem(item, HomeData::getInstance()->getProfessionType());
    // If the new button cannot be created, the old one stays in the bar and keeps working.
    if (!item) return;
    item->setAnchorPoint(ccp(0.5f, 0.5f));
    // makeProduceRecipeItem sets none of these, so they are copied; without tag, index and unlock
    // level onMenuItem could not route the tap or check the lock.
    item->setPosition(old->getPosition());
    item->setZOrder(old->getZOrder());
    item->setTag(old->getTag());
    item->setButtonIndex(old->getButtonIndex());
    item->setUserObject(old->getUserObject());
    // Removing the old item from its parent may drop the last reference, yet replaceItem still
    // needs it to find the place, so it is held until then.
    old->retain();
    old->removeFromParentAndCleanup(true);
    menuBar->replaceItem(old, item);
    old->release();
    recipeItemButton = item;
}
