/*
 * Draws one place of a machine's job list as free, locked, running or completed, and turns a press
 * on its button into a speed-up or a collect call on the target. setJob picks the look from the
 * object it is given and rebuilds the nodes only when the look or the object changes;
 * updateProgress then refreshes time, bar and price. The job's state flag links the steps:
 * building the nodes clears it, showing the completed look sets it, and setJob and onButtonPressed
 * read it. The job is retained, the target is not.
 */
#include "home/HomeTableViewCell.h"

#include <strings.h>

#include "gamedata/text/TranslationDirector.h"
#include "home/HomeData.h"
#include "home/Recipe.h"
#include "home/model/HomeCardDelegate.h"
#include "player/CGamePlayerInfoManager.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const ccColor3B kDoneGreen = {52, 225, 20};
constexpr float kIconScale = 0.66f;

// A locked place is marked by a text object instead of a job. Upper and lower case count the same,
// and null or any other object answers false.
bool isLockText(CCObject* object) {
    auto* text = dynamic_cast<CCString*>(object);
    return text && strcasecmp(text->getCString(), "Lock") == 0;
}

CCSprite* centred(const char* image, float w, float h, int tag) {
    CCSprite* sprite = CCSprite::create(image);
    if (!sprite) return nullptr;
    sprite->setPosition(ccp(w / 2, h / 2));
    sprite->setTag(tag);
    return sprite;
}

}  // namespace

// The target is stored without a retain, so it has to outlive the cell's button presses. Without
// both selectors a press does nothing.
HomeTableViewCell* HomeTableViewCell::create(CCObject* target, SEL_MenuHandler speedUpSelector,
                                             SEL_MenuHandler finishSelector) {
    auto* cell = new HomeTableViewCell();
    cell->autorelease();
    cell->m_target = target;
    cell->m_speedUpSelector = speedUpSelector;
    cell->m_finishSelector = finishSelector;
    return cell;
}

HomeTableViewCell::~HomeTableViewCell() {
    CC_SAFE_RELEASE(m_object);
}

// Retains the new object before it releases the old one, so an object that only the old one kept
// alive survives the change.
void HomeTableViewCell::setObject(CCObject* object) {
    if (object == m_object) return;
    CC_SAFE_RETAIN(object);
    CC_SAFE_RELEASE(m_object);
    m_object = object;
}

// Cheap to call repeatedly: with the same running job only the progress is refreshed, and a job
// already shown as completed returns at once, without even taking over a new index or size.
void HomeTableViewCell::setJob(int index, CCObject* object, const CCSize& cellSize) {
    if (m_state == kTimerShownDone && object == m_object) return;
    m_jobIndex = index;
    m_cellSize = cellSize;
    auto* job = dynamic_cast<ProgressDelegate*>(object);
    if (job && job->getStateFlag()) {
        // Finished while nobody looked: the completed look at once, never rebuilt again.
        m_state = kTimer;
        setObject(object);
        rebuild();
        updateProgress();
        m_state = kTimerShownDone;
        return;
    }
    // A job wins over the lock text, and whatever is neither, null included, makes a free place.
    const int wanted = job ? kTimer : isLockText(object) ? kLocked : kFree;
    if (wanted != m_state || m_state == kUnbuilt || object != m_object) {
        m_state = wanted;
        setObject(object);
        rebuild();
    }
    if (m_state == kTimer) updateProgress();
}

// The pointers are cleared along with the children, since removal may free the nodes and the later
// null tests in updateProgress and showCompleted rely on them.
void HomeTableViewCell::clearNodes() {
    removeAllChildrenWithCleanup(true);
    m_actionButton = nullptr;
    m_icon = nullptr;
    m_background = nullptr;
    m_progressBar = nullptr;
    m_progressMask = nullptr;
}

void HomeTableViewCell::rebuild() {
    clearNodes();
    const float w = m_cellSize.width, h = m_cellSize.height;
    switch (m_state) {
        case kFree:
            if (CCSprite* place = centred("homeUI/h_decompose_item_bg.png", w, h, kPlaceTag)) addChild(place);
            break;
        case kLocked:
            if (CCSprite* place = centred("homeUI/h_decompose_lock.png", w, h, kPlaceTag)) addChild(place);
            break;
        case kTimer:
            if (auto* job = dynamic_cast<ProgressDelegate*>(m_object)) buildTimerJob(job, w, h);
            break;
        default:
            break;
    }
}

