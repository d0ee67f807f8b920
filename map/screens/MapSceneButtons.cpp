// The hub's eight buttons: three main buttons with slide-up menus at the bottom right, the chat
// button at the top right and the notice, task, event and first-purchase buttons at the bottom
// left; their locks and badges, and how they step aside while a dungeon panel covers the map.
#include "GameMapLayer.h"
#include "MapScene.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeData.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/NotifyManager.h"
#include "session/CGameSceneManager.h"
#include "session/CGameSettingDataManager.h"
#include "player/FTUEManager.h"
#include "social/CGameBroadcastFrame.h"
#include "social/CGameChatRoomLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameNotificationNode.h"

// Creates the hub's buttons, files them in two arrays and moves them in groups. leftButtons holds
// the three main buttons, although they stand at the right of the screen; rightButtons holds the
// bottom left row and the chat button. buildButtons fills both arrays, and hideHudButtons,
// showHudButtons and the menu code later walk them to slide the groups away and back. Taps on side
// buttons pass a tutorial and level check before a request goes out. The side buttons are disabled
// while they are away and come back to life in onChatButtonBack, at the end of the chat button's
// return move.
USING_NS_CC;

namespace {

constexpr int kMainPriority = -100;
constexpr int kSidePriority = -110;
constexpr int kChatPriority = -160;
constexpr int kButtonZ = 800;
constexpr float kMargin = 14;
constexpr float kGap = 20;
// The chat button returns by a relative move, so hiding and showing must use this same distance or
// the button would end up off its place.
constexpr float kSideTravel = 300;
// A main button's centre rests at half its height plus 14, so after this drop its top edge is at
// height - 186, which is below the screen for a button under 186 points high.
constexpr float kHudDrop = 200;
constexpr float kMove = 0.3f;

// Returns the text key, not the text: number 3 gives MapScene.Layer.Btn.Title.3. The string is
// autoreleased, so use it at once and do not store it.
CCString* buttonTitle(int number) {
    return CCString::createWithFormat("MapScene.Layer.Btn.Title.%d", number);
}

// The level travels in the node's user object slot, where unlockLevelOf reads it back. Storing
// anything else there would lose the lock level.
void keepUnlockLevel(CCNode* node, int level) {
    node->setUserObject(CCInteger::create(level));
}

// Side buttons move by the same distance, the chat button the other way.
float sideTravel(CGameNormalButton* button, bool out) {
    // With out true the chat button gets +300 and rises, while the task button gets -300 and
    // sinks; with out false both signs turn round.
    bool chat = button->getTag() == MapScene::kChatButton;
    return (chat == out) ? kSideTravel : -kSideTravel;
}

// Side buttons act outside tutorial steps, and only once unlocked.
bool sideTapAllowed(CGameNormalButton* button) {
    // The first argument is the count of step names after it, so change both together.
    if (!FTUEManager::isActionAllowed(1, "kFTUEMAX")) return false;
    // The level is compared at the moment of the tap, and reaching the unlock level exactly is
    // enough.
    if (CGamePlayerInfoManager::getInstance()->getLevel() >= MapScene::unlockLevelOf(button)) return true;
    CGameSceneManager::getInstance()->showFloatNotice(TranslationDirector::getText("MapScene.Level.Lock.title"),
                                                      FloatNotice::Locked);
    return false;
}

}  // namespace

// A null node, an empty user object or one of another type gives 0, which the level checks treat
// as no lock.
int MapScene::unlockLevelOf(CCNode* node) {
    auto* level = node ? dynamic_cast<CCInteger*>(node->getUserObject()) : nullptr;
    return level ? level->getValue() : 0;
}

// Finds the button by the tag given in addChild and gives null if it is missing or is another kind
// of node. The const_cast is needed because getChildByTag is not const.
CGameNormalButton* MapScene::getButton(int number) const {
    return dynamic_cast<CGameNormalButton*>(const_cast<MapScene*>(this)->getChildByTag(number));
}

// The row's resting height, taken from the Produce button for all three main buttons: a height of
// 100 gives 50 + 14 = 64. Without that button it is 14.
float MapScene::mainButtonY() const {
    return produceButton ? produceButton->getContentSize().height / 2 + kMargin : kMargin;
}

