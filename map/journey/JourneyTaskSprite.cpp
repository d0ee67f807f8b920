/*
 * Builds one journey task's list entry and carries out its buttons. Creation measures the
 * background image, cuts it into a top, a stretchable body and a bottom, and adds the texts
 * hidden; refresh then copies the task's progress into them and swaps the skip button for the
 * finish button. Expanding and folding are short action chains whose last step, onExpanded or
 * onFolded, sets m_expanded. Skip and hand-in both pass from tap to message box to server request
 * to reply. A skip changes the task after the reply, whereas a hand-in raises the progress before
 * the request and takes it back if refused, with m_amounts holding the amount in between.
 */
#include "map/journey/JourneyTaskSprite.h"

#include <algorithm>

#include "gamedata/ServerReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/MoveDelegate.h"
#include "home/model/StaticRow.h"
#include "map/journey/CGameHeroJourneyManager.h"
#include "map/journey/JourneyTask.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"

USING_NS_CC;

namespace {

constexpr const char* kBackground = "homeUI/h_journey_task_bg.png";
constexpr const char* kButtonImage = "SocialUI/s_accept_button_bg.png";
// One item type serves the stack lookup, the preview card and the hand-in request, so the three
// stay in agreement.
constexpr int kMaterialType = 4;
constexpr int kGemOutflow = 18;
constexpr int kSkipSource = 22;
constexpr int kHeroRoadEvent = 30;
constexpr int kMessageBoxStyle = 45;
// Both durations are in seconds. Folding runs them one after the other, 0.05 for the texts and
// then 0.1 for the body, 0.15 in total.
constexpr float kFade = 0.05f;
constexpr float kGrow = 0.1f;
const ccColor3B kGold = {228, 161, 30};

// The font argument is a text key, not a font file: the translation table supplies the font to
// load.
CGameStrokeLabel* strokeLabel(const std::string& s, const char* font, float size) {
    return CGameStrokeLabel::create(s.c_str(), TranslationDirector::getText(font), size, 1, ccWHITE, ccBLACK);
}

CGameNormalButton* button(CCObject* target, SEL_MenuHandler selector) {
    return CGameNormalButton::create(kButtonImage, kButtonImage, selector, target,
                                     JourneyTaskSprite::kButtonPriority, true);
}

// The player's stack of a material, or null.
HomeCardDelegate* heldMaterial(int materialId) {
    // Without home data nothing counts as held, so heldCount gives 0 and a hand-in finds no goal
    // it can serve.
    if (!HomeData::hasInstance()) return nullptr;
    return HomeData::findItemById(HomeData::getInstance()->getItemList(kMaterialType), materialId);
}

int heldCount(int materialId) {
    HomeCardDelegate* item = heldMaterial(materialId);
    return item ? item->getCount() : 0;
}

// A null parent or a missing child is passed over, which lets refresh address the skip and hand-in
// buttons even for tasks that were built without them.
void show(CCNode* parent, int tag, bool visible) {
    if (CCNode* node = parent ? parent->getChildByTag(tag) : nullptr) node->setVisible(visible);
}

}  // namespace

JourneyTaskSprite* JourneyTaskSprite::create(JourneyTask* task) {
    // The new entry starts with one reference. A failed init deletes it directly; a good one hands
    // that reference to the autorelease pool, so the caller must add or retain the entry to keep
    // it.
    auto* entry = new JourneyTaskSprite();
    if (!entry->initWithTask(task)) {
        delete entry;
        return nullptr;
    }
    entry->autorelease();
    // The progress text is still empty and the finish button hidden after init; this first refresh
    // brings both in line with the task.
    entry->refresh();
    return entry;
}

JourneyTaskSprite::~JourneyTaskSprite() {
    // m_task stays null until initWithTask has retained the task, so deleting an entry whose init
    // failed releases nothing.
    CC_SAFE_RELEASE(m_task);
}

bool JourneyTaskSprite::initWithTask(JourneyTask* task) {
    // Both failure exits come before the retain below, which keeps the reference count of the task
    // balanced.
    if (!task || !CCNodeRGBA::init()) return false;
    // This sprite is never added to the entry. It is loaded for its size, which both build methods
    // need for their slices and rows.
    CCSprite* probe = CCSprite::create(kBackground);
    if (!probe) return false;
    m_entryWidth = probe->getContentSize().width;
    m_entryHeight = probe->getContentSize().height;
    task->retain();
    m_task = task;
    buildHeader();
    buildBody();
    return true;
}

