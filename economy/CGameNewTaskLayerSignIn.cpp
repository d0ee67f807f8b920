// The task window's first tab: the sign-in calendar, one cell per sign-in day with its reward,
// and the sign button that signs the next day (the second day leaves through the gacha screen,
// whose ten-draw is that day's reward).
#include <algorithm>
#include <cmath>

#include "economy/tasks/TaskDataManager.h"
#include "gamedata/CGameSceneDataManager.h"
#include "economy/CGameEmailRewardList.h"
#include "economy/CGameNewTaskLayer.h"
#include "economy/EconomyReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/model/HomeCardDelegate.h"
#include "net/CGameSceneHttpManager.h"
#include "player/FTUEManager.h"
#include "player/NotifyManager.h"
#include "social/CGameFriendDataManger.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameNotificationNode.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/NewTableView.h"

// Builds the sign-in page and signs the next day. buildSignIn reads the signed count and the open
// flag from the stored reply, loads the days from the database and lays out picture, button, table
// and title. The cells are drawn from m_signedDays and m_signOpen, so both must be current before
// a reload. A press on the button runs onSign, and a successful request goes on through
// onSignReply to onSignLanded, which advances the count and redraws. m_signingDay and m_flyFrom
// carry the day and its start point across the wait for the server.
USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The two tutorial steps follow each other: buildSignIn starts the first while a day can be
// signed, and onSign finishes it and starts the second.
constexpr const char* kSignStep = "kFTUE_Tip_Task_1";
constexpr const char* kCloseStep = "kFTUE_Tip_Task_2";
constexpr const char* kOpenButton = "SocialUI/s_signIn_Layer_bt_s.png";
constexpr const char* kSignedButton = "SocialUI/s_signIn_Layer_bt_n.png";
constexpr int kTenDrawReward = 25;
constexpr int kDetailDepth = 100;
constexpr float kMaxTilt = 30;
// Distance from the centred offset at which the button reaches its full tilt: 70 units, half the
// width of a day cell.
constexpr float kTiltSpan = 70;
const ccColor3B kWhite = {255, 255, 255};
const ccColor3B kBlack = {0, 0, 0};

void startStep(const char* step) {
    FTUEManager::getInstance()->startStep(step, nullptr, nullptr, CCPointZero);
}

std::string formatted(const char* key, int value) {
    return formatLocalized(key, value);
}