CGameNormalButton* MapScene::makeMainButton(int number, const char* image, SEL_MenuHandler tap,
                                            const CCPoint& labelOffset, const char* badge,
                                            const CCPoint& badgePosition) {
    CGameNormalButton* button = CGameNormalButton::create(image, nullptr, tap, this, kMainPriority, true);
    if (!button) return nullptr;
    button->setAnchorPoint(ccp(0.5f, 0.5f));
    button->setButtonIndex(number);
    button->setStrokeLabel(TranslationDirector::getText(buttonTitle(number)->getCString()),
                           TranslationDirector::getText("title.font"), 26, CCSizeZero, labelOffset, 2);
    if (CGameNotificationNode* marker = CGameNotificationNode::create(badge)) {
        marker->setPosition(badgePosition);
        button->addChild(marker, 10);
    }
    // The number becomes the tag as well as the button index, and getButton depends on the tag.
    addChild(button, kButtonZ, number);
    leftButtons->addObject(button);
    return button;
}

CGameNormalButton* MapScene::makeSideButton(int number, const char* image, SEL_MenuHandler tap,
                                            const char* badge, int unlockFeature) {
    bool chat = number == kChatButton;
    CGameNormalButton* button =
        CGameNormalButton::create(image, nullptr, tap, this, chat ? kChatPriority : kSidePriority, true);
    if (!button) return nullptr;
    button->setAnchorPoint(ccp(0.5f, 0.5f));
    // The index must be set before lockSideButton runs below, because the tag does not exist until
    // addChild.
    button->setButtonIndex(number);
    if (chat)
        button->setScale(0.7f);
    else
        button->setStrokeLabel(TranslationDirector::getText(buttonTitle(number)->getCString()),
                               TranslationDirector::getText("title.font"), 22, CCSizeZero, ccp(0, -28), 2);
    if (CGameNotificationNode* marker = CGameNotificationNode::create(badge)) {
        marker->setPosition(ccp(25, 22));
        button->addChild(marker, 10);
    }
    // The unlock level is looked up by feature number, which is separate from the button number.
    int unlockLevel = HomeData::getMachineUnlockLevel(unlockFeature);
    keepUnlockLevel(button, unlockLevel);
    if (CGamePlayerInfoManager::getInstance()->getLevel() < unlockLevel) lockSideButton(button, unlockLevel);
    addChild(button, kButtonZ, number);
    return button;
}

void MapScene::lockSideButton(CGameNormalButton* button, int unlockLevel) {
    // During construction the tag is not set yet, so the index identifies the chat button; either
    // one is enough.
    bool chat = button->getTag() == kChatButton || button->getButtonIndex() == kChatButton;
    CCSprite* overlay = CCSprite::create("Map/m_btn_locked.png");
    if (!overlay) return;
    if (chat) overlay->setScale(0.9f);
    CCSize size = overlay->getContentSize();
    // A button's children are placed from its centre.
    overlay->setPosition(CCPointZero);
    const std::string caption = formatLocalized("MapScene.MainBtn.Lock", unlockLevel);
    if (CCLabelTTF* label = CCLabelTTF::create(caption.c_str(),
                                               TranslationDirector::getText("title.font"), chat ? 24 : 22)) {
        label->setColor(ccc3(168, 168, 168));
        // Unlike a button's children, a sprite's children are measured from its lower left corner,
        // so half the size centres the caption.
        label->setPosition(ccp(size.width / 2, size.height / 2));
        overlay->addChild(label);
    }
    // Layer 1 keeps the lock beneath the badge at 10, and the tag lets unlockSideButton find it
    // again.
    button->addChild(overlay, 1, kLockOverlayTag);
    int number = button->getButtonIndex();
    // The notice, task and chat buttons stay enabled when locked, so a tap still reaches
    // sideTapAllowed and shows the lock notice.
    if (number == kEventButton || number == kFirstPayButton) button->setEnabled(false);
}

// Does no harm on a button without an overlay. The stored unlock level stays, since sideTapAllowed
// compares it with the current level anyway.
void MapScene::unlockSideButton(CGameNormalButton* button) {
    if (CCNode* overlay = button->getChildByTag(kLockOverlayTag)) overlay->removeFromParentAndCleanup(true);
    button->setEnabled(true);
}