void JourneyTaskSprite::buildHeader() {
    // The entry is laid out around its own origin. With h = 100 the row is 80: the body covers -40
    // to 40, the top slice sits on it from 40 to 50 and the bottom slice hangs from -40 to -50.
    const float w = m_entryWidth, h = m_entryHeight;
    CCNode* header = CCNode::create();
    addChild(header, 2, kHeaderTag);
    if (CCSprite* top = CCSprite::create(kBackground, CCRect(0, 0, w, 10))) {
        top->setAnchorPoint(ccp(0.5f, 0));
        top->setPosition(ccp(0, (h - 20) / 2));
        header->addChild(top, 0, kTopTag);
    }
    // Skip and finish share this spot because refresh shows one of them at a time.
    const CCPoint buttonAt(188.5f, -1.5f);
    if (m_task->isSkippable()) {
        if (CGameNormalButton* skip = button(this, menu_selector(JourneyTaskSprite::onSkipTapped))) {
            skip->setPosition(buttonAt);
            skip->setScale(0.8f);
            skip->setStrokeLabel(std::to_string(m_task->getSkipCost()).c_str(),
                                 TranslationDirector::getText("number.font"), 31, CCSizeZero, ccp(20, 0), 1);
            skip->setIcon("Map/m_icon_gem_small.png", ccp(-30, 0), 1);
            header->addChild(skip, 1, kSkipTag);
        }
    }
    if (CGameNormalButton* finish = button(this, menu_selector(JourneyTaskSprite::onFinishTapped))) {
        finish->setPosition(buttonAt);
        finish->setScale(0.8f);
        finish->setStrokeLabel(TranslationDirector::getText("journey.finish"),
                               TranslationDirector::getText("text.font"), 31, CCSizeZero, ccp(-1, -1), 1);
        // Hidden until refresh finds every goal of the task met.
        finish->setVisible(false);
        header->addChild(finish, 1, kFinishTag);
    }
    CGameStrokeLabel* title = strokeLabel(m_task->getShortName(), "text.font", 26);
    title->setAnchorPoint(ccp(0, 0.5f));
    title->setPosition(ccp(-185, 0));
    header->addChild(title, 1);
    // The fold tab is the one seen while the entry is folded, and it carries the "more" text. The
    // extend tab replaces it as soon as expand is called.
    if (CCSprite* foldTab = CCSprite::create("homeUI/h_journey_button_fold.png")) {
        foldTab->setPosition(ccp(-213, 0));
        CGameStrokeLabel* more = strokeLabel(TranslationDirector::getText("more_info"), "text.font", 26);
        more->setPosition(ccp(24, 24));
        foldTab->addChild(more);
        header->addChild(foldTab, 1, kFoldTag);
    }
    if (CCSprite* extendTab = CCSprite::create("homeUI/h_journey_button_extend.png")) {
        extendTab->setPosition(ccp(-213, 0));
        extendTab->setVisible(false);
        header->addChild(extendTab, 1, kExtendTag);
    }
}

CCNode* JourneyTaskSprite::addTextLabel(const std::string& s, int tag, float y, const ccColor3B& colour) {
    CGameStrokeLabel* label = CGameStrokeLabel::createWithDimensions(
        s.c_str(), TranslationDirector::getText("text.font"), 26, CCSize(m_entryWidth - 80, 50),
        kCCTextAlignmentLeft, kCCVerticalTextAlignmentCenter, 1, colour, ccBLACK);
    label->setAnchorPoint(ccp(0, 0.5f));
    label->setPosition(ccp(-210, y));
    // Zero opacity lets onExpanded fade the text in, and being invisible keeps refresh, which sets
    // the progress text to full opacity, from showing it in a folded entry.
    label->setOpacity(0);
    label->setVisible(false);
    addChild(label, 3, tag);
    return label;
}