CGameStrokeLabel* strokeLabel(const std::string& caption, float size, float stroke) {
    return CGameStrokeLabel::create(caption.c_str(), TranslationDirector::getText("text.font"), size, stroke,
                                    kWhite, kBlack);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Day cell

CGameSignInTaskList* CGameSignInTaskList::create(const char* background, TaskInfo* day, int touchPriority,
                                                 int signedDays, int signOpen, int index) {
    auto* cell = new CGameSignInTaskList();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    cell->m_background = spriteOrEmpty(background);
    cell->m_background->setAnchorPoint(CCPointZero);
    cell->m_background->setPosition(ccp(10, -8));
    cell->addChild(cell->m_background);
    cell->setDay(touchPriority, day, signedDays, signOpen, index);
    return cell;
}

// Fills a new cell and refills a reused one, so everything the previous day left behind goes
// first: the background's children and the user object. Without that reset a day whose reward is
// no card would still open the former day's item.
void CGameSignInTaskList::setDay(int touchPriority, TaskInfo* day, int signedDays, int signOpen, int index) {
    m_touchPriority = touchPriority;
    CCSprite* b = m_background;
    b->removeAllChildrenWithCleanup(true);
    setUserObject(nullptr);
    const CCSize size = b->getContentSize();
    // Indexes are 0-based, so the number of signed days is also the index of the next one to sign:
    // after 3 signed days the cell at index 3 is today, provided signing is open.
    const bool today = signOpen != 0 && index == signedDays;
    if (today) {
        if (CCSprite* glow = CCSprite::create("SocialUI/s_signIn_list_s_bg.png")) {
            // The negative depth draws the glow behind the background sprite, although it is its
            // child.
            glow->setPosition(ccp(size.width / 2, size.height / 2));
            b->addChild(glow, -1, kTodayTag);
        }
    }
    // The icon comes back in one of two forms: an item, shown as a card, or a string naming a
    // picture file. The amount under a picture is taken from the first reward alone.
    CCObject* reward = day ? TaskDataManager::createRewardIcon(day, 0, 0, 0) : nullptr;
    auto* first = day && day->rewards->count() ? static_cast<TaskReward*>(day->rewards->objectAtIndex(0)) : nullptr;
    if (HomeCardDelegate* item = dynamic_cast<HomeCardDelegate*>(reward)) {
        if (CGameItemCard* card = CGameItemCard::create(item, false, touchPriority - 1, true)) {
            card->listener = this;
            // The card takes no touches itself, so a tap on it is left to the table and arrives in
            // tableCellTouched.
            card->setTouchEnabled(false);
            card->setScale(0.65f);
            card->setPosition(ccp(size.width / 2, 118));
            b->addChild(card, 0, kRewardTag);
            // Only a card reward leaves its item here; for a picture the user object stays null.
            // tableCellTouched hands it to the detail view.
            setUserObject(reward);
        }
    } else if (CCString* icon = dynamic_cast<CCString*>(reward)) {
        if (CCSprite* sprite = CCSprite::create(icon->getCString())) {
            sprite->setPosition(ccp(size.width / 2, 140));
            b->addChild(sprite, 0, kRewardTag);
            const int amount = first ? first->num : 0;
            // A ten-draw without an amount gets a caption on its picture and sits lower, at 115
            // instead of 140. Another reward with amount 0 shows the bare picture.
            if (amount == 0 && first && first->type == kTenDrawReward) {
                CCLabelTTF* caption = CCLabelTTF::create(TranslationDirector::getText("New_Tadk_SignIn_bt.3"),
                                                         TranslationDirector::getText("text.font"), 22);
                caption->setPosition(ccp(64, 26));
                sprite->addChild(caption);
                sprite->setPosition(ccp(size.width / 2, 115));
            } else if (amount != 0) {
                CCLabelTTF* count = CCLabelTTF::create(CCString::createWithFormat("%d", amount)->getCString(),
                                                       TranslationDirector::getText("number.font"), 30);
                count->setPosition(ccp(sprite->getContentSize().width / 2, -20));
                sprite->addChild(count);
            }
        }
    }

    CCNode* mark = nullptr;
    // With 3 days signed and signing open, cells 0 to 2 get the check, cell 3 the title for today
    // and cell 4 the number 5. With signing closed, cell 3 falls through to the last branch and
    // shows its number, 4.
    if (index < signedDays) {
        if (CCSprite* check = CCSprite::create("SocialUI/s_sorps_friendlist_Icon.png")) {
            check->setScale(0.5f);
            mark = check;
        }
    } else if (today) {
        mark = strokeLabel(TranslationDirector::getText("New_Task_SignIn_ok_title"), 20, 1);
    } else {
        mark = strokeLabel(formatted("New_Task_SignIn_title", index + 1), 20, 1);
    }
    if (mark) {
        mark->setPosition(ccp(size.width / 2, 30));
        b->addChild(mark, 1, kMarkTag);
    }
}

// ---------------------------------------------------------------------------------------------
// The page

// The width the screens are laid out for; a wider screen shows more of it (the height is fixed).
constexpr float kDesignWidth = 1024;

// Gives the content offset that puts the middle of a day's cell in the middle of the view. In a
// view 1024 wide, day 3 has its middle at 3 * 140 + 70 = 490, so the offset is 512 - 490 = 22; day
// 0 gives 442. Before the table exists the screen width stands in for the view's.
float CGameNewTaskLayer::offsetForDay(int day) const {
    const float width = m_dayTable ? m_dayTable->getViewSize().width : m_visible.width;
    return width / 2 - (float(day) * kDayWidth + kDayWidth / 2);
}

// Runs its query once for the layer's lifetime; later calls keep the first array. The array is
// created autoreleased, so it needs the retain to outlast this call.
void CGameNewTaskLayer::loadDays() {
    if (m_days) return;
    m_days = CCArray::create();
    m_days->retain();
    CCArray* rows = CCArray::create();
    CGameSceneDataManager::getInstance()->queryRows("select ID from TaskLibrary where Type=5", rows);
    CCObject* row = nullptr;
    CCARRAY_FOREACH(rows, row) {
        if (auto* id = dynamic_cast<CCString*>(row)) m_days->addObject(loadTaskInfo(id->intValue()));
    }
}

// The order matters: the count, the open flag and the days have to be in place before the table is
// reloaded, because the cell methods read them.
void CGameNewTaskLayer::buildSignIn(CCNode* page) {
    auto* data = dynamic_cast<CCDictionary*>(m_tabData->objectForKey("TASK1"));
    m_signedDays = std::max(0, economy::intOf(data, "number"));
    m_signOpen = economy::intOf(data, "reward");
    loadDays();
    if (m_signOpen == 0) NotifyManager::getInstance()->clearBadge(NOTIFY_REGISTER);
    const float W = m_visible.width;
    const CCSize pageSize = page->getContentSize();

    float backgroundHeight = pageSize.height;
    // The days' row spans the panel's picture as it is shown: on a frame wider than the picture
    // it keeps inside the picture, centred, rather than run past its sides.
    float rowWidth = W;
    const char* backgroundFile = "SocialUI/s_signIn_Layer_bg.jpg";
    if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(backgroundFile)) {
        const CCSize full = texture->getContentSize();
        // A picture wider than the screen is cropped evenly on both sides: 1136 on a screen of
        // 1024 starts at (1136 - 1024) / 2 = 56.
        const float width = std::min(W, full.width);
        // Never narrower than the design's 1024 units (the whole screen where no design size is
        // set), as on the design's own screen.
        const bool designed = CCEGLView::sharedOpenGLView()->getDesignResolutionSize().width > 0;
        // On a screen 1366 wide with a picture of 1136 the row becomes 1136 wide and starts at
        // (1366 - 1136) / 2 = 115. On a screen of 1024 it fills the width.
        rowWidth = std::min(W, std::max(designed ? kDesignWidth : W, full.width));
        CCSprite* background =
            CCSprite::createWithTexture(texture, CCRectMake((full.width - width) / 2, 0, width, full.height));
        background->setPosition(ccp(pageSize.width / 2, pageSize.height / 2));
        page->addChild(background);
        backgroundHeight = full.height;
        // Drops only the cache's hold on the texture. The sprite retains it, so the large picture
        // is freed together with the page.
        CCTextureCache::sharedTextureCache()->removeTextureForKey(backgroundFile);
    }

    m_signButton = CGameNormalButton::create(kOpenButton, nullptr, menu_selector(CGameNewTaskLayer::onSign), this,
                                             m_touchPriority - 3, true);
    if (m_signButton) {
        m_signButton->setStrokeLabel(TranslationDirector::getText("New_Task_SignIn_bt.1"),
                                     TranslationDirector::getText("text.font"), 30, CCSizeZero, ccp(0, -30),
                                     2);
        m_signButton->setPosition(ccp(W / 2, 200));
        page->addChild(m_signButton, 3);
    }

    m_dayTable = NewTableView::create(this, CCSizeMake(rowWidth, 200), nullptr);
    m_dayTable->setDirection(kCCScrollViewDirectionHorizontal);
    m_dayTable->setDelegate(this);
    // Lower values are served first, so the button at -3 gets a touch before the table at -2.
    m_dayTable->setTouchPriority(m_touchPriority - 2);
    m_dayTable->setPosition(ccp((W - rowWidth) / 2, 310));
    page->addChild(m_dayTable, 2);
    m_dayTable->reloadData();

    int centred = m_signedDays;
    if (m_signOpen == 0) {
        showSigned();
        // Nothing is left to sign today, so the row rests on the day signed last instead of the
        // next one.
        centred = m_signedDays - 1;
    } else {
        startStep(kSignStep);
    }
    // Stored before the row is moved, because scrollViewDidScroll measures the button's tilt from
    // this value.
    m_centredOffset = offsetForDay(centred);
    m_dayTable->setContentOffset(ccp(m_centredOffset, 0), false);

    m_title = strokeLabel(formatted("New_Task_SignIn_title_1", m_signedDays), 30, 1);
    m_title->setPosition(ccp(W / 2, backgroundHeight - 45));
    page->addChild(m_title, 3);
    page->setPosition(ccp(0, 55));
}

