/*
 * Runs the screen of one home machine: its table of jobs, its start button, the card lying in it
 * and the sale of further job places. The record's items are the running jobs, while m_jobList is
 * what the table shows, with "Empty" strings for free places; code that adds or removes a job has
 * to change both. A held card arms the start button, a click blocks touches and calls
 * startProduction, and addJob enters the job and unblocks them. Taps on a row's buttons store its
 * index in m_tappedIndex, which the later steps read.
 */
#include "home/MachineBase.h"

#include <strings.h>

#include "device/sound/CGameSoundManager.h"
#include "gamedata/ServerReply.h"
#include "gamedata/StaticConstants.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/HomeMachine.h"
#include "home/HomeScene.h"
#include "home/HomeTableViewCell.h"
#include "home/MaterialLayer.h"
#include "home/Recipe.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "ui/CGameButton.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGamePVPUnpackChooseButton.h"
#include "ui/NewTableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

// Used both as the table's row size and as the size passed to setJob, so rows and their contents
// change together.
const CCSize MachineBase::kJobCellSize(340, 90);

namespace {

constexpr int kSlotBoughtSound = 36;
// This pair goes to the tracker with the price when a job place is bought.
constexpr int kCashOutflow = 18;
constexpr int kFinishEarlySource = 13;
constexpr int kTrainingType = 2;
constexpr int kJourneyType = 8;
// In cocos2d the lower number gets a touch first, so the tick box in the speed-up message comes
// well ahead of the start button.
constexpr int kStartPriority = -1;
constexpr int kCheckPriority = -164;

// Recognises the text entries that stand among the jobs in m_jobList. A job, another object or
// null gives false, and the comparison ignores case.
bool isText(CCObject* entry, const char* text) {
    auto* s = dynamic_cast<CCString*>(entry);
    return s && strcasecmp(s->getCString(), text) == 0;
}

// These types get the info board. Without a machine record they also start in the working state,
// as onEnter shows.
bool machineWithBoard(int type) {
    return type == 2 || type == 5 || type == 6 || type == 7;
}

// A node's position is given in its parent's space, so the parent does the conversion. A null or
// detached node gives the zero point.
CCPoint worldOf(CCNode* node) {
    CCNode* parent = node ? node->getParent() : nullptr;
    return parent ? parent->convertToWorldSpace(node->getPosition()) : CCPointZero;
}

}  // namespace

MachineBase::MachineBase() = default;

MachineBase::~MachineBase() {
    CC_SAFE_RELEASE(m_finishingJob);
    CC_SAFE_RELEASE(m_jobList);
    CC_SAFE_RELEASE(m_machine);
}

// The record may be null, for a machine the screen shows without its data, so the methods here
// test m_machine before using it.
bool MachineBase::initWithMachine(HomeMachine* record, int machineType) {
    if (!CCLayer::init()) return false;
    m_screenSize = CCDirector::sharedDirector()->getWinSize();
    // Retaining the new record before releasing the old one keeps it alive when both are the same
    // object.
    CC_SAFE_RETAIN(record);
    CC_SAFE_RELEASE(m_machine);
    m_machine = record;
    m_machineType = machineType;
    // The journey machine gets no start button, and this is why the button's methods return early
    // when m_startButton is null.
    if (machineType != kJourneyType) buildStartButton();
    if (machineWithBoard(machineType)) buildInfoBoard();
    return true;
}

void MachineBase::buildStartButton() {
    const char* image = "homeUI/h_button_decompose_normal.png";
    // Passes three callbacks: for the press, for a release outside the button and for a completed
    // click.
    m_startButton = CGameButton::createWithCallbacks(
        image, image, image, menu_selector(MachineBase::onStartPressed),
        menu_selector(MachineBase::onStartReleasedOutside), menu_selector(MachineBase::onStartClicked), this,
        kStartPriority, true);
    if (!m_startButton) return;
    m_startButton->scaleOnPress = false;
    m_startButton->setPosition(ccp(m_screenSize.width / 2 + 70, m_screenSize.height / 2 + 137));
    addChild(m_startButton, 10);
    // The image is chosen by machine type: type 5 loads "homeUI/h_button_5_normal_top.png". The
    // sprite carries a tag so that selectStartButton and resetStartButton can swap it.
    const std::string top = CCString::createWithFormat("homeUI/h_button_%d_normal_top.png", m_machineType)->m_sString;
    if (CCSprite* sprite = CCSprite::create(top.c_str())) m_startButton->addChild(sprite, 9, kStartTopTag);
    if (CCSprite* circle = CCSprite::create("homeUI/h_button_decompose_circle.png"))
        m_startButton->addChild(circle, 10, kStartCircleTag);
}