void JourneyTaskSprite::buildBody() {
    // The text rows use the expanded layout from the start. With h = 100 the expanded body reaches
    // from -40 to 440, the header rests at 400 and the rows lie at 280, 200, 120 and 40.
    const float w = m_entryWidth, h = m_entryHeight, row = h - 20;
    if (CCSprite* body = CCSprite::create(kBackground, CCRect(0, 10, w, h - 20))) {
        // Anchored at its lower edge, the body stretches upward when scaled and stays joined to
        // the bottom slice.
        body->setAnchorPoint(ccp(0.5f, 0));
        body->setPosition(ccp(0, -row / 2));
        addChild(body, 0, kBodyTag);
    }
    if (CCSprite* bottom = CCSprite::create(kBackground, CCRect(0, h - 10, w, 10))) {
        bottom->setAnchorPoint(ccp(0.5f, 1));
        bottom->setPosition(ccp(0, -row / 2));
        addChild(bottom, 1, kBottomTag);
    }
    if (CCSprite* separator = CCSprite::create("homeUI/h_journey_task_seperator.png")) {
        separator->setPosition(ccp(0, row * 4 + 10));
        separator->setOpacity(0);
        addChild(separator, 1, kSeparatorTag);
    }
    // The expanded rows below the header: the description, then progress and the skip note, or
    // the final task's other two goals.
    auto* final = dynamic_cast<JourneyFinalTask*>(m_task);
    // The final task has no single description row: its first goal takes that tag and place, and
    // the next two goals follow one row lower each.
    addTextLabel(final ? final->getGoalText(0) : m_task->getFullName(), kDescriptionTag, row * 3.5f, ccWHITE);
    if (final) {
        addTextLabel(final->getGoalText(1), kSecondGoalTag, row * 2.5f, ccWHITE);
        addTextLabel(final->getGoalText(2), kThirdGoalTag, row * 1.5f, ccWHITE);
    } else {
        // Left empty here since refresh writes the numbers, and does so again whenever the
        // progress changes.
        addTextLabel("", kProgressTag, row * 2.5f, kGold);
    }
    if (!m_task->isSkippable())
        addTextLabel(TranslationDirector::getText("journey.cannotskip"), kCannotSkipTag, row * 0.5f, kGold);
    const int type = m_task->getTaskType();
    // Besides the final task, types 40, 41 and 42 get a hand-in button; for other types the tag
    // stays unused and show skips it.
    if (final || (type >= 40 && type <= 42)) {
        if (CGameNormalButton* handIn = button(this, menu_selector(JourneyTaskSprite::onHandInTapped))) {
            handIn->setScale(final ? 0.65f : 0.8f);
            handIn->setPosition(ccp(final ? 190 : 188.5f, 105));
            handIn->setStrokeLabel(TranslationDirector::getText("journey.sacrifice"),
                                   TranslationDirector::getText("text.font"), 32, CCSizeZero, ccp(-1, -1), 1);
            // Appears in onExpanded, once the body has grown behind it.
            handIn->setVisible(false);
            addChild(handIn, 4, kHandInTag);
        }
    }
}

bool JourneyTaskSprite::goalIncomplete() const {
    return !m_task->isComplete();
}

void JourneyTaskSprite::refresh() {
    CCNode* header = getChildByTag(kHeaderTag);
    if (auto* final = dynamic_cast<JourneyFinalTask*>(m_task)) {
        // The order must match the goal numbers: entry 0 of this table receives the text of goal
        // 0, and so on.
        const int tags[] = {kDescriptionTag, kSecondGoalTag, kThirdGoalTag};
        for (int which = 0; which < 3; ++which) {
            if (auto* label = dynamic_cast<CGameStrokeLabel*>(getChildByTag(tags[which])))
                label->setString(final->getGoalText(which).c_str());
        }
    } else if (auto* progress = dynamic_cast<CGameStrokeLabel*>(getChildByTag(kProgressTag))) {
        // Full opacity does not reveal a folded entry's text, because visibility is controlled
        // separately.
        progress->setOpacity(255);
        progress->setString(formatLocalized("journey.progress", m_task->getProgress(), m_task->getCount()).c_str());
    }
    // For the final task this covers three goals, so meeting one or two of them still leaves the
    // skip button in place.
    const bool incomplete = goalIncomplete();
    show(header, kSkipTag, incomplete);
    show(header, kFinishTag, !incomplete);
    // A finished task needs no more material. An unfinished final task keeps the button while
    // expanded, because each tap serves one goal and others may remain. For an unfinished plain
    // task the button stays as onExpanded or fold left it.
    if (!incomplete)
        show(this, kHandInTag, false);
    else if (m_task->isFinal())
        show(this, kHandInTag, m_expanded);
}