void MapScene::buildButtons() {
    // The Produce button comes first because mainButtonY and the spacing of the whole row are
    // taken from its size.
    produceButton = makeMainButton(kProduceButton, "Map/m_button_Produce.png",
                                   menu_selector(MapScene::onProduceButton), ccp(-2, -39),
                                   MSG_NOTIFICATION_PRODUCE, ccp(28, 36));
    storeButton = makeMainButton(kStoreButton, "Map/m_button_Store.png", menu_selector(MapScene::onStoreButton),
                                 ccp(-2, -38), MSG_NOTIFICATION_TRADE, ccp(36, 36));
    socialButton = makeMainButton(kSocialButton, "Map/m_button_Social.png",
                                  menu_selector(MapScene::onSocialButton), ccp(-2, -38), MSG_NOTIFICATION_SOCIAL,
                                  ccp(42, 36));
    // One row from right to left, each button 20 points past the Produce button's half width.
    float y = mainButtonY();
    float half = produceButton ? produceButton->getContentSize().width / 2 : 0;
    float x = winSize.width - kMargin - half;
    bool firstButton = true;
    for (CGameNormalButton* button : {produceButton, storeButton, socialButton}) {
        if (!button) continue;
        // With buttons 100 wide on a screen 960 wide, Produce stands at 896, Store at 896 - 70 -
        // 50 = 776 and Social at 656.
        if (!firstButton) x = x - (half + kGap) - button->getContentSize().width / 2;
        button->setPosition(ccp(x, y));
        firstButton = false;
    }

    noticeButton = makeSideButton(kNoticeButton, "Map/s_webNoticeBt.png", menu_selector(MapScene::onNoticeButton),
                                  NOTIFY_NOTICE, 402);
    taskButton = makeSideButton(kTaskButton, "Map/m_Task.png", menu_selector(MapScene::onSideButton),
                                NOTIFY_TASK_ALL, 403);
    // Shares feature 402 with the notice button, so both unlock at the same level.
    eventButton = makeSideButton(kEventButton, "Map/m_Event.png", menu_selector(MapScene::onSideButton),
                                 NOTIFY_EVENT, 402);
    if (CGamePlayerInfoManager::getInstance()->getShowFirstPay())
        firstPayButton = makeSideButton(kFirstPayButton, "Map/m_Potion.png", menu_selector(MapScene::onSideButton),
                                        NOTIFY_FIRST_PAY, 405);
    chatButton = makeSideButton(kChatButton, "Map/m_icon_chat_big.png", menu_selector(MapScene::onChatButton),
                                NOTIFY_CHAT, 401);
    if (chatButton) {
        CCSize size = chatButton->getContentSize();
        // The full height is taken off, not half: on a screen 640 high, a height of 100 puts the
        // centre at 520.
        chatButton->setPosition(ccp(winSize.width - kMargin - size.width / 2, winSize.height - size.height - kGap));
        // Starts hidden, and sits at layer 2, above a lock overlay but beneath the badge.
        chatSecondIcon = CCSprite::create("Map/m_icon_chat_big2.png");
        if (chatSecondIcon) {
            chatSecondIcon->setPosition(CCPointZero);
            chatSecondIcon->setVisible(false);
            chatButton->addChild(chatSecondIcon, 2);
        }
    }
    // Left to right from the bottom left corner.
    float previousX = 0, previousHalf = 0;
    bool first = true;
    for (CGameNormalButton* button : {noticeButton, taskButton, eventButton, firstPayButton}) {
        if (!button) continue;
        CCSize size = button->getContentSize();
        // With widths of 80 and 100, the first centre is 14 + 40 = 54 and the second 54 + 40 + 20
        // + 50 = 164, leaving 20 points between the edges. A button that was not created leaves no
        // hole.
        float bx = first ? kMargin + size.width / 2 : previousX + previousHalf + kGap + size.width / 2;
        // showHudButtons works out this same resting height again, so the two formulas must stay
        // equal.
        button->setPosition(ccp(bx, size.height / 2 + kMargin));
        previousX = bx;
        previousHalf = size.width / 2;
        first = false;
    }
    // The chat button is in this array too, so a loop that moves the array has to treat it apart.
    for (CGameNormalButton* button : {noticeButton, eventButton, taskButton, chatButton, firstPayButton})
        if (button) rightButtons->addObject(button);
}

void MapScene::onChatButton(CCObject*) {
    if (!sideTapAllowed(chatButton)) return;
    if (chatRoom) chatRoom->toggleOpen();
}

void MapScene::onNoticeButton(CCObject*) {
    if (!sideTapAllowed(noticeButton)) return;
    CGameSceneManager::getInstance()->showLoading();
    CGameSettingDataManager::getInstance()->requestNews();
}

