// The requests of the map hub's buttons that open a dialog once their reply is in.
#include <cstdlib>

#include "CGameSceneManager.h"
#include "CGameSettingDataManager.h"
#include "CGameUserAccountLayer.h"
#include "economy/CGameEventTaskLayer.h"
#include "economy/CGameNewTaskLayer.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameGalleryChooseLayer.h"
#include "home/HomeRosters.h"
#include "map/GameMapHub.h"
#include "net/CGameSceneHttpManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/NotifyManager.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"
#include "social/CGameNewNoticeLayer.h"

USING_NS_CC;

namespace {
constexpr int kDialogDepth = 1000;
// In cocos2d-x a lower priority value receives touches earlier, so the dialogs at -120 come before
// the notice at -118.
constexpr int kNoticeTouchPriority = -118;
constexpr int kDialogTouchPriority = -120;
constexpr int kTaskTabs = 3;
constexpr int kFirstPayTabs = 2;
constexpr int kEventListMode = 1;
constexpr int kFirstPayMode = 2;

// Hides the loading overlay; a failed reply shows its code. The reply's "data" on success.
CCObject* successData(CCObject* object) {
    CGameSceneManager* scenes = CGameSceneManager::getInstance();
    // Comes first so that the overlay goes away on failure too, and the error dialog does not open
    // beneath a loading screen.
    scenes->hideLoading();
    CCDictionary* reply = ServerReply::dictionary(object);
    if (!ServerReply::succeeded(reply)) {
        scenes->showErrorCode(ServerReply::errorCode(reply));
        // Null tells the handlers that the error has already been shown, so they return without a
        // message of their own.
        return nullptr;
    }
    CCObject* data = reply->objectForKey("data");
    // A success without "data" becomes an empty dictionary, which keeps null for failure alone.
    // Handlers that expect an array must still check the type.
    return data ? data : CCDictionary::create();
}

using ServerReply::intOf;
}  // namespace

// Only sends the request; the screen opens from onUserInfoReply once the answer is in. The other
// request methods here work the same way, each with its own handler.
void CGameSettingDataManager::requestUserInfo() {
    CGameSceneHttpManager::getInstance()->requestUserInfo(
        this, callfuncO_selector(CGameSettingDataManager::onUserInfoReply));
}

void CGameSettingDataManager::onUserInfoReply(CCObject* reply) {
    // The cast turns both a failed reply and data of another type into null, so one test covers
    // them.
    CCDictionary* data = dynamic_cast<CCDictionary*>(successData(reply));
    if (!data) return;
    if (CGamePlayerInfoLayer* bar = CGameSceneManager::sharedPlayerInfoLayer()) bar->slideItemsOut();
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    // The player's record is filled before the account scene is built below, so the scene can read
    // the new values from it.
    player->setCorpsName(dynamic_cast<CCString*>(data->objectForKey("CorpsName")));
    player->setPvpPosition(intOf(data, "pvp"));
    player->setRankPosition(intOf(data, "rank"));
    CGameSceneManager::getInstance()->pushScene(CGameUserAccountLayer::scene(), 0.1f);
}

void CGameSettingDataManager::requestNews() {
    CGameSceneHttpManager::getInstance()->requestNewsGet(
        this, callfuncO_selector(CGameSettingDataManager::onNewsReply), 0);
}