void MachineBase::buildInfoBoard() {
    CCSprite* board = CCSprite::create("homeUI/h_ProduceInfo_bk.png");
    if (!board) return;
    const CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
    // 338 to the right of the centre, mirroring the details panel, which showItemInfo puts 338 to
    // the left at the same height.
    board->setPosition(ccp(visible.width / 2 + 338, visible.height / 2 + 162));
    addChild(board, 10);
    m_infoBoard = board;
    const bool training = m_machineType == kTrainingType;
    CCLabelTTF* title = CCLabelTTF::create(
        TranslationDirector::getText(training ? "home.des.training.title" : "home.des.recipe.title"),
        TranslationDirector::getText("title.font"), 24);
    title->setPosition(ccp(156, 350));
    title->setColor(ccc3(252, 113, 0));
    board->addChild(title);
    CCLabelTTF* description =
        CCLabelTTF::create(TranslationDirector::getText(training ? "home.des.training" : "home.des.recipe"),
                           TranslationDirector::getText("title.font"), 22, CCSize(240, 400),
                           kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop);
    // Anchoring at the top left makes the text run down from just below the title, whatever its
    // length.
    description->setAnchorPoint(ccp(0, 1));
    description->setPosition(ccp(40, 310));
    board->addChild(description);
}

// Chooses the state by comparing running jobs with owned places: of three places, 3 jobs is full,
// 1 is working and 0 is empty. The full test comes first, so a record with no places and no jobs
// counts as full.
void MachineBase::showStateOfRecord() {
    if (!m_machine) return;
    const int jobs = int(m_machine->getItems()->count());
    if (jobs == m_machine->getSlotCount())
        showFullState();
    else if (jobs > 0)
        showWorkingState();
    else
        showEmptyState();
}

void MachineBase::onEnter() {
    CCLayer::onEnter();
    if (m_machine) {
        showStateOfRecord();
        // Scheduled without an interval, so refreshJobs runs every frame while the layer is on
        // stage. Without a record there is nothing to refresh and no timer is set.
        schedule(schedule_selector(MachineBase::refreshJobs));
    } else if (machineWithBoard(m_machineType)) {
        showWorkingState();
    }
}

void MachineBase::onExit() {
    CCLayer::onExit();
    // Pairs with the schedule call in onEnter, so the timer is registered afresh when the layer
    // enters again.
    unschedule(schedule_selector(MachineBase::refreshJobs));
}

bool MachineBase::jobTableShown(int index) {
    // The table returns a cell only for rows it currently has on display, so a row scrolled out of
    // view gives false.
    return m_jobTable && m_jobTable->cellAtIndex(unsigned(index));
}

void MachineBase::refreshJobs(float) {
    if (!m_jobList || !m_jobTable) return;
    for (int i = int(m_jobList->count()) - 1; i >= 0; --i) {
        CCObject* entry = m_jobList->objectAtIndex(unsigned(i));
        // Text entries do not change with time, so only rows with a running job are set again.
        if (!dynamic_cast<ProgressDelegate*>(entry)) continue;
        if (auto* cell = dynamic_cast<HomeTableViewCell*>(m_jobTable->cellAtIndex(unsigned(i))))
            cell->setJob(i, entry, kJobCellSize);
    }
}

CCSize MachineBase::cellSizeForTable(CCTableView*) {
    return kJobCellSize;
}

unsigned int MachineBase::numberOfCellsInTableView(CCTableView*) {
    return m_jobList ? m_jobList->count() : 0;
}