// --- Expanding and folding ---

void JourneyTaskSprite::expand(float delay) {
    // The tabs swap at once, but m_expanded stays false until the delay and the header's move are
    // over and onExpanded has run.
    CCNode* header = getChildByTag(kHeaderTag);
    show(header, kFoldTag, false);
    show(header, kExtendTag, true);
    const float row = m_entryHeight - 20;
    if (CCNode* body = getChildByTag(kBodyTag)) {
        body->stopAllActions();
        // Stretches the height alone. At a row of 80 the body grows from 80 to 480 while its lower
        // edge stays at -40.
        body->runAction(CCSequence::create(CCDelayTime::create(delay),
                                           CCScaleTo::create(kGrow, 1, float(kExpandedRows)), nullptr));
    }
    if (header) {
        header->stopAllActions();
        // Five rows is one less than kExpandedRows, as the header itself covers the topmost row.
        // Changing one number without the other would part the header from the body. The move also
        // carries the callback that reveals the texts.
        header->runAction(CCSequence::create(CCDelayTime::create(delay), CCMoveTo::create(kGrow, ccp(0, 5 * row)),
                                             CCCallFunc::create(this, callfunc_selector(JourneyTaskSprite::onExpanded)),
                                             nullptr));
    }
}

void JourneyTaskSprite::onExpanded() {
    m_expanded = true;
    if (CCNode* separator = getChildByTag(kSeparatorTag)) separator->runAction(CCFadeIn::create(kFade));
    // Relies on the text tags being consecutive, 11 to 15. Tags this task has no label for are
    // skipped, such as the progress text of the final task.
    for (int tag = kDescriptionTag; tag <= kCannotSkipTag; ++tag) {
        if (CCNode* label = getChildByTag(tag)) {
            label->setVisible(true);
            label->runAction(CCFadeIn::create(kFade));
        }
    }
    // The final task names its materials in the text rows, so the single preview is left to the
    // plain tasks.
    show(this, kHandInTag, goalIncomplete());
    if (!m_task->isFinal()) showGoal();
}

void JourneyTaskSprite::showGoal() {
    // Clears an earlier preview or button first, so a repeated call cannot stack two under the
    // same tag.
    removeGoal();
    const int target = m_task->getTarget();
    CGameItemCard* preview = nullptr;
    switch (m_task->getTargetKind()) {
        case JourneyTask::kTargetHero: {
            // A card made just for display, with -1 as its id. The release below gives up this
            // method's own reference once the preview has been created.
            auto* hero = new HomeCard(-1, target, 1, 1, 0, 0);
            preview = CGameItemCard::create(hero, true, kButtonPriority, false);
            hero->release();
            break;
        }
        case JourneyTask::kTargetMaterial:
            // The small card: at the preview's scale it ends below the hand-in button over it.
            preview = CGameItemCard::createByType(kMaterialType, target, 1, false, 0, 0);
            break;
        case JourneyTask::kTargetLevel: {
            // The level button is placed and added here, then the method returns, because the code
            // after the switch handles preview cards.
            CGameNormalButton* go = button(this, menu_selector(JourneyTaskSprite::onGotoTapped));
            if (!go) return;
            // A locked level still shows the button, but disabled and with the other text.
            const bool open = CGamePlayerInfoManager::getInstance()->isUnlocked(1, target);
            go->setStrokeLabel(TranslationDirector::getText(open ? "journey.goto" : "journey.disablegoto"),
                               TranslationDirector::getText("text.font"), 31, CCSizeZero, ccp(-1, -1), 1);
            go->setEnabled(open);
            go->setPosition(ccp(188.5f, 105));
            go->setScale(0.8f);
            addChild(go, 4, kGotoTag);
            return;
        }
        // Commander targets and tasks without a target have nothing to preview.
        default:
            return;
    }
    if (!preview) return;
    preview->setPosition(ccp(190, 30));
    preview->setScale(0.45f);
    // Touches on the preview are reported to the panel, so the entry must already have its parent
    // here; a parent of another kind gives a null listener.
    preview->listener = dynamic_cast<MoveDelegate*>(getParent());
    preview->setTouchEnabled(true);
    addChild(preview, 10000, kPreviewTag);
}

