/*
 * Shows server events or the first-pay offer as tabs of one frame and builds a tab's page when it
 * is first selected. initWith turns the reply into parallel lists of names, goals and finished
 * counts, creates the frame and puts badges on the tabs; the frame then reports back through its
 * delegate calls. Tabs and pages count from 1 while the lists count from 0, so tab 3 reads entry
 * 2. Pages lie side by side in m_content and are found by tag. Closing, jumping or opening the
 * shop removes the layer.
 */
#include "economy/CGameEventTaskLayer.h"

#include <algorithm>

#include "economy/CGameNewTaskListLayer.h"
#include "economy/CGameShowRewardMsgLayer.h"
#include "economy/EconomyReply.h"
#include "economy/ShopScene.h"
#include "economy/tasks/TaskInfo.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "player/NotifyManager.h"
#include "services/Services.h"
#include "services/Services.h"
#include "social/SocialWidgets.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameNotificationNode.h"
#include "net/DownloadedImage.h"

USING_NS_CC;

namespace {

constexpr float kTabHeight = 55;
constexpr float kPanelMargin = 85;
constexpr int kRewardBoxDepth = 100;

// The green button of an event by its "jump_page": the label of the place it opens.
const struct {
    int jumpPage;
    const char* label;
} kJumps[] = {{1, "LevelUp.function.type.6"},  {2, "LevelUp.function.type.11"}, {3, "LevelUp.function.type.3"},
              {5, "LevelUp.function.type.21"}, {6, "LevelUp.function.type.16"}, {7, "LevelUp.function.type.1"}};

// A goal of an event's reply as a task of the model.
TaskInfo* goalOf(CCDictionary* goal) {
    TaskInfo* task = TaskInfo::create();
    task->type = taskinfo::kEventGiftType;
    task->id = economy::intOf(goal, "TaskID");
    task->step = economy::intOf(goal, "Step");
    task->total = economy::intOf(goal, "Total");
    task->setTitle(CCString::create(economy::textOf(goal, "taskTitle")));
    task->setDescription(CCString::create(economy::textOf(goal, "taskDesc")));
    CCObject* object = nullptr;
    CCARRAY_FOREACH(economy::arrayOf(goal, "taskReward"), object) {
        auto* reward = dynamic_cast<CCDictionary*>(object);
        if (!reward) continue;
        task->rewards->addObject(TaskReward::create(task->id, economy::intOf(reward, "type"),
                                                    economy::intOf(reward, "id"), economy::intOf(reward, "num")));
    }
    return task;
}

// The badge of an event tab with goals to claim: pulsing, then a second at rest.
CCSprite* pulsingBadge() {
    CCSprite* badge = CCSprite::create("Map/m_number.png");
    if (!badge) return nullptr;
    badge->runAction(CCRepeatForever::create(CCSequence::create(
        CCScaleTo::create(0.1f, 1.3f), CCScaleTo::create(0.05f, 1.0f), CCScaleTo::create(0.1f, 1.3f),
        CCScaleTo::create(0.05f, 1.0f), CCDelayTime::create(1.0f), nullptr)));
    return badge;
}

}  // namespace