CCTableViewCell* MachineBase::tableCellAtIndex(CCTableView* table, unsigned int index) {
    // A recycled cell keeps its callbacks and machine type, which are set once at creation. Its
    // content may come from another row, so setJob below runs in either case.
    auto* cell = dynamic_cast<HomeTableViewCell*>(table->dequeueCell());
    if (!cell) {
        cell = HomeTableViewCell::create(this, menu_selector(MachineBase::onSpeedUpTapped),
                                         menu_selector(MachineBase::onFinishTapped));
        cell->setMachineType(m_machineType);
    }
    // A row past the end of the list passes null to setJob.
    CCObject* entry = m_jobList && index < m_jobList->count() ? m_jobList->objectAtIndex(index) : nullptr;
    cell->setJob(int(index), entry, kJobCellSize);

    // Guides new players on the first row of the training machine. It applies while the player's
    // level equals the one that unlocks the machine, so one level later it no longer appears, and
    // it waits until none of the listed tutorial steps can still run. The leading number matches
    // the count of step names after it and must be kept equal when names are added.
    if (index == 0 && m_machineType == kTrainingType && m_jobList && m_jobList->count() > 0 &&
        CGamePlayerInfoManager::getInstance()->getLevel() == HomeData::getMachineUnlockLevel(kTrainingType) &&
        !FTUEManager::getInstance()->canRunAnyStep(
            8, "kFTUE_Intro_Produce_Training_Click", "kFTUE_Intro_Training_Click",
            "kFTUE_Intro_Training_Machine", "kFTUE_Intro_Training_Machine_Drag", "kFTUE_Intro_Training_Gem",
            "kFTUE_Intro_Training_Gem_Drag", "kFTUE_Intro_Begin_Training_Click",
            "kFTUE_Intro_Begin_Training_close") &&
        FTUEManager::isActionAllowed(1, "kFTUEMAX")) {
        CCObject* first = m_jobList->objectAtIndex(0);
        if (auto* job = dynamic_cast<ProgressDelegate*>(first)) {
            if (job->getStateFlag()) {
                // A recycled cell may already carry the arrow, so it is looked up by tag before a
                // new one is made.
                m_tutorialArrow = cell->getChildByTag(HomeTableViewCell::kArrowTag);
                if (!m_tutorialArrow) {
                    if (CCSprite* arrow = createFtueArrow(1)) {
                        arrow->setPosition(ccp(130, 50));
                        arrow->setScale(0.7f);
                        cell->addChild(arrow, 1, HomeTableViewCell::kArrowTag);
                        m_tutorialArrow = arrow;
                    }
                }
            }
        } else {
            // With no job in the first place, its state is remembered and the hint for an empty
            // machine is shown instead of the arrow.
            m_firstPlaceEmpty = isText(first, "Empty");
            if (m_emptyHintAllowed && m_firstPlaceEmpty) showEmptyHint();
        }
    }
    // The row just after the owned places offers the next one: with 3 places, rows 0 to 2 hold
    // jobs and row 3 is for buying.
    if (m_machine && int(index) == m_machine->getSlotCount())
        cell->showBuyPlace(this, menu_selector(MachineBase::onBuySlotButton), m_machine->getNextSlotPrice());
    return cell;
}

bool MachineBase::canDragItem(CCTableViewCell* cell, int) {
    HomeCardDelegate* item = itemOfNode(cell);
    // A locked recipe cannot be dragged. Other items can, as can a cell without an item, because
    // the cast of null fails.
    return !(dynamic_cast<Recipe*>(item) && item->isLocked());
}

CCNode* MachineBase::getDragLayer(int* zOrder) {
    // The dragged card goes into the node two levels up, above this layer. If the layer is not
    // attached that far, the result is null.
    if (zOrder) *zOrder = 20;
    CCNode* area = getParent();
    return area ? area->getParent() : nullptr;
}

MaterialLayer* MachineBase::getListLayer() {
    return homeListPanel();
}

// --- Jobs ---

void MachineBase::addJob(CCObject* item) {
    // Looks for the first entry that is not a running job, up to kMaxJobs. It stays at -1 if there
    // is no list or no such entry.
    int place = -1;
    if (m_jobList) {
        for (unsigned i = 0; i < unsigned(kMaxJobs) && i < m_jobList->count(); ++i) {
            if (!dynamic_cast<ProgressDelegate*>(m_jobList->objectAtIndex(i))) {
                place = int(i);
                break;
            }
        }
    }
    auto* job = dynamic_cast<ProgressDelegate*>(item);
    // The timer starts only once a place is found, and the job then enters both the shown list and
    // the record. Without a place, or with an item that is not a job, this is skipped, but the
    // clean-up below still runs.
    if (place >= 0 && job) {
        job->startTimer();
        m_jobList->replaceObjectAtIndex(unsigned(place), item);
        if (m_machine) m_machine->getItems()->addObject(item);
        playJobLight(place);
    }
    // Must follow the change to the list: resetStartButton shows the empty hint while the first
    // place still reads "Empty".
    resetStartButton();
    if (m_machine && int(m_machine->getItems()->count()) == m_machine->getSlotCount())
        showFullState();
    else
        showWorkingState();
    // These are effects added to the layer itself. The same two tags on the start button were
    // already cleared by resetStartButton.
    for (int tag : {int(kEffectTags), int(kEffectTags) + 1}) {
        if (CCNode* effect = getChildByTag(tag)) {
            effect->stopAllActions();
            effect->removeFromParentAndCleanup(true);
        }
    }
    if (place >= 0 && m_jobTable) m_jobTable->updateCellAtIndex(unsigned(place));
    if (m_startButton) {
        m_startButton->removeChildByTag(204, true);
        m_startButton->removeChildByTag(203, true);
    }
    if (m_heldCard) {
        m_heldCard->removeFromParentAndCleanup(true);
        m_heldCard = nullptr;
    }
    // Undoes what onStartClicked set up before calling startProduction. If this were skipped, the
    // button would ignore clicks and the screen would stay blocked.
    m_busy = false;
    Services::overlays().unblockTouches();
    if (m_detailsPanel) {
        m_detailsPanel->removeFromParentAndCleanup(true);
        m_detailsPanel = nullptr;
    }
}