void JourneyTaskSprite::removeGoal() {
    removeChildByTag(kPreviewTag, true);
    removeChildByTag(kGotoTag, true);
}

void JourneyTaskSprite::fold() {
    // The preview goes at once instead of fading with the texts. The next onExpanded builds a new
    // one.
    removeGoal();
    CCNode* header = getChildByTag(kHeaderTag);
    show(header, kFoldTag, true);
    show(header, kExtendTag, false);
    if (CCNode* separator = getChildByTag(kSeparatorTag)) {
        separator->stopAllActions();
        // The callback hangs on the separator's fade, so the body and header start to shrink after
        // the texts have faded rather than under them.
        separator->runAction(CCSequence::create(
            CCFadeOut::create(kFade), CCCallFunc::create(this, callfunc_selector(JourneyTaskSprite::onFolded)), nullptr));
    }
    for (int tag = kDescriptionTag; tag <= kCannotSkipTag; ++tag) {
        if (CCNode* label = getChildByTag(tag)) {
            label->stopAllActions();
            // The hide after the fade matters: otherwise a refresh of the folded entry would bring
            // the progress text back at full opacity.
            label->runAction(CCSequence::create(CCFadeOut::create(kFade), CCHide::create(), nullptr));
        }
    }
    show(this, kHandInTag, false);
}

void JourneyTaskSprite::onFolded() {
    m_expanded = false;
    if (CCNode* body = getChildByTag(kBodyTag)) {
        body->stopAllActions();
        body->runAction(CCScaleTo::create(kGrow, 1, 1));
    }
    if (CCNode* header = getChildByTag(kHeaderTag)) {
        // Stopping the header's actions also drops an expansion still under way, whose onExpanded
        // would set m_expanded again.
        header->stopAllActions();
        header->runAction(CCMoveTo::create(kGrow, CCPointZero));
    }
}

void JourneyTaskSprite::collapse() {
    // Sets the end state of fold and onFolded directly. Running actions are stopped as well, since
    // a pending callback would otherwise move the entry again afterwards.
    removeGoal();
    m_expanded = false;
    CCNode* header = getChildByTag(kHeaderTag);
    show(header, kFoldTag, true);
    show(header, kExtendTag, false);
    if (header) {
        header->stopAllActions();
        header->setPosition(CCPointZero);
    }
    if (CCNode* body = getChildByTag(kBodyTag)) {
        body->stopAllActions();
        body->setScale(1);
    }
    for (int tag : {int(kSeparatorTag), int(kDescriptionTag), int(kSecondGoalTag), int(kThirdGoalTag),
                    int(kProgressTag), int(kCannotSkipTag)}) {
        CCNode* node = getChildByTag(tag);
        if (!node) continue;
        node->stopAllActions();
        // Opacity is not part of CCNode in general, hence the cast to the colour protocol.
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(node)) rgba->setOpacity(0);
        // The separator is hidden by opacity alone: onExpanded fades it in but never makes it
        // visible again, so it has to stay visible here.
        if (tag != kSeparatorTag) node->setVisible(false);
    }
    show(this, kHandInTag, false);
}

// --- Skip ---

void JourneyTaskSprite::onSkipTapped(CCObject*) {
    // Kept in a local so that the c_str pointer stays valid throughout the call.
    const std::string message = formatLocalized("journey.skip.msg", m_task->getSkipCost());
    Services::overlays().showMessageBox(MessageBox{
        message.c_str(), TranslationDirector::getText("journey.skip.title"),
        TranslationDirector::getText("home.msg.ok"), menu_selector(JourneyTaskSprite::onSkipConfirmed),
        TranslationDirector::getText("home.msg.cancel"), nullptr, static_cast<CCObject*>(this),
        kMessageBoxStyle});
}