// Turns the button into its signed state. The rotation is reset here because scrollViewDidScroll
// stops changing it once m_signOpen is 0, and the last tilt would remain.
void CGameNewTaskLayer::showSigned() {
    if (!m_signButton) return;
    m_signButton->setEnabled(false);
    m_signButton->setLabelString(TranslationDirector::getText("New_Task_SignIn_bt.2"), ccp(0, -30));
    m_signButton->setNormalImage(kSignedButton, 1);
    m_signButton->setRotation(0);
}

CCSize CGameNewTaskLayer::cellSizeForTable(CCTableView*) {
    return CCSizeMake(kDayWidth, kDayHeight);
}

unsigned int CGameNewTaskLayer::numberOfCellsInTableView(CCTableView*) {
    return m_days ? m_days->count() : 0;
}

CCTableViewCell* CGameNewTaskLayer::tableCellAtIndex(CCTableView* table, unsigned int idx) {
    TaskInfo* day = m_days && idx < m_days->count() ? static_cast<TaskInfo*>(m_days->objectAtIndex(idx)) : nullptr;
    if (auto* cell = dynamic_cast<CGameSignInTaskList*>(table->dequeueCell())) {
        cell->setDay(m_touchPriority - 3, day, m_signedDays, m_signOpen, int(idx));
        return cell;
    }
    return CGameSignInTaskList::create("SocialUI/s_signIn_list_bg.png", day, m_touchPriority - 3, m_signedDays,
                                       m_signOpen, int(idx));
}