// Shared by the task, event and first-purchase buttons, which are told apart by button index.
void MapScene::onSideButton(CCObject* sender) {
    auto* button = dynamic_cast<CGameNormalButton*>(sender);
    if (!button || !sideTapAllowed(button)) return;
    CGameSceneManager::getInstance()->showLoading();
    CGameSettingDataManager* settings = CGameSettingDataManager::getInstance();
    switch (button->getButtonIndex()) {
        case kTaskButton: {
            NotifyManager* badges = NotifyManager::getInstance();
            int task = badges->getBadgeCount("notify_task");
            int day = badges->getBadgeCount("notify_day");
            int signIn = badges->getBadgeCount("notify_register");
            // The day badge wins over the others, and no badge at all also opens the day tasks.
            // Counts of task 3, day 1 open the day tasks; task 3, day 0 open the player's own
            // tasks; only a sign-in count on its own opens the sign-in.
            if ((task == 0 && day == 0 && signIn == 0) || day != 0)
                settings->requestDayTask();
            else if (task != 0)
                settings->requestMyTask();
            else
                settings->requestSignIn();
            break;
        }
        case kEventButton:
            settings->requestGiftTaskList();
            break;
        case kFirstPayButton:
            settings->requestFirstPayTask();
            break;
        default:
            // No request follows here, so the loading display raised above must be taken down
            // again.
            CGameSceneManager::getInstance()->hideLoading();
            break;
    }
}

// A second call does nothing. The button is last in its row, so the others need not move up.
void MapScene::removePotionButton() {
    if (!firstPayButton) return;
    rightButtons->removeObject(firstPayButton);
    firstPayButton->removeFromParentAndCleanup(true);
    // The array and the parent have both let go of the button by now, so a kept pointer could
    // dangle.
    firstPayButton = nullptr;
}

// Runs at the end of the chat button's return in both showHudButtons and closeMenu, so the side
// buttons take no taps while still travelling.
void MapScene::onChatButtonBack() {
    CCObject* object = nullptr;
    CCARRAY_FOREACH(rightButtons, object) {
        if (auto* button = dynamic_cast<CGameNormalButton*>(object)) button->setEnabled(true);
    }
    guideArrow2 = nullptr;
    if (broadcastFrame) broadcastFrame->setVisible(true);
}

void MapScene::moveMainButtons(float dy, bool toHome) {
    // With toHome the target is measured from the resting row, otherwise dy is added to the
    // current height. For a row at 64, (-200, true) ends at -136 from wherever the buttons are,
    // while (189, false) lifts them by 189.
    float y = mainButtonY() + dy;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(leftButtons, object) {
        auto* button = static_cast<CCNode*>(object);
        button->runAction(toHome ? static_cast<CCAction*>(CCMoveTo::create(kMove, ccp(button->getPositionX(), y)))
                                 : CCMoveBy::create(kMove, ccp(0, dy)));
    }
}

void MapScene::hideHudButtons() {
    moveMainButtons(-kHudDrop, true);
    CCObject* object = nullptr;
    CCARRAY_FOREACH(rightButtons, object) {
        auto* button = static_cast<CGameNormalButton*>(object);
        // Disabled before the move starts, until onChatButtonBack enables them again.
        button->setEnabled(false);
        button->runAction(CCMoveBy::create(kMove, ccp(0, sideTravel(button, true))));
    }
    if (broadcastFrame) broadcastFrame->setVisible(false);
    if (CCNode* snow = getChildByTag(kSnowSpriteTag)) snow->setVisible(false);
    removeGuideArrows();
}

void MapScene::showHudButtons() {
    moveMainButtons(0, true);
    CCObject* object = nullptr;
    CCARRAY_FOREACH(rightButtons, object) {
        auto* button = static_cast<CGameNormalButton*>(object);
        // The chat button undoes the move of hideHudButtons by the same distance, so each hide
        // needs just one show. The others go to a fixed height and do not depend on where they
        // were.
        if (button == chatButton) {
            button->runAction(CCSequence::create(
                CCMoveBy::create(kMove, ccp(0, -kSideTravel)),
                CCCallFunc::create(this, callfunc_selector(MapScene::onChatButtonBack)), nullptr));
        } else {
            float sy = button->getContentSize().height / 2 + kMargin;
            button->runAction(CCMoveTo::create(kMove, ccp(button->getPositionX(), sy)));
        }
    }
    if (CCNode* snow = getChildByTag(kSnowSpriteTag)) snow->setVisible(true);
}