void MachineBase::playJobLight(int place) {
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile("homeUI/animation/h_home_light_ani.plist");
    CCArray* list = CCArray::create();
    for (int i = 1; i <= 8; ++i) {
        // The two zeros are fixed in the pattern, so it fits frame numbers of one digit. Eight
        // frames at 0.05 seconds play for 0.4 seconds, after which the sprite removes itself.
        const std::string name = CCString::createWithFormat("h_home_light_ani_00%d.png", i)->m_sString;
        if (CCSpriteFrame* frame = frames->spriteFrameByName(name.c_str())) list->addObject(frame);
    }
    // The sprite is created from the first frame, so at least one must have loaded.
    if (list->count() == 0 || !m_jobTable) return;
    CCSprite* light = CCSprite::createWithSpriteFrame(static_cast<CCSpriteFrame*>(list->objectAtIndex(0)));
    light->setAnchorPoint(CCPointZero);
    CCTableViewCell* cell = m_jobTable->cellAtIndex(unsigned(place));
    // The cell lives inside the table's scrolling container, so its position goes through world
    // space into this layer's. The added offset moves the light within the row.
    const CCPoint at = cell ? ccpAdd(worldOf(cell), ccp(28, 13)) : CCPointZero;
    light->setPosition(convertToNodeSpace(at));
    addChild(light, 10, kJobLightTag);
    light->runAction(CCSequence::create(CCAnimate::create(CCAnimation::createWithSpriteFrames(list, 0.05f)),
                                        CCRemoveSelf::create(), nullptr));
}

// Removes the job in the tapped row from both lists and gives its place back as an empty one. It
// relies on m_tappedIndex, so the index must still point at that job when this is called.
void MachineBase::clearJob() {
    if (!m_jobList || m_tappedIndex < 0 || unsigned(m_tappedIndex) >= m_jobList->count()) return;
    CCObject* job = m_jobList->objectAtIndex(unsigned(m_tappedIndex));
    // The two lists may hold the last references, so an extra one keeps the object valid until
    // both removals are done.
    job->retain();
    if (m_machine) m_machine->getItems()->removeObject(job);
    m_jobList->removeObjectAtIndex(unsigned(m_tappedIndex));
    job->release();
    const unsigned running = m_machine ? m_machine->getItems()->count() : 0;
    // The free place goes right behind the running jobs, which keeps these together at the front.
    // Clearing A from A, B, "Empty" leaves B, "Empty" with one job running, and the insert at 1
    // gives B, "Empty", "Empty". The min keeps the index within the list.
    m_jobList->insertObject(CCString::create("Empty"), std::min(running, m_jobList->count()));
    if (m_jobTable) m_jobTable->reloadData();
    if (running > 0)
        showWorkingState();
    else
        showEmptyState();
}

// --- Start button ---

void MachineBase::onStartPressed(CCObject*) {
    // The same gate stands in all three button handlers: nothing happens while a start is under
    // way or when the tutorial allows none of the four steps.
    if (m_busy || !FTUEManager::isActionAllowed(
                      4, "kFTUE_Intro_Begin_Training_Click", "kFTUE_Intro_Begin_Decompose_Click",
                      "kFTUE_Intro_Begin_Recipe_Rune_Click", "kFTUE_Upgrade_Skill_3_Click"))
        return;
    if (!m_heldCard || !m_startButton) return;
    // The background was added by selectStartButton at 0.9 scale. Pressing brings it to full size
    // and turns it to 180 degrees over two seconds.
    if (CCNode* selected = m_startButton->getChildByTag(kStartSelectedTag)) {
        selected->setScale(1);
        selected->runAction(CCRotateTo::create(2, 180));
    }
}

void MachineBase::onStartReleasedOutside(CCObject*) {
    if (m_busy || !FTUEManager::isActionAllowed(
                      4, "kFTUE_Intro_Begin_Training_Click", "kFTUE_Intro_Begin_Decompose_Click",
                      "kFTUE_Intro_Begin_Recipe_Rune_Click", "kFTUE_Upgrade_Skill_3_Click"))
        return;
    // Gives the button back its normal look without starting anything; m_heldCard is left as it
    // was.
    resetStartButton();
}

void MachineBase::onStartClicked(CCObject*) {
    if (m_busy || !FTUEManager::isActionAllowed(
                      4, "kFTUE_Intro_Begin_Training_Click", "kFTUE_Intro_Begin_Decompose_Click",
                      "kFTUE_Intro_Begin_Recipe_Rune_Click", "kFTUE_Upgrade_Skill_3_Click"))
        return;
    // The steps are finished by the click itself, before canStart is asked, so they count as done
    // even if the start is then refused.
    for (const char* step : {"kFTUE_Intro_Begin_Training_Click", "kFTUE_Intro_Begin_Decompose_Click",
                             "kFTUE_Intro_Begin_Recipe_Rune_Click", "kFTUE_Upgrade_Skill_3_Click"})
        FTUEManager::getInstance()->finishStep(step, false);
    FTUEManager::getInstance()->startStep("kFTUE_Intro_Begin_Training_close", nullptr, nullptr, CCPointZero);
    if (m_heldCard && canStart()) {
        // The flag and the touch block are set before startProduction, so a second click cannot
        // start the same card twice. addJob lifts both.
        m_busy = true;
        Services::overlays().blockTouches();
        startProduction();
    } else {
        resetStartButton();
    }
}