void CGameSettingDataManager::onNewsReply(CCObject* reply) {
    CCObject* data = successData(reply);
    CCArray* news = dynamic_cast<CCArray*>(data);
    // A success without "data" arrives as a dictionary and ends here silently. An empty array
    // passes and leads to the message that there is no news.
    if (!news) return;
    int level = CGamePlayerInfoManager::getInstance()->getLevel();
    CCArray* shown = CCArray::create();
    for (unsigned i = 0; i < news->count(); ++i) {
        CCDictionary* entry = dynamic_cast<CCDictionary*>(news->objectAtIndex(i));
        // Both limits are inclusive: an entry for levels 5 to 10 is shown at 5 and at 10, but not
        // at 11.
        if (entry && intOf(entry, "minLevel") <= level && intOf(entry, "maxLevel") >= level)
            shown->addObject(entry);
    }
    GameMapHub* hub = GameMapHub::live();
    // Without a live hub there is no scene to put the notice on. The message box needs no hub, so
    // an empty list is reported either way; entries that cannot be shown for lack of a hub bring
    // no message.
    if (shown->count() == 0 || !hub) {
        if (shown->count() == 0)
            CGameSceneManager::getInstance()->showMessageBox(
                TranslationDirector::getText("Notice.Dialog.Des.1"),
                TranslationDirector::getText("home.msg.cue"), TranslationDirector::getText("home.msg.ok"),
                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 45);
        return;
    }
    // Gets the filtered list, so its pages cover only the entries meant for the player's level.
    CGameNewNoticeLayer* layer = CGameNewNoticeLayer::create(shown, kNoticeTouchPriority);
    if (!layer) return;
    // While it shows, the hub's tutorial triggers wait.
    m_noticeOpen = true;
    // From here finishImage can deliver pictures to this layer. The pointer is not retained, so
    // onNoticeClosed has to clear it.
    setNoticeLayer(layer);
    // Registered only for the time the notice is open; onNoticeClosed removes it again.
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(CGameSettingDataManager::onNoticeClosed),
        CGameNewNoticeLayer::kClosedNotification, nullptr);
    // On closing, the hub's guide selector is called, so the tutorial held back by the notice gets
    // its turn.
    layer->setCloseCallback(hub->hubScene(), hub->mapGuidesSelector(), 0);
    hub->hubScene()->addChild(layer, kDialogDepth);
}

// Undoes the three things onNewsReply set up: the observer, the open flag and the layer pointer.
// Leaving the flag set would keep the hub's tutorial waiting.
void CGameSettingDataManager::onNoticeClosed(CCObject*) {
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(
        this, CGameNewNoticeLayer::kClosedNotification);
    setNoticeOpen(false);
    setNoticeLayer(nullptr);
}

void CGameSettingDataManager::requestMyCards() {
    CGameSceneHttpManager::getInstance()->requestIndexMyCard(
        this, callfuncO_selector(CGameSettingDataManager::onMyCardsReply));
}

void CGameSettingDataManager::onMyCardsReply(CCObject* reply) {
    CCObject* data = successData(reply);
    if (!data) return;
    // The roster is stored before the gallery scene is created, so the scene can find it there.
    // Data that is not an array is passed on as null, and the gallery opens all the same.
    HomeRosters::getInstance()->setOwnedHeroes(dynamic_cast<CCArray*>(data));
    CGameSceneManager::getInstance()->pushScene(CGameGalleryChooseLayer::scene(), 0.1f);
}

void CGameSettingDataManager::requestDayTask() {
    CGameSceneHttpManager::getInstance()->requestTaskDayTask(
        this, callfuncO_selector(CGameSettingDataManager::onDayTaskReply));
}

void CGameSettingDataManager::requestMyTask() {
    CGameSceneHttpManager::getInstance()->requestTaskMyTask(
        this, callfuncO_selector(CGameSettingDataManager::onMyTaskReply));
}

void CGameSettingDataManager::requestSignIn() {
    CGameSceneHttpManager::getInstance()->requestSigninGet(
        this, callfuncO_selector(CGameSettingDataManager::onSignInReply));
}

// The callback carries only the reply, not which button was pressed. That is why the day tasks,
// the tasks and the sign-in each have a handler, which adds its tab and leaves the rest to
// openTaskLayer.
void CGameSettingDataManager::onDayTaskReply(CCObject* reply) {
    openTaskLayer(reply, CGameNewTaskLayer::kDayTaskTab);
}

void CGameSettingDataManager::onMyTaskReply(CCObject* reply) {
    openTaskLayer(reply, CGameNewTaskLayer::kTaskTab);
}

