/*
 * Runs a popup with pages for sign-in, daily tasks and the player's tasks, each filled once its
 * data is there. initWith can take the opening tab's data; otherwise onTabSelected makes a page
 * with a loading circle and sends a request, and the reply stores its data and goes back through
 * onTabSelected to fill the page. m_tabData links the two halves: a key that is present means the
 * page can be built. Closing has two steps: onCloseClicked handles the click, and onFrameClosed
 * calls the close target and removes the layer.
 */
#include "economy/CGameNewTaskLayer.h"

#include "economy/CGameNewTaskListLayer.h"
#include "economy/EconomyReply.h"
#include "economy/tasks/TaskDataManager.h"
#include "home/HomeData.h"
#include "net/CGameSceneHttpManager.h"
#include "player/FTUEManager.h"
#include "player/NotifyManager.h"
#include "social/CGameFriendDataManger.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "social/SocialWidgets.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameNotificationNode.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

constexpr float kTabHeight = 55;
constexpr float kPanelMargin = 85;
constexpr const char* kTitleFormat = "New_Task_title.%d";
// Holds the addresses of the badge names, in tab order, so their values are read when a badge is
// made and not while this table is initialised.
const char* const* const kBadges[] = {&NOTIFY_REGISTER, &NOTIFY_DAY, &NOTIFY_TASK};

// The tutorial introductions offered on closing, in order, by the feature each introduces.
const struct {
    int feature;
    const char* step;
} kIntroductions[] = {
    {2, "kFTUE_Intro_Produce_Training_Click"}, {3, "kFTUE_Intro_Rune"},           {5, "kFTUE_heroroad_1"},
    {4, "kFTUE_Intro_Recipe"},                 {303, "kFTUE_Intro_Auction"},      {203, "kFTUE_Intro_Battle_Team_1"},
};

std::string tabKey(int tabNumber) {
    return "TASK" + std::to_string(tabNumber);
}

void startStep(const char* step) {
    FTUEManager::getInstance()->startStep(step, nullptr, nullptr, CCPointZero);
}

bool anyActionAllowed() {
    return FTUEManager::isActionAllowed(0);
}

}  // namespace