// Returns the button to its idle look and gives the job table its touches back. The old top sprite
// is removed by tag before the new one is added, so repeated calls leave one top and not a stack.
void MachineBase::resetStartButton() {
    if (m_jobTable) m_jobTable->setChildrenTouchEnabled(true);
    if (!m_startButton) return;
    for (int tag : {int(kStartTopTag), int(kStartSelectedTag), int(kEffectTags), int(kEffectTags) + 1})
        m_startButton->removeChildByTag(tag, true);
    const std::string top = CCString::createWithFormat("homeUI/h_button_%d_normal_top.png", m_machineType)->m_sString;
    if (CCSprite* sprite = CCSprite::create(top.c_str())) m_startButton->addChild(sprite, 9, kStartTopTag);
    if (m_jobList && m_jobList->count() > 0 && isText(m_jobList->objectAtIndex(0), "Empty")) showEmptyHint();
}

// The counterpart of resetStartButton, called when a card arrives in an empty machine. The job
// rows stop taking touches until the reset.
void MachineBase::selectStartButton() {
    hideEmptyHint();
    if (m_jobTable) m_jobTable->setChildrenTouchEnabled(false);
    if (!m_startButton) return;
    m_startButton->removeChildByTag(kStartTopTag, true);
    const std::string top =
        CCString::createWithFormat("homeUI/h_button_%d_selected_top.png", m_machineType)->m_sString;
    if (CCSprite* sprite = CCSprite::create(top.c_str())) m_startButton->addChild(sprite, 9, kStartTopTag);
    if (CCSprite* selected = CCSprite::create("homeUI/h_button_decompose_selected_bg.png")) {
        selected->setScale(0.9f);
        // Order -10 keeps the background beneath the top sprite at 9 and the circle at 10.
        m_startButton->addChild(selected, -10, kStartSelectedTag);
    }
}

// --- The card lying in the machine ---

void MachineBase::setHeldItem(CCNode* node) {
    // A node puts a card in, null takes it away. When one card replaces another, the button is
    // already armed, so only the details change, without sliding in again.
    if (node) {
        const bool hadCard = m_heldCard != nullptr;
        m_heldCard = node;
        if (hadCard) {
            showItemInfo(false);
        } else {
            showItemInfo(true);
            selectStartButton();
        }
        return;
    }
    // Only the pointer is dropped; the node stays wherever it is in the scene.
    m_heldCard = nullptr;
    hideItemInfo();
    resetStartButton();
}

void MachineBase::showItemInfo(bool slideIn) {
    // The old panel goes at once, without its slide, so that two panels do not overlap while one
    // card replaces another.
    if (m_detailsPanel) m_detailsPanel->removeFromParentAndCleanup(true);
    m_detailsPanel = nullptr;
    // Recipes have a panel of their own. Other items get a plain one with their name, which is
    // left blank if the node carries no item.
    if (Recipe* recipe = heldRecipe()) {
        showRecipeInfo(recipe, slideIn);
        return;
    }
    HomeCardDelegate* item = itemOfNode(m_heldCard);
    CCSprite* panel = CCSprite::create("homeUI/h_ProduceInfo_bk.png");
    if (!panel) return;
    const CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
    const CCPoint at(visible.width / 2 - 338, visible.height / 2 + 162);
    CCLabelTTF* name = CCLabelTTF::create(item ? item->getName().c_str() : "",
                                          TranslationDirector::getText("title.font"), 24);
    name->setPosition(ccp(156, 350));
    panel->addChild(name);
    addChild(panel, 10);
    m_detailsPanel = panel;
    if (slideIn) {
        // Starts 500 above its place and drops down in 0.3 seconds; hideItemInfo plays the same
        // way back.
        panel->setPosition(ccpAdd(at, ccp(0, 500)));
        panel->runAction(CCMoveTo::create(0.3f, at));
    } else {
        panel->setPosition(at);
    }
}

void MachineBase::hideItemInfo() {
    if (!m_detailsPanel) return;
    CCNode* panel = m_detailsPanel;
    // Clearing the member first separates the leaving panel from the screen's state. A new card
    // shown during the slide gets its own panel, while the old one removes itself at the end.
    m_detailsPanel = nullptr;
    panel->runAction(CCSequence::create(CCMoveBy::create(0.3f, ccp(0, 500)), CCRemoveSelf::create(), nullptr));
}