void HomeTableViewCell::buildTimerJob(ProgressDelegate* job, float w, float h) {
    m_icon = CCSprite::create(job->getStripIcon().c_str());
    if (m_icon) {
        m_icon->setScale(kIconScale);
        if (dynamic_cast<Recipe*>(job)) {
            m_icon->setAnchorPoint(ccp(0, 0.5f));
            m_icon->setPosition(ccp(35, h / 2 + 2));
            // Goes in before the icon at the same z and so lies beneath it.
            if (CCSprite* strip = CCSprite::create("homeUI/h_progress_bg.png")) {
                strip->setAnchorPoint(ccp(0, 0.5f));
                strip->setPosition(ccp(80, h / 2 + 2));
                addChild(strip);
            }
        } else {
            m_icon->setPosition(ccp(w / 2 - 9, h / 2 + 2));
        }
        addChild(m_icon, 0, kIconTag);
    }
    m_background = centred("homeUI/h_decompose_item_bg.png", w, h, kBackgroundTag);
    if (m_background) addChild(m_background, 0);

    if (CCSprite* barImage = CCSprite::create("homeUI/h_decompose_progress_bar.png")) {
        m_progressBar = CCProgressTimer::create(barImage);
        m_progressBar->setType(kCCProgressTimerTypeBar);
        // Midpoint x 1 with a change rate in x only makes the bar uncover its texture from the
        // right end; updateProgress moves the whole bar left to make up for it.
        m_progressBar->setMidpoint(ccp(1, 0));
        m_progressBar->setBarChangeRate(ccp(1, 0));
        m_progressBar->setPercentage(0);
        m_progressBar->setAnchorPoint(ccp(0, 0.5f));
        m_progressBar->setPosition(ccp(w / 2 - 135, h / 2 - 23));
        addChild(m_progressBar, 0, kBarTag);
    }
    m_progressMask = CCSprite::create("homeUI/h_decompose_progress_bar_mask.png");
    if (m_progressMask) {
        m_progressMask->setAnchorPoint(ccp(0, 0.5f));
        m_progressMask->setPosition(ccp(w / 2 - 138, h / 2 - 22));
        addChild(m_progressMask, 1, kMaskTag);
    }

    CGameNormalButton* button = CGameNormalButton::create(
        "homeUI/h_button_speed.png", nullptr, menu_selector(HomeTableViewCell::onButtonPressed), this,
        kButtonPriority, true);
    if (button) {
        button->setPosition(ccp(w / 2 + 88, h / 2));
        if (CCSprite* gem = CCSprite::create("Map/m_icon_gem_small.png")) {
            gem->setPosition(ccp(0, 24));
            button->addChild(gem);
        }
        // This text is replaced when setJob calls updateProgress right after the build.
        CGameStrokeLabel* price = CGameStrokeLabel::create("200", TranslationDirector::getText("number.font"), 32,
                                                           1, ccWHITE, ccBLACK);
        price->setPosition(ccp(0, -13));
        button->addChild(price, 0, kPriceTag);
        // The tag carries the job index, which the target can read from the button it is handed.
        addChild(button, 1, kButtonTagBase + m_jobIndex);
        m_actionButton = button;
    }

    CCLabelTTF* time = CCLabelTTF::create("", TranslationDirector::getText("number.font"), 32);
    time->setAnchorPoint(ccp(0, 0.5f));
    time->setPosition(ccp(w / 2 - 128, h / 2));
    addChild(time, 0, kTimeTag);
    // The nodes just built show a running job, so the flag must say so. For a job that is already
    // finished this is what lets the updateProgress call in setJob reach showCompleted; with the
    // flag still set it would return early and leave the running look.
    job->setStateFlag(false);
}

void HomeTableViewCell::updateProgress() {
    auto* job = dynamic_cast<ProgressDelegate*>(m_object);
    if (m_state != kTimer || !job) return;
    const float w = m_cellSize.width, h = m_cellSize.height;
    // The flag limits showCompleted to one run per build, however often this is called afterwards.
    if (job->getRemainingTime() <= 0) {
        if (!job->getStateFlag()) showCompleted(job);
        return;
    }
    job->updateTimer();
    // Both values are read after updateTimer, which may change them. If the time runs out right
    // there, the completed look comes with the next call.
    const float total = job->getTimeCost();
    const float remaining = job->getRemainingTime();
    if (m_progressBar && total > 0) {
        m_progressBar->setPercentage((total - remaining) / total * 100);
        // The filled part grows from the left edge as the texture slides in.
        const float barWidth = m_progressBar->getContentSize().width;
        // With a bar 200 wide, a total of 100 and 25 remaining, the right 75 percent of the
        // texture is visible, from 50 to 200. Moving the bar left by 200 * 25 / 100 = 50 puts that
        // part at 0 to 150, so it starts at the left edge.
        m_progressBar->setPosition(ccp(w / 2 - 135 - barWidth * remaining / total, h / 2 - 25));
    }
    if (auto* time = dynamic_cast<CCLabelTTF*>(getChildByTag(kTimeTag))) {
        std::string text;
        HomeData::formatTime(text, int(remaining));
        time->setString(text.c_str());
    }
    if (m_actionButton) {
        if (auto* price = dynamic_cast<CGameStrokeLabel*>(m_actionButton->getChildByTag(kPriceTag))) {
            price->setString(
                CCString::createWithFormat("%d", HomeData::getSpeedUpCost(int(remaining)))->getCString());
        }
    }
}