CGameNewTaskLayer* CGameNewTaskLayer::create(int tabCount, int tab, CCObject* data, int touchPriority) {
    auto* layer = new CGameNewTaskLayer();
    if (!layer->initWith(tabCount, tab, data, touchPriority)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// initWith can fail before the dictionary exists, and create then deletes the layer, so these
// releases have to accept null.
CGameNewTaskLayer::~CGameNewTaskLayer() {
    CC_SAFE_RELEASE(m_tabData);
    CC_SAFE_RELEASE(m_days);
    CC_SAFE_RELEASE(m_signingDay);
}

// Null is not stored, which keeps a missing key meaning "not loaded yet" for onTabSelected.
void CGameNewTaskLayer::storeTabData(int tabNumber, CCObject* data) {
    if (data) m_tabData->setObject(data, tabKey(tabNumber));
}

bool CGameNewTaskLayer::initWith(int tabCount, int tab, CCObject* data, int touchPriority) {
    if (!CCLayer::init()) return false;
    m_tabCount = tabCount;
    m_tab = tab;
    m_touchPriority = touchPriority;
    m_tabData = CCDictionary::create();
    m_tabData->retain();
    // Read once, at opening: the tab buttons disabled below are not enabled again here if the
    // tutorial state changes later.
    m_tutorialLock = !anyActionAllowed();
    if (tab == kDayTaskTab || tab == kTaskTab)
        TaskDataManager::getInstance()->updateTasks(dynamic_cast<CCArray*>(data));
    // The tab argument counts one lower than the page numbers 1 to 3 that onTabSelected and the
    // keys use, hence the + 1.
    if (tab >= kSignInTab && tab <= kTaskTab) storeTabData(tab + 1, data);

    m_visible = CCDirector::sharedDirector()->getVisibleSize();
    m_panelHeight = m_visible.height - kPanelMargin;
    m_frame = CGameGeneralNoticeFrameLayer::createWithTitleFormat(tabCount, kTitleFormat, touchPriority - 1,
                                                                 m_panelHeight, kTabHeight, 1, 1);
    if (!m_frame) return false;
    m_content = CCNode::create();
    m_frame->setContent(m_content, CCPointZero);
    m_frame->setDelegate(this);
    addChild(m_frame);
    // Comes after the data, the content node and the delegate are in place, so a selection raised
    // from here on finds all it needs and can build the page without a request.
    m_frame->showWithTab(tab);

    CCArray* tabs = m_frame->getTabButtons();
    for (unsigned i = 0; i < tabs->count(); ++i) {
        auto* button = static_cast<CGameNormalButton*>(tabs->objectAtIndex(i));
        if (m_tutorialLock) button->setEnabled(false);
        // Tabs beyond the table's three entries simply get no badge.
        if (i >= std::size(kBadges)) continue;
        if (CGameNotificationNode* badge = CGameNotificationNode::create(*kBadges[i])) {
            badge->setPosition(ccp(55, 10));
            button->addChild(badge, 3);
        }
    }
    Services::statusBar().slideItems(true);
    return true;
}

// The target is not retained, so it must stay alive until onFrameClosed has run, or be reset to
// null before it goes.
void CGameNewTaskLayer::setCloseCallback(CCObject* target, SEL_CallFunc callback) {
    m_closeTarget = target;
    m_closeCallback = callback;
}

CCNode* CGameNewTaskLayer::getPage(int index) const {
    return m_content ? m_content->getChildByTag(index) : nullptr;
}

// Also serves as the second half of a reply. A new page is built at once or gets a circle and a
// request; a page still showing its circle is filled if its data has come; a finished page is left
// alone. Selecting a tab again while it loads sends no second request.
void CGameNewTaskLayer::onTabSelected(int index) {
    if (index < 1 || index > 3) return;
    const std::string key = tabKey(index);
    CCNode* page = getPage(index);
    if (!page) {
        page = CCLayerColor::create(ccc4(0, 0, 0, 0), m_visible.width, m_panelHeight - kTabHeight);
        // Pages lie side by side, one screen width apart: page 1 at x = 0, page 3 at two widths.
        // The tag is the page number, which is how getPage finds it.
        page->setPosition(ccp(m_visible.width * float(index - 1), kTabHeight));
        m_content->addChild(page, 0, index);
        if (m_tabData->objectForKey(key)) {
            buildPage(index, page);
            return;
        }
        if (CCSprite* circle = social::loadingCircle()) {
            circle->setPosition(ccp(page->getContentSize().width / 2, page->getContentSize().height / 2));
            page->addChild(circle, 2, kLoadingTag);
        }
        CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
        if (index == 1) http->requestSigninGet(this, callfuncO_selector(CGameNewTaskLayer::onSignInReply));
        if (index == 2) http->requestTaskDayTask(this, callfuncO_selector(CGameNewTaskLayer::onDayTaskReply));
        if (index == 3) http->requestTaskMyTask(this, callfuncO_selector(CGameNewTaskLayer::onMyTaskReply));
        return;
    }
    CCNode* circle = page->getChildByTag(kLoadingTag);
    if (circle && m_tabData->objectForKey(key)) {
        circle->stopAllActions();
        circle->removeFromParentAndCleanup(true);
        buildPage(index, page);
    }
}

void CGameNewTaskLayer::onSignInReply(CCObject* reply) {
    onTabReply(reply, 1);
}

void CGameNewTaskLayer::onDayTaskReply(CCObject* reply) {
    onTabReply(reply, 2);
}

void CGameNewTaskLayer::onMyTaskReply(CCObject* reply) {
    onTabReply(reply, 3);
}

void CGameNewTaskLayer::onTabReply(CCObject* reply, int tabNumber) {
    if (!ServerReply::succeeded(reply)) {
        Services::overlays().showErrorCode(economy::replyErrorCode(reply));
        return;
    }
    CCObject* data = ServerReply::dictionary(reply)->objectForKey("data");
    if (!data) return;
    // Task replies must reach TaskDataManager before the page is built, because buildDailyTasks
    // looks its tasks up there. Sign-in data holds no tasks and is left out.
    if (tabNumber != 1) TaskDataManager::getInstance()->updateTasks(dynamic_cast<CCArray*>(data));
    // Has to come before onTabSelected, which would otherwise find no data and leave the circle in
    // place.
    storeTabData(tabNumber, data);
    onTabSelected(tabNumber);
}

void CGameNewTaskLayer::buildPage(int index, CCNode* page) {
    const CCSize listSize(m_visible.width, m_panelHeight - kTabHeight);
    if (index == 1) {
        buildSignIn(page);
    } else if (index == 2) {
        buildDailyTasks(page);
    } else if (CGameNewTaskListLayer* list = CGameNewTaskListLayer::create(
                   listSize, nullptr, m_touchPriority, CGameNewTaskListLayer::kMyTasks, 0)) {
        page->addChild(list);
    }
}

// The stored reply serves only for its TaskID values; the tasks listed are the manager's own
// objects, and an id it doesn't know is skipped. If the data isn't an array, the loop doesn't run
// and the list is empty.
void CGameNewTaskLayer::buildDailyTasks(CCNode* page) {
    auto* states = dynamic_cast<CCArray*>(m_tabData->objectForKey(tabKey(2)));
    CCArray* tasks = CCArray::create();
    int finished = 0;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(states, object) {
        TaskInfo* task = TaskDataManager::getInstance()->findTask(economy::intOf(dynamic_cast<CCDictionary*>(object), "TaskID"));
        if (!task) continue;
        tasks->addObject(task);
        if (task->isFinished()) ++finished;
    }
    TaskDataManager::sortTaskArray(tasks);
    NotifyManager* badges = NotifyManager::getInstance();
    // With no finished task on the list, a count left on the daily badge is out of date and is
    // cleared. An empty list counts as none finished.
    if (finished == 0 && badges->getBadgeCount(NOTIFY_DAY) > 0) badges->clearBadge(NOTIFY_DAY);
    if (CGameNewTaskListLayer* list =
            CGameNewTaskListLayer::create(CCSizeMake(m_visible.width, m_panelHeight - kTabHeight), tasks,
                                          m_touchPriority, CGameNewTaskListLayer::kDailyTasks, 0))
        page->addChild(list);
}

void CGameNewTaskLayer::onCloseClicked(int index) {
    social::removeChildrenExcept(m_content, index);
    Services::statusBar().slideItems(false);
    const int level = CGamePlayerInfoManager::getInstance()->getLevel();
    // Does not stop at the first match: each introduction whose unlock level the player has
    // reached, an equal level included, is passed to startStep in table order.
    for (const auto& intro : kIntroductions)
        if (level >= HomeData::getMachineUnlockLevel(intro.feature)) startStep(intro.step);
    CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_CLOSE_TASK_LAYER", nullptr);
}

void CGameNewTaskLayer::onFrameClosed() {
    // The callback may remove this layer from its parent, which could free it, yet m_gachaPending
    // and the removal below still need it. The extra reference lasts until the final release,
    // after which nothing may touch the layer.
    retain();
    if (m_closeTarget && m_closeCallback) (m_closeTarget->*m_closeCallback)();
    if (m_gachaPending) {
        Services::overlays().unblockTouches();
        Services::overlays().showLoading();
        CGameFriendDataManger::getInstance()->openGachaScene();
    }
    removeFromParentAndCleanup(true);
    release();
}