void CGameNewTaskLayer::tableCellTouched(CCTableView*, CCTableViewCell* cell) {
    if (m_tutorialLock || !cell) return;
    openRewardDetail(cell->getUserObject(), cell->convertToWorldSpace(CCPointZero), m_touchPriority - 20, this,
                     kDetailDepth);
}

void CGameNewTaskLayer::scrollViewDidScroll(CCScrollView* view) {
    if (view != m_dayTable || m_signOpen == 0 || !m_signButton) return;
    const float e = view->getContentOffset().x - m_centredOffset;
    // The tilt grows linearly and is then held: 35 units off centre give 15 degrees, and 100 units
    // to the negative side give -30.
    const float tilt = std::fabs(e) <= kTiltSpan ? e / kTiltSpan * kMaxTilt : (e < 0 ? -kMaxTilt : kMaxTilt);
    m_signButton->setRotation(tilt);
}

void CGameNewTaskLayer::onSign(CCObject*) {
    if (!FTUEManager::isActionAllowed(1, kSignStep)) return;
    FTUEManager::getInstance()->finishStep(kSignStep, false);
    startStep(kCloseStep);
    m_signState = 2;
    m_gachaPending = false;
    // After the last day in the table there is nothing to sign, and no request is sent.
    if (!m_days || m_signedDays < 0 || unsigned(m_signedDays) >= m_days->count()) return;
    TaskInfo* day = static_cast<TaskInfo*>(m_days->objectAtIndex(unsigned(m_signedDays)));
    // Retained before the old day is released, since both are the same object when the player
    // tries again after a failed reply.
    day->retain();
    CC_SAFE_RELEASE(m_signingDay);
    m_signingDay = day;
    // Brings the day back to the middle of the view, which is where m_flyFrom is taken below.
    if (m_dayTable) m_dayTable->setContentOffset(ccp(offsetForDay(m_signedDays), 0), false);
    if (m_signedDays == 1) {
        // The second day's reward is a ten-draw: the gacha screen draws it with the day's task id.
        CGameFriendDataManger::getInstance()->gachaTaskId = day->id;
        // This path sends no sign-in request from here. The task id and this flag are set before
        // the frame is told to close, so that they are ready for whatever the closing triggers.
        m_gachaPending = true;
        m_frame->onClose(nullptr);
        return;
    }
    Services::overlays().showLoading();
    CCString* nickname = CGamePlayerInfoManager::getInstance()->getNickname();
    CGameSceneHttpManager::getInstance()->requestSigninDoit(
        this, callfuncO_selector(CGameNewTaskLayer::onSignReply), day->id,
        CCString::create(nickname ? nickname->getCString() : ""));
    if (m_dayTable) m_flyFrom = m_dayTable->convertToWorldSpace(ccp(m_dayTable->getViewSize().width / 2 - 40, 192));
}

void CGameNewTaskLayer::onSignReply(CCObject* reply) {
    Services::overlays().hideLoading();
    if (!ServerReply::succeeded(reply)) {
        // The day stays signable; the player learns why (signed before, a lost reply).
        Services::overlays().showErrorCode(economy::replyErrorCode(reply));
        return;
    }
    if (!m_signingDay) return;
    // Touches stay blocked while the reward flies, until onSignLanded lifts the block. The early
    // returns above come before it, so they leave nothing blocked.
    Services::overlays().blockTouches();
    CCDictionary* data = economy::dictOf(ServerReply::dictionary(reply), "data");
    CCDictionary* rewardInfo = economy::dictOf(data, "RewardInfo");
    TaskDataManager::getInstance()->finishTask(m_signingDay->id);
    TaskDataManager::flyClaimedReward(m_flyFrom, m_signingDay, rewardInfo, this,
                                      callfunc_selector(CGameNewTaskLayer::onSignLanded));
}

void CGameNewTaskLayer::onSignLanded() {
    if (m_dayTable && m_signState == 2) {
        m_title->setString(formatted("New_Task_SignIn_title_1", m_signedDays + 1).c_str());
        // The flag and the count change before the reload so that the cells redraw with them. From
        // a count of 4, the title reads 5, the cell at index 4 gets its check and loses the glow,
        // and the row stays centred on index 4.
        m_signOpen = 0;
        const int signedDay = m_signedDays;
        if (m_signedDays < kMostSignedDays) ++m_signedDays;
        m_dayTable->reloadData();
        m_dayTable->setContentOffset(ccp(offsetForDay(signedDay), 0), false);
        showSigned();
        NotifyManager::getInstance()->clearBadge(NOTIFY_REGISTER);
    } else {
        startStep(kSignStep);
    }
    Services::overlays().unblockTouches();
}