// --- Drag and drop ---

bool MachineBase::shouldStartDrag(NewTableView*, CCTableViewCell*, const CCPoint&) {
    if (!FTUEManager::isActionAllowed(5, "kFTUE_Intro_Recipe_Rune_Drag", "kFTUE_Intro_Training_Machine_Drag",
                                      "kFTUE_Intro_Decompose_Drag", "kFTUE_Intro_Training_Gem_Drag",
                                      "kFTUE_Upgrade_Skill_2_Drag"))
        return false;
    // A full machine does not stop the drag; it only shows the hint. The refusal comes in
    // acceptDrop.
    if (m_machine && int(m_machine->getItems()->count()) == m_machine->getSlotCount()) showFullHint();
    return true;
}

bool MachineBase::dropped(NewTableView* table, CCNode* node, const CCPoint& point) {
    // A hero card dropped while the machine holds nothing needs canTouch to agree. Other drops go
    // straight to the base class.
    if (!m_heldCard && dynamic_cast<HomeCard*>(itemOfNode(node)) && !canTouch()) return false;
    return HomeOperateLayer::dropped(table, node, point);
}

// Takes a card into an empty machine. If a card already lies there or the places are full, null is
// returned before the list has been touched.
CCNode* MachineBase::acceptDrop(CCNode* node, HomeCardDelegate* item, int index, const CCPoint&,
                                CCPoint* outPosition) {
    if (m_heldCard) return nullptr;
    if (m_machine && int(m_machine->getItems()->count()) == m_machine->getSlotCount()) return nullptr;
    CCArray* items = listItems();
    // The item leaves the data list here, while the matching change to the table is noted as
    // pending on the next line. The index test guards the removal, since the card need not come
    // from a valid row.
    if (items && item && index >= 0 && unsigned(index) < items->count()) items->removeObjectAtIndex(unsigned(index));
    setPendingChange(kRemoveCell, node, index);
    hideFullHint(nullptr);
    if (outPosition) *outPosition = getDropPoint();
    return getParent();
}

// Handles a drop while a card lies in the machine and returns that card, or null if there is none.
CCNode* MachineBase::takeMachineItem(CCNode*, HomeCardDelegate* item, int index, const CCPoint&) {
    if (!FTUEManager::isActionAllowed(1, "kFTUEMAX")) return nullptr;
    if (!m_heldCard) {
        hideFullHint(nullptr);
        return nullptr;
    }
    CCArray* items = listItems();
    if (dynamic_cast<Recipe*>(item)) {
        // Recipes stay in the list, so no row is exchanged; the pending change is cancelled and
        // the dragged row redrawn.
        clearPendingChange();
        if (NewTableView* table = listTable(); table && index >= 0) table->updateCellAtIndex(unsigned(index));
    } else if (HomeCardDelegate* held = itemOfNode(m_heldCard); held && items && index >= 0 &&
                                                                 unsigned(index) < items->count()) {
        // The held card takes the row of the dragged one. With index 2, the insert puts it at 2
        // and pushes the dragged item to 3, where the next line removes it, so the list keeps its
        // length.
        items->insertObject(held, unsigned(index));
        items->removeObjectAtIndex(unsigned(index) + 1);
        setPendingChange(kMoveNodeToCell, m_heldCard, index);
    }
    return m_heldCard;
}

void MachineBase::onDropFinished(CCNode* node) {
    HomeOperateLayer::onDropFinished(node);
    hideFullHint(nullptr);
}

// --- Finishing jobs early and collecting them ---

void MachineBase::setTappedButton(CCObject* button) {
    auto* node = dynamic_cast<CCNode*>(button);
    // A job button's tag is the base plus its row, so base + 2 means row 2. Something that is not
    // a node gives -1, which the range checks in the callers reject.
    m_tappedIndex = node ? node->getTag() - kJobButtonTagBase : -1;
    m_tapPosition = node ? ccpAdd(worldOf(node), ccp(-50, 0)) : CCPointZero;
}