void JourneyTaskSprite::onSkipConfirmed(CCObject*) {
    Services::overlays().showLoading();
    // The save sent along is built from the progress as it stands; the task is raised in
    // onSkipResponse, so a refused skip has nothing to undo.
    CGameSceneHttpManager::getInstance()->requestCardJumpStep(
        this, callfuncO_selector(JourneyTaskSprite::onSkipResponse), m_task->getTaskNumber(),
        CGameHeroJourneyManager::getInstance()->buildSaveDictionary());
}

void JourneyTaskSprite::onSkipResponse(CCObject* reply) {
    Services::overlays().hideLoading();
    if (!ServerReply::succeeded(reply)) {
        Services::overlays().showErrorCode(ServerReply::errorCode(reply));
        return;
    }
    const int cost = m_task->getSkipCost();
    // The reply's success is what charges the player locally. With 500 gems and a cost of 120, the
    // sum is formed from 500 and -120; the cost is widened before it is negated.
    CGamePlayerInfoManager::getInstance()->setCash(ServerReply::clampedSum(
        CGamePlayerInfoManager::getInstance()->getCash(), -static_cast<long long>(cost)));
    CGameTrackManager::getInstance()->trackOutflow(kGemOutflow, kSkipSource, cost);
    // Goals are set to their full counts. The final task needs three such calls, as it is complete
    // only when its second and third goals are met too.
    m_task->setProgressAndSave(m_task->getCount());
    if (auto* final = dynamic_cast<JourneyFinalTask*>(m_task)) {
        final->setSecondProgressAndSave(final->getSecondCount());
        final->setThirdProgressAndSave(final->getThirdCount());
    }
    refresh();
}

// --- Hand-in ---

bool JourneyTaskSprite::goal(int which, int& material, int& count, int& progress) const {
    if (auto* final = dynamic_cast<JourneyFinalTask*>(m_task)) return final->goal(which, material, count, progress);
    // A plain task has goal 0 alone. The false result for 1 and 2 is what ends the search in
    // onHandInTapped.
    if (which != 0) return false;
    material = m_task->getTarget(), count = m_task->getCount(), progress = m_task->getProgress();
    return true;
}

void JourneyTaskSprite::setGoalProgress(int which, int value, int force) {
    // For a plain task the goal number is ignored, so callers ask goal first whether it exists.
    if (auto* final = dynamic_cast<JourneyFinalTask*>(m_task))
        final->setGoalProgress(which, value, force);
    else
        m_task->setProgress(value, force);
}

void JourneyTaskSprite::onHandInTapped(CCObject*) {
    // The message box calls back without a goal number, so each goal has its own selector; the
    // position in the table is the goal.
    static const SEL_MenuHandler kConfirm[] = {menu_selector(JourneyTaskSprite::onHandInFirstConfirmed),
                                               menu_selector(JourneyTaskSprite::onHandInSecondConfirmed),
                                               menu_selector(JourneyTaskSprite::onHandInThirdConfirmed)};
    // The first goal the player holds the whole count for; a goal already met takes nothing more.
    for (int which = 0; which < 3; ++which) {
        int material = 0, count = 0, progress = 0;
        if (!goal(which, material, count, progress)) break;
        // Say the goals ask for 50, 30 and 20 and the player holds 10, 40 and 20 with no progress
        // yet: goal 0 is passed over, and goal 1 is offered with 30.
        if (progress >= count || heldCount(material) < count) continue;
        // Remembered for the confirmation and the reply, neither of which is given the amount.
        m_amounts[which] = count;
        HomeCardDelegate* item = heldMaterial(material);
        CCString* name = item ? HomeData::getInstance()->getItemName(item) : nullptr;
        const std::string message = formatLocalized("journey.sacrifice.msg", count, name ? name->getCString() : "");
        Services::overlays().showMessageBox(
            MessageBox{message.c_str(), TranslationDirector::getText("journey.sacrifice.title"),
                       TranslationDirector::getText("home.msg.ok"), kConfirm[which],
                       TranslationDirector::getText("home.msg.cancel"), nullptr, static_cast<CCObject*>(this),
                       kMessageBoxStyle});
        // One goal per tap: the next one is offered when the button is tapped again.
        return;
    }
    Services::overlays().showTextMessage(TranslationDirector::getText("journey.sacrifice.notenoughitem"));
}