void CGameSettingDataManager::onSignInReply(CCObject* reply) {
    openTaskLayer(reply, CGameNewTaskLayer::kSignInTab);
}

// Tasks open over the running scene; the sign-in page opens on the hub and, when it closes,
// lets the hub's tutorial go on.
void CGameSettingDataManager::openTaskLayer(CCObject* reply, int tab) {
    // The sign-in's "data" is a dictionary, the task tabs' an array of task states.
    CCObject* data = successData(reply);
    // Only a failed reply stops here. The data is passed on untyped because its form depends on
    // the tab.
    if (!data) return;
    CGameNewTaskLayer* layer = CGameNewTaskLayer::create(kTaskTabs, tab, data, kDialogTouchPriority);
    if (!layer) return;
    if (tab == CGameNewTaskLayer::kSignInTab) {
        GameMapHub* hub = GameMapHub::live();
        // The sign-in page needs the hub both as its parent and for its close callback, so without
        // one it is not shown. The task tabs need only a running scene.
        if (!hub) return;
        layer->setCloseCallback(hub->hubScene(), hub->mapGuidesSelector());
        hub->hubScene()->addChild(layer, kDialogDepth);
    } else if (CCScene* running = CCDirector::sharedDirector()->getRunningScene()) {
        running->addChild(layer, kDialogDepth);
    }
}

void CGameSettingDataManager::requestGiftTaskList() {
    CGameSceneHttpManager::getInstance()->requestGiftGetGiftTaskList(
        this, callfuncO_selector(CGameSettingDataManager::onGiftTaskListReply));
}

void CGameSettingDataManager::onGiftTaskListReply(CCObject* reply) {
    CCObject* data = successData(reply);
    if (!data) return;
    CCDictionary* events = dynamic_cast<CCDictionary*>(data);
    // A missing "task", one of another type and an empty one all end in the same branch below.
    CCDictionary* tasks = events ? dynamic_cast<CCDictionary*>(events->objectForKey("task")) : nullptr;
    // An event list without pages is told as none.
    if (!tasks || tasks->count() == 0) {
        // With no event to look at, the badge would point the player to an empty list.
        NotifyManager::getInstance()->clearBadge("notify_event");
        // With no handlers and no second button, showMessageBox shows this as a plain message, so
        // the title, button text and font size given here have no effect.
        CGameSceneManager::getInstance()->showMessageBox(
            TranslationDirector::getText("Event.Dialog.Des"), TranslationDirector::getText("home.msg.cue"),
            TranslationDirector::getText("home.msg.ok"), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            nullptr, nullptr, 45);
        return;
    }
    // Each entry under "task" becomes one tab: four entries give four tabs. The window receives
    // the whole event dictionary, not just the tasks.
    openEventLayer(int(tasks->count()), events, kEventListMode);
}

void CGameSettingDataManager::requestFirstPayTask() {
    CGameSceneHttpManager::getInstance()->requestGiftGetFirstPayTask(
        this, callfuncO_selector(CGameSettingDataManager::onFirstPayTaskReply));
}

// The number of tabs is fixed here rather than counted from the reply, so a success without "data"
// still opens the window, with an empty dictionary.
void CGameSettingDataManager::onFirstPayTaskReply(CCObject* reply) {
    CCDictionary* data = dynamic_cast<CCDictionary*>(successData(reply));
    if (data) openEventLayer(kFirstPayTabs, data, kFirstPayMode);
}

// Shared by the event list and the first-payment window, which differ in tab count and mode. Both
// open on the first tab, index 0, and only over a live hub; if the player has left it by the time
// the reply arrives, nothing opens.
void CGameSettingDataManager::openEventLayer(int tabs, CCDictionary* data, int mode) {
    GameMapHub* hub = GameMapHub::live();
    if (!hub) return;
    if (CGameEventTaskLayer* layer = CGameEventTaskLayer::create(tabs, 0, data, mode, kDialogTouchPriority))
        hub->hubScene()->addChild(layer, kDialogDepth);
}