void MachineBase::onSpeedUpTapped(CCObject* button) {
    setTappedButton(button);
    if (!m_jobList || m_tappedIndex < 0 || unsigned(m_tappedIndex) >= m_jobList->count()) return;
    CCObject* job = m_jobList->objectAtIndex(unsigned(m_tappedIndex));
    // During this tutorial step the job is finished at once, without the price or the confirmation
    // box.
    if (FTUEManager::getInstance()->isCurrentStep("kFTUE_Intro_Finish_Recipe_Rune_Click")) {
        finishJob(button, job);
        FTUEManager::getInstance()->finishStep("kFTUE_Intro_Finish_Recipe_Rune_Click", true);
        return;
    }
    // The flag is set when the player ticked the box in an earlier message, so the question is
    // skipped.
    if (CGamePlayerInfoManager::getInstance()->getSpeedUpHint()) {
        confirmSpeedUp(nullptr);
        return;
    }
    auto* timed = dynamic_cast<ProgressDelegate*>(job);
    const int cost = timed ? HomeData::getSpeedUpCost(int(timed->getRemainingTime())) : 0;
    // Drops a box still open from an earlier tap, since m_speedUpBox can track one at a time.
    closeSpeedUpBox();
    m_speedUpBox = CGameMsgboxLayer::create(
        formatLocalized("home.msg.speed.content", cost).c_str(),
        TranslationDirector::getText("home.msg.speed.title"), TranslationDirector::getText("home.msg.cancel"),
        menu_selector(MachineBase::cancelSpeedUp), this, TranslationDirector::getText("home.msg.ok"),
        menu_selector(MachineBase::confirmSpeedUp), this);
    if (!m_speedUpBox) return;
    CCLabelTTF* alert = CCLabelTTF::create(TranslationDirector::getText("home.msg.speed.alert"),
                                           TranslationDirector::getText("text.font"), 26);
    alert->setPosition(ccp(m_screenSize.width / 2 - 30, 260));
    m_speedUpBox->addChild(alert, 10);
    m_checkButton = CGamePVPUnpackChooseButton::create("Map/m_recipe_btn.png", "Map/m_recipe_btn_ok.png", kCheckPriority);
    if (m_checkButton) {
        m_checkButton->setScale(0.8f);
        // The alert is centred, so its right edge is its x plus half its width. The tick box
        // follows after a gap of 30 plus half its own scaled width: an edge at 500 and a box 50
        // wide give 500 + 30 + 20 = 550.
        const float right = alert->getPositionX() + alert->getContentSize().width / 2;
        m_checkButton->setPosition(ccp(right + 30 + m_checkButton->getContentSize().width * 0.8f / 2, 260));
        m_speedUpBox->addChild(m_checkButton, 10);
    }
    if (CCScene* scene = CCDirector::sharedDirector()->getRunningScene()) scene->addChild(m_speedUpBox, 100);
}

void MachineBase::closeSpeedUpBox() {
    if (m_speedUpBox) m_speedUpBox->close();
    m_speedUpBox = nullptr;
    // The tick box is a child of the message box, so its pointer is cleared along with it.
    m_checkButton = nullptr;
}

void MachineBase::confirmSpeedUp(CCObject* button) {
    // The index is tested again because the list may have changed while the box was open.
    if (m_jobList && m_tappedIndex >= 0 && unsigned(m_tappedIndex) < m_jobList->count())
        finishJob(button, m_jobList->objectAtIndex(unsigned(m_tappedIndex)));
    // Read before the box closes, because the tick box goes with it. When the question was skipped
    // there is no tick box, and the stored choice is left alone.
    const bool ticked = m_checkButton && m_checkButton->isSelected();
    if (m_speedUpBox) m_speedUpBox->close();
    m_speedUpBox = nullptr;
    if (ticked) CGamePlayerInfoManager::getInstance()->setSpeedUpHint(true);
    m_checkButton = nullptr;
}

void MachineBase::cancelSpeedUp(CCObject*) {
    closeSpeedUpBox();
    if (m_startButton) {
        m_startButton->removeChildByTag(204, true);
        m_startButton->removeChildByTag(203, true);
    }
}

void MachineBase::onFinishTapped(CCObject* button) {
    if (!FTUEManager::isActionAllowed(1, "kFTUE_Intro_Finish_Recipe_Rune_Click")) return;
    FTUEManager::getInstance()->finishStep("kFTUE_Intro_Finish_Recipe_Rune_Click", true);
    // Stores the row before finishJob, because clearJob later finds the job through m_tappedIndex.
    setTappedButton(button);
    if (!m_jobList || m_tappedIndex < 0 || unsigned(m_tappedIndex) >= m_jobList->count()) return;
    finishJob(button, m_jobList->objectAtIndex(unsigned(m_tappedIndex)));
}

// --- Buying a job place ---

bool MachineBase::placeLimit(int& limit, VipTip& tipKind) const {
    // Finds the most places the player's VIP level allows for this machine and the tip to show at
    // that limit. The ids 2, 3 and 5 to 7 have limits; for another id, or without a record, false
    // tells the caller to apply none.
    if (!m_machine) return false;
    const int id = m_machine->getMachineId();
    if (id == 2)
        tipKind = VipTip::TrainingSlots;
    else if (id == 3)
        tipKind = VipTip::DecomposeSlots;
    else if (id >= 5 && id <= 7)
        tipKind = VipTip::ProductionSlots;
    else
        return false;
    const CGameVIPData& row = CGamePlayerInfoManager::getInstance()->getVipData().getLevelRow();
    if (id == 2)
        limit = row.getStrengthSlotLimit();
    else if (id == 3)
        limit = row.getDecomposeSlotLimit();
    else
        limit = row.getProduceSlotLimit();
    return true;
}