void JourneyTaskSprite::confirmHandIn(int which) {
    static const SEL_CallFuncO kReply[] = {callfuncO_selector(JourneyTaskSprite::onHandInFirstResponse),
                                           callfuncO_selector(JourneyTaskSprite::onHandInSecondResponse),
                                           callfuncO_selector(JourneyTaskSprite::onHandInThirdResponse)};
    int material = 0, count = 0, progress = 0;
    // An amount of 0 means no hand-in was prepared for this goal, or that its reply has already
    // been dealt with.
    if (!goal(which, material, count, progress) || m_amounts[which] <= 0) return;
    Services::overlays().showLoading();
    // The save the request carries holds the new progress already.
    setGoalProgress(which, progress + m_amounts[which], 0);
    CGameSceneHttpManager::getInstance()->requestCardSf(this, kReply[which], material, kMaterialType,
                                                        m_amounts[which],
                                                        CGameHeroJourneyManager::getInstance()->buildSaveDictionary());
}

void JourneyTaskSprite::onHandInResponse(int which, CCObject* reply) {
    Services::overlays().hideLoading();
    int material = 0, count = 0, progress = 0;
    // The progress read here already includes the amount, because confirmHandIn added it before
    // sending.
    goal(which, material, count, progress);
    const int amount = m_amounts[which];
    // Cleared before the outcome is looked at, so success and refusal both leave nothing pending.
    m_amounts[which] = 0;
    if (!ServerReply::succeeded(reply)) {
        Services::overlays().showErrorCode(ServerReply::errorCode(reply));
        // Takes the early raise back, 30 - 30 = 0 in the example of a count of 30. The force flag
        // is needed because setProgress otherwise refuses to go down.
        setGoalProgress(which, progress - amount, 1);
        return;
    }
    // The local stack follows the server once it has agreed: 40 held less 30 leaves 10, and never
    // less than 0.
    if (HomeCardDelegate* item = heldMaterial(material)) item->setCount(std::max(0, item->getCount() - amount));
    refresh();
}

// These six methods supply the goal number that the message box and the request cannot pass on.
void JourneyTaskSprite::onHandInFirstConfirmed(CCObject*) {
    confirmHandIn(0);
}
void JourneyTaskSprite::onHandInSecondConfirmed(CCObject*) {
    confirmHandIn(1);
}
void JourneyTaskSprite::onHandInThirdConfirmed(CCObject*) {
    confirmHandIn(2);
}
void JourneyTaskSprite::onHandInFirstResponse(CCObject* reply) {
    onHandInResponse(0, reply);
}
void JourneyTaskSprite::onHandInSecondResponse(CCObject* reply) {
    onHandInResponse(1, reply);
}
void JourneyTaskSprite::onHandInThirdResponse(CCObject* reply) {
    onHandInResponse(2, reply);
}

// --- Finish and go to ---

void JourneyTaskSprite::onFinishTapped(CCObject*) {
    CGameHeroJourneyManager* journey = CGameHeroJourneyManager::getInstance();
    CCArray* tasks = journey->getTasks();
    int index = 0;
    for (unsigned i = 0; i < tasks->count(); ++i) {
        // Matched by task number, since finishTask wants the position in the manager's list.
        if (static_cast<JourneyTask*>(tasks->objectAtIndex(i))->getTaskNumber() == m_task->getTaskNumber()) {
            index = int(i);
            break;
        }
    }
    journey->finishTask(getParent(), index);
    // Read after finishTask, so the tracked hero and count describe the journey as that call left
    // it.
    HomeCard* hero = journey->getCurrentHero();
    CCArray* finished = journey->getCurrentComponents();
    CGameTrackManager::getInstance()->trackEvent(
        kHeroRoadEvent, CCString::createWithFormat("%d", hero ? hero->getCardId() : 0),
        CCString::createWithFormat("%u", finished ? finished->count() : 0u));
}

void JourneyTaskSprite::onGotoTapped(CCObject*) {
    // The hub opens the level's dungeon panel at that level on entering; -1 without a row.
    StaticRow level("select DungeonID from DungeonLevels where LevelID=?1", m_task->getTarget());
    const int dungeonId = level.empty() ? -1 : level.intAt(0);
    Services::hub().openDungeon(dungeonId, m_task->getTarget());
}