CGameEventTaskLayer* CGameEventTaskLayer::create(int tabCount, int tab, CCDictionary* data, int mode,
                                                 int touchPriority) {
    auto* layer = new CGameEventTaskLayer();
    if (!layer->initWith(tabCount, tab, data, mode, touchPriority)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Also runs when initWith has failed, so the retained members may still be null here.
CGameEventTaskLayer::~CGameEventTaskLayer() {
    CC_SAFE_RELEASE(m_data);
    CC_SAFE_RELEASE(m_events);
    CC_SAFE_RELEASE(m_groups);
    // A late download must not reach a window that is gone.
    CCNotificationCenter::sharedNotificationCenter()->postNotification(kGoneNotification, this);
}

bool CGameEventTaskLayer::initWith(int tabCount, int tab, CCDictionary* data, int mode, int touchPriority) {
    if (!CCLayer::init()) return false;
    m_tabCount = tabCount;
    m_touchPriority = touchPriority;
    m_mode = mode;
    // A missing reply, or one without a "task" dictionary, is replaced by an empty dictionary, so
    // the steps below simply find no events. Both are retained because the replacements are
    // autoreleased.
    m_data = data ? data : CCDictionary::create();
    m_data->retain();
    m_events = economy::dictOf(m_data, "task");
    if (!m_events) m_events = CCDictionary::create();
    m_events->retain();
    // The tabs follow the event names in byte order, whatever order the reply's object had.
    CCObject* key = nullptr;
    CCARRAY_FOREACH(m_events->allKeys(), key) m_names.push_back(static_cast<CCString*>(key)->m_sString);
    std::sort(m_names.begin(), m_names.end());

    m_groups = CCArray::create();
    m_groups->retain();
    int total = 0;
    // m_names, m_groups and m_finished share one index, so a name adds its entry to both lists
    // even when it has no goals. An event with two finished goals out of three stores 2 and adds 2
    // to total.
    for (const std::string& name : m_names) {
        CCArray* goals = CCArray::create();
        int finished = 0;
        CCObject* goal = nullptr;
        CCARRAY_FOREACH(economy::arrayOf(economy::dictOf(m_events, name.c_str()), "task"), goal) {
            auto* state = dynamic_cast<CCDictionary*>(goal);
            if (!state) continue;
            TaskInfo* task = goalOf(state);
            goals->addObject(task);
            if (task->isFinished()) ++finished;
        }
        m_groups->addObject(goals);
        m_finished.push_back(finished);
        total += finished;
    }

    m_visible = CCDirector::sharedDirector()->getVisibleSize();
    const float panelHeight = m_visible.height - kPanelMargin;
    if (mode == kFirstPay) {
        // Page 1 is the picture and page 2 the gifts. With the offer shown, tab 2 plus offset 0
        // gives page 2; without it, the single tab 1 plus offset 1 gives page 2 as well, so just
        // the picture is dropped.
        const bool offerShown = ServerReply::boolOf(m_data, "first_pay");
        m_tabCount = offerShown ? 2 : 1;
        m_pageOffset = offerShown ? 0 : 1;
        m_frame = CGameGeneralNoticeFrameLayer::createWithTitleFormat(m_tabCount, "New_Event_title.%d",
                                                                     touchPriority - 1, panelHeight, kTabHeight, 1, 1);
    } else {
        // With no finished goal in any event there is nothing to claim, so the badge goes now;
        // otherwise onGroupDone clears it after the last event is done.
        if (total == 0) NotifyManager::getInstance()->clearBadge(NOTIFY_EVENT);
        CCArray* titles = CCArray::create();
        for (const std::string& name : m_names) titles->addObject(CCString::create(name));
        m_tabCount = int(m_names.size());
        m_frame = CGameGeneralNoticeFrameLayer::createWithTitles(titles, touchPriority - 1, panelHeight, kTabHeight,
                                                                 1, 2);
        if (m_frame) m_frame->setActionCallback(this, menu_selector(CGameEventTaskLayer::onAction));
    }
    if (!m_frame) return false;
    // The content node and the delegate are in place before showWithTab, since selecting a tab
    // builds a page inside m_content.
    m_content = CCNode::create();
    m_frame->setContent(m_content, CCPointZero);
    m_frame->setDelegate(this);
    addChild(m_frame);
    // The requested tab counts from 0 and is held to the existing ones: 7 with three tabs becomes
    // 2, and -1 becomes 0. std::clamp needs an upper bound not below the lower one, hence the
    // check for no tabs.
    if (m_tabCount > 0) m_frame->showWithTab(std::clamp(tab, 0, m_tabCount - 1));

    CCArray* tabs = m_frame->getTabButtons();
    for (unsigned i = 0; i < tabs->count(); ++i) {
        auto* button = static_cast<CGameNormalButton*>(tabs->objectAtIndex(i));
        CCNode* badge = nullptr;
        if (mode == kFirstPay) {
            // The gifts are the last tab with or without the picture.
            if (int(i) == m_tabCount - 1) badge = CGameNotificationNode::create(NOTIFY_FIRST_PAY);
        } else if (i < m_finished.size() && m_finished[i] > 0) {
            badge = pulsingBadge();
        }
        if (!badge) continue;
        badge->setPosition(ccp(55, 10));
        // The tag lets onGroupDone find this badge and remove it.
        button->addChild(badge, 1, kBadgeTag);
    }
    Services::statusBar().slideItems(true);
    return true;
}

// Null for a page that is not there, which the tab handlers use as the sign to build it.
CCNode* CGameEventTaskLayer::getPage(int page) const {
    return m_content ? m_content->getChildByTag(page) : nullptr;
}

CCArray* CGameEventTaskLayer::getGoals(int event) const {
    return event >= 0 && unsigned(event) < m_groups->count() ? static_cast<CCArray*>(m_groups->objectAtIndex(unsigned(event)))
                                                            : nullptr;
}

// The tab gives the place and the tag the lookup; they differ when the picture is hidden, as the
// gifts are then tab 1 at x 0 with tag 2. On a screen 640 wide, tab 3 sits at x 1280. The page
// starts at y 55 and is 140 shorter than the visible height.
CCNode* CGameEventTaskLayer::makePage(int tab, int tag) {
    CCLayerColor* page = CCLayerColor::create(ccc4(0, 0, 0, 0), m_visible.width,
                                              m_visible.height - kPanelMargin - kTabHeight);
    page->setPosition(ccp(m_visible.width * float(tab - 1), kTabHeight));
    m_content->addChild(page, 0, tag);
    return page;
}

void CGameEventTaskLayer::onTabSelected(int index) {
    if (m_mode == kEvents) {
        buildEventPage(index);
        return;
    }
    const int page = index + m_pageOffset;
    if (getPage(page)) return;
    if (page == 1)
        buildImagePage(index);
    else if (page == 2)
        buildGiftPage(index);
}

void CGameEventTaskLayer::setButtonsFor(int jumpPage) {
    if (jumpPage == 0) {
        m_frame->setActionButton(1, nullptr, 0);
        return;
    }
    for (const auto& jump : kJumps)
        if (jump.jumpPage == jumpPage)
            m_frame->setActionButton(2, TranslationDirector::getText(jump.label), jumpPage);
}

void CGameEventTaskLayer::buildEventPage(int index) {
    if (index < 1 || size_t(index) > m_names.size()) return;
    CCDictionary* event = economy::dictOf(m_events, m_names[size_t(index - 1)].c_str());
    CCDictionary* info = economy::dictOf(event, "info");
    if (!info) return;
    // The button belongs to the frame, not to the page, so it is set before the return for a page
    // that already exists; set after it, going back to a tab would leave the button of the tab
    // shown before.
    setButtonsFor(economy::intOf(info, "jump_page"));
    if (index > kMostEventPages || getPage(index)) return;

    // T is 55 more than the page's height, so the header frame at T - 65 starts 10 below the
    // page's top.
    const float W = m_visible.width, T = m_visible.height - kPanelMargin;
    CCNode* page = makePage(index, index);
    const char* font = TranslationDirector::getText("text.font");
    if (CCSprite* back = CCSprite::create("GameOverUI/b_final_number_back.png")) {
        back->setAnchorPoint(ccp(0.5f, 1));
        back->setScaleX(1.3f);
        back->setOpacity(180);
        back->setPosition(ccp(W / 2, T - 68));
        page->addChild(back, 1);
    }
    for (bool mirrored : {false, true}) {
        if (CCSprite* ornament = CCSprite::create("GameOverUI/b_levelup_levelCB.png")) {
            ornament->setScale(0.6f);
            ornament->setFlipX(mirrored);
            ornament->setPosition(ccp(W / 2 + (mirrored ? 180 : -180), T - 90));
            page->addChild(ornament, 1);
        }
    }
    CCLabelTTF* subtitle = CCLabelTTF::create(economy::textOf(info, "sub_title").c_str(), font, 36);
    subtitle->setAnchorPoint(ccp(0.5f, 1));
    subtitle->setPosition(ccp(W / 2, T - 72));
    page->addChild(subtitle, 2);
    CCLabelTTF* description = CCLabelTTF::create(economy::textOf(info, "desc").c_str(), font, 28,
                                                 CCSizeMake(W - 80, 0), kCCTextAlignmentLeft);
    description->setAnchorPoint(ccp(0, 1));
    description->setColor(ccc3(224, 150, 18));
    description->setPosition(ccp(40, T - 130));
    page->addChild(description, 2);
    // The header grows with the text but is at least 172 high: a description 60 high keeps 172,
    // one 90 high gives 190 and leaves 35 between the text and the frame's lower edge.
    const float header = std::max(172.0f, description->getContentSize().height + 100);
    if (CCSprite* frame = CCSprite::create("PublicUI/a_task_layer_title_bk.png")) {
        const CCSize size = frame->getContentSize();
        // The image is stretched to an exact size, and a side of zero would mean dividing by zero.
        if (size.width > 0 && size.height > 0) {
            frame->setScaleX(W / size.width);
            frame->setScaleY(header / size.height);
        }
        frame->setAnchorPoint(ccp(0.5f, 1));
        frame->setPosition(ccp(W / 2, T - 65));
        page->addChild(frame, 0);
    }
    // The list takes the rest of the page. With a visible height of 960 and a header of 172, T is
    // 875 and the list 648 high, overlapping by 10 the header frame, which ends at 638.
    const CCSize listSize(W, T - kTabHeight - header);
    CCLayerColor* shade = CCLayerColor::create(ccc4(0, 0, 0, 120), listSize.width, listSize.height);
    page->addChild(shade, 0);
    if (CGameNewTaskListLayer* list =
            CGameNewTaskListLayer::create(listSize, getGoals(index - 1), m_touchPriority,
                                          CGameNewTaskListLayer::kEventGifts, index)) {
        // The list was given the tab number as its group index, and onGroupDone reads it back to
        // find the event.
        list->setGroupDoneListener(this, callfuncO_selector(CGameEventTaskLayer::onGroupDone));
        shade->addChild(list);
    }
}

// Sets the finished count of the list's event to 0, takes the badge off its tab, and clears the
// events badge once all counts are 0. With counts 0, 2, 1, finishing tab 2 leaves 0, 0, 1 and the
// events badge stays; finishing tab 3 then clears it.
void CGameEventTaskLayer::onGroupDone(CCObject* sender) {
    auto* list = dynamic_cast<CGameNewTaskListLayer*>(sender);
    if (!list) return;
    const int index = list->getGroupIndex();
    if (index < 1 || size_t(index) > m_finished.size()) return;
    m_finished[size_t(index - 1)] = 0;
    CCArray* tabs = m_frame->getTabButtons();
    if (unsigned(index - 1) < tabs->count())
        static_cast<CCNode*>(tabs->objectAtIndex(unsigned(index - 1)))->removeChildByTag(kBadgeTag, true);
    if (std::all_of(m_finished.begin(), m_finished.end(), [](int n) { return n == 0; }))
        NotifyManager::getInstance()->clearBadge(NOTIFY_EVENT);
}

// The gifts are the goals of the first event in name order, and the page has tag 2 whichever tab
// it is on.
void CGameEventTaskLayer::buildGiftPage(int tab) {
    CCNode* page = makePage(tab, 2);
    if (CGameNewTaskListLayer* list = CGameNewTaskListLayer::create(
            page->getContentSize(), getGoals(0), m_touchPriority, CGameNewTaskListLayer::kFirstPayGifts, 0)) {
        list->setRewardListener(this, callfuncO_selector(CGameEventTaskLayer::onFirstPayRewards));
        page->addChild(list);
    }
}

void CGameEventTaskLayer::onFirstPayRewards(CCObject* rewards) {
    const CCSize size(m_visible.width, m_visible.height - 260);
    // The box asks for touches ahead of the frame, whose priority is just 1 below the layer's, and
    // is drawn over it by its depth.
    if (CGameShowRewardMsgLayer* box =
            CGameShowRewardMsgLayer::create(dynamic_cast<CCArray*>(rewards), size, m_touchPriority - 10))
        addChild(box, kRewardBoxDepth);
}

std::string CGameEventTaskLayer::imagePath() const {
    return downloaded::imagePathForUrl(economy::textOf(m_data, "first_pay_image_url"));
}

std::string CGameEventTaskLayer::imageDigest() const {
    return economy::textOf(m_data, "first_pay_image_md5");
}

// Shows the picture at once when the local file already matches the reply's digest; otherwise a
// loading circle stands in until onImageDownloaded. The listener is set before the download is
// queued, so that a finished download has someone to report to.
void CGameEventTaskLayer::buildImagePage(int tab) {
    CCNode* page = makePage(tab, 1);
    const CCSize size = page->getContentSize();
    const std::string path = imagePath();
    // Width between the two side lines: half the page until a picture is there, then the picture's
    // own width. On a page 640 wide the lines stand at 160 and 480 during a download, and at 70
    // and 570 around a picture 500 wide.
    float column = size.width / 2;
    if (downloaded::fileHasDigest(path, imageDigest())) {
        CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(path.c_str());
        showImage(texture);
        if (m_imageButton) column = m_imageButton->getContentSize().width;
    } else {
        if (CCSprite* circle = social::loadingCircle()) {
            circle->setPosition(ccp(size.width / 2, size.height / 2));
            page->addChild(circle, 2, kLoadingTag);
        }
        Services::notices().setEventImageListener(this);
        Services::notices().queueImageDownload(CCString::create(economy::textOf(m_data, "first_pay_image_url")), path,
                                               kImageIndex);
    }
    for (bool right : {false, true}) {
        if (CCSprite* line = CCSprite::create("SocialUI/s_chat_frame_line_b.png")) {
            // Each line is anchored at its bottom inner edge, so it lies outside the column and
            // stretches upward.
            line->setAnchorPoint(ccp(right ? 0 : 1, 0));
            line->setFlipX(!right);
            const float height = line->getContentSize().height;
            if (height > 0) line->setScaleY(size.height / height);
            line->setPosition(ccp(size.width / 2 + (right ? column / 2 : -column / 2), 0));
            page->addChild(line, 1);
        }
    }
}

// Does nothing without page 1. A null texture gives the error picture with the same tap handler,
// and an earlier button is removed first so that two pictures never overlap.
void CGameEventTaskLayer::showImage(CCTexture2D* texture) {
    CCNode* page = getPage(1);
    if (!page) return;
    if (m_imageButton) m_imageButton->removeFromParentAndCleanup(true);
    const SEL_MenuHandler tapped = menu_selector(CGameEventTaskLayer::onImageTapped);
    m_imageButton = texture ? CGameNormalButton::createWithTexture(texture, nullptr, tapped, this,
                                                                   m_touchPriority - 2, true)
                            : CGameNormalButton::create("PublicUI/error.jpg", nullptr, tapped, this,
                                                        m_touchPriority - 2, true);
    if (!m_imageButton) return;
    m_imageButton->setPosition(ccp(page->getContentSize().width / 2, page->getContentSize().height / 2));
    page->addChild(m_imageButton, 2);
}

void CGameEventTaskLayer::onImageDownloaded(int, const char* path) {
    CCNode* page = getPage(1);
    // onCloseClicked may have removed the page while the download was running.
    if (!page) return;
    page->removeChildByTag(kLoadingTag, true);
    // Only the picture the server described is shown: a file of another digest gets the error
    // picture, which still leads to the recharge list.
    CCTexture2D* texture = nullptr;
    if (path && downloaded::fileHasDigest(path, imageDigest())) {
        // The texture cache is keyed by path and would hand back an older picture loaded from the
        // same file, so that entry is dropped before loading.
        CCTextureCache::sharedTextureCache()->removeTextureForKey(path);
        texture = CCTextureCache::sharedTextureCache()->addImage(path);
    }
    showImage(texture);
}

void CGameEventTaskLayer::onImageTapped(CCObject*) {
    ShopScene* shop = ShopScene::create();
    if (!shop) return;
    shop->showTab(2, 0);
    Services::scenes().pushScene(shop, 0.5f);
    Services::statusBar().slideItems(false);
    // Comes last because leaving the parent may delete this layer.
    removeFromParentAndCleanup(true);
}

void CGameEventTaskLayer::onAction(CCObject* sender) {
    auto* button = dynamic_cast<CGameNormalButton*>(sender);
    if (!button) return;
    // The jump may drop the last reference to this layer, which is still used afterwards; the
    // retain keeps it alive until the release below.
    retain();
    // The event data names the hub page of its button by number.
    Services::hub().jumpToPage(HubPage(button->getButtonIndex()));
    Services::statusBar().slideItems(false);
    removeFromParentAndCleanup(true);
    release();
}

// First half of closing: the layer itself stays until the frame calls onFrameClosed.
void CGameEventTaskLayer::onCloseClicked(int index) {
    // The page of the current tab slides out with the frame; the others go now.
    const int kept = m_mode == kFirstPay ? index + m_pageOffset : index;
    social::removeChildrenExcept(m_content, kept);
    Services::statusBar().slideItems(false);
}

void CGameEventTaskLayer::onFrameClosed() {
    removeFromParentAndCleanup(true);
}