void MachineBase::onBuySlotButton(CCObject*) {
    onBuySlotTapped(true, CCPointZero);
}

void MachineBase::onBuySlotTapped(bool fromButton, const CCPoint& point) {
    if (!m_machine) return;
    // A tap given by its position is ignored below kListTop. The button passes true and a zero
    // point, so its position is not tested.
    if (!fromButton && point.y < kListTop) return;
    if (!FTUEManager::isActionAllowed(1, "kFTUEMAX") || !canTouch()) return;
    const int price = m_machine->getNextSlotPrice();
    // Gems are checked before the place limit, so a player who is short of gems and also at the
    // limit sees the tip about gems.
    if (CGamePlayerInfoManager::getInstance()->getCash() < price) {
        Services::overlays().showVipTip(VipTip::Gems, 0);
        return;
    }
    int limit = 0;
    VipTip tipKind = VipTip::TrainingSlots;
    // Reaching the limit already blocks the purchase: with a limit of 4 and 4 places, the tip
    // appears instead of the box.
    if (placeLimit(limit, tipKind) && m_machine->getSlotCount() >= limit) {
        Services::overlays().showVipTip(tipKind, m_machine->getSlotCount());
        return;
    }
    if (!fromButton && point.y <= kListTop) return;
    CCNode* screen = homeScreen();
    m_openMessageBox = CGameMsgboxLayer::create(
        formatLocalized("home.msg.machine.description", price).c_str(),
        TranslationDirector::getText("home.msg.machine.title"),
        TranslationDirector::getText("home.msg.close"), menu_selector(MachineBase::onBuySlotClose), this,
        TranslationDirector::getText("home.msg.ok"), menu_selector(MachineBase::onBuySlotConfirm), this);
    if (!m_openMessageBox) return;
    // The box prefers the home screen and falls back to the running scene. The high order puts it
    // above the screen's other nodes.
    if (screen)
        screen->addChild(m_openMessageBox, 9999);
    else if (CCScene* scene = CCDirector::sharedDirector()->getRunningScene())
        scene->addChild(m_openMessageBox, 9999);
}

void MachineBase::onBuySlotClose(CCObject*) {
    if (m_openMessageBox) m_openMessageBox->close();
    m_openMessageBox = nullptr;
}

void MachineBase::onBuySlotConfirm(CCObject*) {
    onBuySlotClose(nullptr);
    if (!m_machine) return;
    // Checked again because gems may have been spent while the box was open.
    if (CGamePlayerInfoManager::getInstance()->getCash() < m_machine->getNextSlotPrice()) {
        Services::overlays().showVipTip(VipTip::Gems, 0);
        return;
    }
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestMachineUpdate(this, callfuncO_selector(MachineBase::onBuySlotResponse),
                                                               m_machine->getMachineId());
}

void MachineBase::onBuySlotResponse(CCObject* reply) {
    // Comes first so that the loading sign put up by onBuySlotConfirm goes away on failure as well
    // as on success.
    Services::overlays().hideLoading();
    auto* dict = dynamic_cast<CCDictionary*>(reply);
    if (!ServerReply::succeeded(dict)) {
        Services::overlays().showErrorCode(ServerReply::errorCode(dict));
        return;
    }
    if (!m_machine) return;
    CGameSoundManager::getInstance()->playEffect(kSlotBoughtSound, false);
    // The old count doubles as the index of the row that offered the purchase, so it is read
    // before the record is raised.
    const int slots = m_machine->getSlotCount();
    if (m_jobList && unsigned(slots) < m_jobList->count()) {
        // The entry at the purchase row is replaced by a free place behind the running jobs. With
        // 3 places and 1 job, entry 3 is removed and "Empty" goes in at 1, so the list keeps its
        // length.
        m_jobList->removeObjectAtIndex(unsigned(slots));
        m_jobList->insertObject(CCString::create("Empty"),
                                std::min(m_machine->getItems()->count(), m_jobList->count()));
    }
    m_machine->setSlotCount(slots + 1);
    // The price is stored under the number of the new place: going from 3 to 4 reads "machine_4".
    const int price = StaticConstants::intOf("machine_" + std::to_string(slots + 1), 0, 0);
    // The price is widened before it is negated and the sum is clamped, so the balance held here
    // cannot wrap around.
    CGamePlayerInfoManager::getInstance()->setCash(ServerReply::clampedSum(
        CGamePlayerInfoManager::getInstance()->getCash(), -static_cast<long long>(price)));
    CGameTrackManager::getInstance()->trackOutflow(kCashOutflow, kFinishEarlySource, price);
    // Reloaded after the count has gone up, so the row that offers the next place moves down by
    // one.
    if (m_jobTable) m_jobTable->reloadData();
    onSlotBought();
}