// Changes the running look in place and expects the nodes of buildTimerJob. The full bar is a
// plain sprite, as nothing about it moves any more.
void HomeTableViewCell::showCompleted(ProgressDelegate* job) {
    const float w = m_cellSize.width, h = m_cellSize.height;
    if (m_progressBar) {
        m_progressBar->setVisible(false);
        // Gives up the bar's tag, so that kBarTag finds the full bar added below and not the
        // hidden timer.
        m_progressBar->setTag(0);
    }
    if (CCSprite* full = CCSprite::create("homeUI/h_decompose_progress_bar.png")) {
        full->setAnchorPoint(ccp(0, 0.5f));
        full->setPosition(ccp(w / 2 - 135, h / 2 - 25));
        full->setColor(kDoneGreen);
        addChild(full, 0, kBarTag);
    }
    if (m_progressMask) m_progressMask->setColor(kDoneGreen);
    if (auto* time = dynamic_cast<CCLabelTTF*>(getChildByTag(kTimeTag))) {
        time->setFontName(TranslationDirector::getText("title.font"));
        time->setString(TranslationDirector::getText("home.completed"));
    }
    // The collect button takes over the tag of the speed-up button, so the target reads the same
    // job index from either.
    const int buttonTag = kButtonTagBase + m_jobIndex;
    if (m_actionButton) m_actionButton->removeFromParentAndCleanup(true);
    m_actionButton = nullptr;
    CGameNormalButton* collect = CGameNormalButton::create(
        "homeUI/h_button_speed_ok.png", nullptr, menu_selector(HomeTableViewCell::onButtonPressed), this,
        kButtonPriority, true);
    if (collect) {
        collect->setPosition(ccp(w / 2 + 87, h / 2));
        addChild(collect, 1, buttonTag);
        m_actionButton = collect;
    }
    // The arrow points out the first job of machine type 2 only while the player's level equals
    // that machine's unlock level: with an unlock level of 5 it shows at level 5 and no longer at
    // 6.
    if (m_jobIndex == 0 && m_machineType == 2 && !getChildByTag(kArrowTag) &&
        CGamePlayerInfoManager::getInstance()->getLevel() == HomeData::getMachineUnlockLevel(2)) {
        if (CCSprite* arrow = createFtueArrow(1)) {
            arrow->setPosition(ccp(120, 50));
            arrow->setScale(0.7f);
            addChild(arrow, 1, kArrowTag);
        }
    }
    // From here on a press collects, and the next setJob with this job rebuilds it once as
    // completed and then leaves it alone.
    job->setStateFlag(true);
}

void HomeTableViewCell::onButtonPressed(CCObject* button) {
    auto* job = dynamic_cast<ProgressDelegate*>(m_object);
    if (!m_target || !m_speedUpSelector || !m_finishSelector || !job) return;
    // A job still running also counts as finished once speeding it up costs less than 1, so the
    // player is not asked to pay nothing.
    const bool collect = job->getStateFlag() || HomeData::getSpeedUpCost(int(job->getRemainingTime())) < 1;
    (m_target->*(collect ? m_finishSelector : m_speedUpSelector))(button);
}

// Replaces the cell's children but leaves m_state and m_object alone. A later setJob with the same
// locked or free object therefore keeps this offer on screen, while another object or state
// rebuilds the cell.
void HomeTableViewCell::showBuyPlace(CCObject* target, SEL_MenuHandler selector, int price) {
    clearNodes();
    const float w = m_cellSize.width, h = m_cellSize.height;
    if (CCSprite* lock = centred("homeUI/h_decompose_lock.png", w, h, kPlaceTag)) addChild(lock);
    // Calls the given target directly and bypasses onButtonPressed, which needs a job. If the
    // button cannot be made, the lock image alone remains.
    CGameNormalButton* buy =
        CGameNormalButton::create("homeUI/h_decompose_unlock.png", nullptr, selector, target, kButtonPriority, true);
    if (!buy) return;
    buy->setAnchorPoint(CCPointZero);
    buy->setPosition(ccp(w / 2, h / 2));
    CGameStrokeLabel* priceLabel = CGameStrokeLabel::create(CCString::createWithFormat("%d", price)->getCString(),
                                                            TranslationDirector::getText("number.font"), 26, 1,
                                                            ccWHITE, ccBLACK);
    priceLabel->setPosition(ccp(-13, 0));
    buy->addChild(priceLabel);
    CGameStrokeLabel* lockText = CGameStrokeLabel::create(TranslationDirector::getText("home.lock"),
                                                          TranslationDirector::getText("title.font"), 26, 1,
                                                          ccWHITE, ccBLACK);
    lockText->setPosition(ccp(48, 0));
    buy->addChild(lockText);
    if (CCSprite* gem = CCSprite::create("Map/m_icon_gem_small.png")) {
        gem->setPosition(ccp(-60, 0));
        buy->addChild(gem);
    }
    addChild(buy, 0, kBackgroundTag);
}
