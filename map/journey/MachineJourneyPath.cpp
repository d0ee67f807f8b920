// The journey panel's path on the mountain, the progress on the machine, the task list with its
// expand and fold taps and the removal of a finished task, and the level-up after the last task.
#include <algorithm>

#include "cocos-ext.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/Group.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/MaterialLayer.h"
#include "map/journey/JourneyTask.h"
#include "map/journey/JourneyTaskSprite.h"
#include "map/journey/MachineJourney.h"
#include "net/CGameSceneHttpManager.h"
#include "services/Services.h"

// Draws a hero's route up the mountain and keeps the progress bar and task entries in step with
// it, then plays the rise in rarity. setPathForHero must come first, as its start and stride
// decide what showPath draws. Every scroll ends in onPathScrolled, which frees the touches and
// asks the server for the level-up once a current hero has no tasks left. From a successful reply,
// timed actions lead through onUpLevelResponse, showFlares, showUpgradedCard and
// onUpgradedCardShown, sharing m_upgradedCard, until collectNewCard clears the panel. The children
// are found by tag, so moving a tag changes which entry a slot means.
USING_NS_CC;
USING_NS_CC_EXT;

// Ordered from the foot of the mountain to its top. The shorter journeys take a regular selection
// from the same table, and every selection ends at index 23, the point (240, 140).
const CCPoint MachineJourney::kStepPositions[kPathSteps] = {
    {226, 1014}, {114, 940}, {298, 906}, {482, 850}, {432, 778}, {288, 778}, {176, 778}, {144, 718},
    {254, 656},  {378, 654}, {448, 602}, {416, 534}, {266, 534}, {130, 514}, {100, 444}, {82, 388},
    {240, 428},  {346, 358}, {256, 334}, {176, 292}, {274, 274}, {256, 226}, {288, 170}, {240, 140},
};

namespace {

constexpr int kHeroType = 15;
constexpr float kScrollTime = 1.5f;
constexpr float kSlideTime = 1;
// Covers both the rise and fall of the task list and the sideways exit of a finished entry.
constexpr float kSlideDistance = 500;
constexpr float kTapMoveTime = 0.1f;
constexpr float kTapMoveDelay = 0.05f;
constexpr float kProgressBarWidth = 124;
const CCSize kCardCellSize(150, 250);

CGameHeroJourneyManager* journey() {
    return CGameHeroJourneyManager::getInstance();
}

// The steps shown and counted by rarity: 3, 6, 12, or all 24.
int pathTotal(int rarity) {
    switch (rarity) {
        case 1:
            return 3;
        case 2:
            return 6;
        case 3:
            return 12;
        default:
            return 24;
    }
}

// A finished task is counted as one component on the card, so progress travels with the card
// itself. A null card or a card without a component array counts as 0.
int finishedCount(HomeCard* card) {
    CCArray* components = card ? card->getComponents() : nullptr;
    return components ? int(components->count()) : 0;
}

}  // namespace

// Gives a zero size while the mountain is not built, so positions worked out from it make sense
// only after the layout exists. The const_cast is needed because getChildByTag is not const.
CCSize MachineJourney::mountainSize() const {
    CCNode* group = const_cast<MachineJourney*>(this)->getChildByTag(kMountainGroupTag);
    CCNode* mountain = group ? group->getChildByTag(kMountainTag) : nullptr;
    return mountain ? mountain->getContentSize() : CCSizeZero;
}

// Slot 0 is the top one: the centres lie at y 500, 430 and 360 for k = 0, 1 and 2.
// onTaskListTapped repeats these numbers for its hit areas, so both must change together.
CCPoint MachineJourney::entryRestingPlace(int k) const {
    return ccp(m_screenSize.width / 2 + 240, 500 - 70 * k);
}

// Only the height changes, since the group never moves sideways. A step nearer the top has a
// smaller y and so pulls the group further down: between step 0 (y 1014) and step 23 (y 140) the
// group drops by 874 points.
CCPoint MachineJourney::mountainPlaceForStep(int position) const {
    position = std::clamp(position, 0, kPathSteps - 1);
    const float y = kStepPositions[position].y;
    return ccpAdd(m_mountainHome, ccp(0, 320 - (mountainSize().height - y) + 1000));
}

// Also makes the card the manager's current hero, which the progress, path and level-up methods
// read. Passing null ends that and zeroes the stride, which showPath takes as having nothing to
// draw.
void MachineJourney::setPathForHero(HomeCard* card) {
    journey()->setCurrentHero(card);
    if (!card) {
        m_pathStart = m_pathStride = 0;
        return;
    }
    // Start and stride are paired so that each path ends at index 23 with the count from
    // pathTotal. Rarity 1 gives 15, 19, 23, three steps; rarity 2 gives 13, 15 and so on to 23,
    // six steps; rarity 3 gives the twelve odd indices.
    switch (card->getRarity()) {
        case 1:
            m_pathStart = 15, m_pathStride = 4;
            break;
        case 2:
            m_pathStart = 13, m_pathStride = 2;
            break;
        case 3:
            m_pathStart = 1, m_pathStride = 2;
            break;
        default:
            m_pathStart = 0, m_pathStride = 1;
            break;
    }
}

// --- Progress ---

void MachineJourney::refreshProgress() {
    CCNode* group = getChildByTag(kMachineGroupTag);
    if (!group) return;
    auto* label = dynamic_cast<CCLabelTTF*>(group->getChildByTag(kProgressTextTag));
    CCNode* bar = group->getChildByTag(kProgressBarTag);
    HomeCard* hero = journey()->getCurrentHero();
    // With a hero the total is at least 3, so the division for the bar cannot be by zero. The
    // finished count is capped, which keeps the bar from growing past its full width.
    const int total = hero ? pathTotal(hero->getRarity()) : 0;
    const int finished = hero ? std::min(finishedCount(hero), total) : 0;
    if (label) {
        label->setString(CCString::createWithFormat("%d/%d", finished, total)->getCString());
        label->setVisible(hero != nullptr);
    }
    if (bar) {
        // The scale runs from 0 to 124. A rarity 2 hero with 3 tasks finished gets 3 / 6 * 124 =
        // 62.
        bar->setScaleX(hero ? float(finished) / float(total) * kProgressBarWidth : 0);
        bar->setVisible(hero != nullptr);
    }
}

void MachineJourney::hideProgress() {
    if (CCNode* group = getChildByTag(kMachineGroupTag)) {
        if (CCNode* bar = group->getChildByTag(kProgressBarTag)) bar->setVisible(false);
        if (CCNode* label = group->getChildByTag(kProgressTextTag)) label->setVisible(false);
    }
}

// Rebuilds everything from the current hero and the manager's tasks. The reply is not examined, so
// the panel shows the local state whatever the server answered.
void MachineJourney::onProgressSaved(CCObject*) {
    Services::overlays().hideLoading();
    refreshProgress();
    showPath();
    showTaskList();
}

// --- The path ---

void MachineJourney::showPath() {
    HomeCard* hero = journey()->getCurrentHero();
    CCNode* group = getChildByTag(kMountainGroupTag);
    // The stride test also protects the loop below, which would never end with a stride of 0.
    if (!hero || !group || m_pathStride <= 0) return;
    // Clears the previous path and preview, so that repeated calls do not stack them. The mountain
    // stays where it is, because the scroll at the end of this method moves it.
    removePath(false);
    const CCSize mountain = mountainSize();
    CCNode* path = CCNode::create();
    group->addChild(path, 1, kPathTag);
    int step = 0;
    for (int i = m_pathStart; i < kPathSteps; i += m_pathStride) {
        CCNode* node = CCNode::create();
        // Turns image coordinates, measured from the top left with y downwards, into group
        // coordinates measured from the bottom centre with y upwards.
        node->setPosition(ccp(kStepPositions[i].x - mountain.width / 2, mountain.height - kStepPositions[i].y));
        if (CCSprite* bubble = CCSprite::create("homeUI/h_journey_step_bubble.png")) node->addChild(bubble);
        CCLabelTTF* number = CCLabelTTF::create(CCString::createWithFormat("%d", ++step)->getCString(),
                                                TranslationDirector::getText("number.font"), 16);
        number->setColor(ccWHITE);
        node->addChild(number, 1);
        // The tag carries the table index and not the number displayed, so scrollPathToNextStep
        // can find the node again by walking the same start and stride.
        path->addChild(node, 0, i + kStepTagBase);
    }
    removeChildByTag(kStartPreviewTag, true);
    // The preview at the summit shows what the journey leads to, the hero one rarity higher. The
    // clone comes with a reference owned here, which is dropped once the preview has been made.
    HomeCard* next = hero->cloneWithRarity(hero->getRarity() + 1);
    CGameItemCard* preview = CGameItemCard::create(next, true, kOwnTouchPriority, false);
    next->release();
    if (preview) {
        preview->setAnchorPoint(ccp(-0.7f, -1));
        preview->setPosition(ccp(-29, mountain.height - 102));
        preview->setScale(0.2f);
        preview->listener = this;
        preview->setTouchEnabled(true);
        group->addChild(preview, 10, kHeroPreviewTag);
    }
    scrollPathToNextStep();
}

// Hides the bubbles of finished steps and moves the mountain to the next open one. Touches are
// blocked until onPathScrolled, which is therefore called directly when there is no group to
// animate.
void MachineJourney::scrollPathToNextStep() {
    Services::overlays().blockTouches();
    CCNode* group = getChildByTag(kMountainGroupTag);
    HomeCard* hero = journey()->getCurrentHero();
    const int finished = finishedCount(hero);
    int last = m_pathStart;
    if (CCNode* path = group ? group->getChildByTag(kPathTag) : nullptr; path && m_pathStride > 0) {
        int step = 0;
        for (int i = m_pathStart; i < kPathSteps; i += m_pathStride) {
            // The step number counts from 1 while the tag follows the table index. With 2 tasks
            // finished, steps 1 and 2 are hidden and step 3 is the first one visible.
            if (CCNode* node = path->getChildByTag(i + kStepTagBase)) node->setVisible(++step > finished);
            last = i;
        }
    }
    // Once every step is done the mountain rests at the last one.
    const int next = std::min(m_pathStart + finished * std::max(m_pathStride, 1), last);
    if (!group) {
        onPathScrolled();
        return;
    }
    group->stopAllActions();
    group->runAction(CCSequence::create(
        CCEaseSineOut::create(CCMoveTo::create(kScrollTime, mountainPlaceForStep(next))),
        CCCallFunc::create(this, callfunc_selector(MachineJourney::onPathScrolled)), nullptr));
}

// Checking here lets the last scroll finish before the level-up begins. It also picks up a journey
// reopened with no tasks left, since showPath ends in a scroll too. After the hero has been
// cleared, the same callback merely frees the touches.
void MachineJourney::onPathScrolled() {
    Services::overlays().unblockTouches();
    CGameHeroJourneyManager* manager = journey();
    if (manager->getCurrentHero() && manager->getTasks()->count() == 0) requestLevelUp();
}

void MachineJourney::removePath(bool scrollHome) {
    CCNode* group = getChildByTag(kMountainGroupTag);
    if (!group) return;
    group->removeChildByTag(kPathTag, true);
    group->removeChildByTag(kHeroPreviewTag, true);
    // Callers about to draw a new path pass false, because a scroll home would compete with the
    // one that follows.
    if (!scrollHome) return;
    Services::overlays().blockTouches();
    group->stopAllActions();
    group->runAction(
        CCSequence::create(CCEaseSineOut::create(CCMoveTo::create(kScrollTime, m_mountainHome)),
                           CCCallFunc::create(this, callfunc_selector(MachineJourney::onPathScrolled)), nullptr));
}

// --- The task list ---

void MachineJourney::removeEntries() {
    for (int k = 0; k < CGameHeroJourneyManager::kMaxTasks; ++k) removeChildByTag(kEntryTagBase + k, true);
}

// Any old entries are removed first, as a second node with the same tag would make lookups
// ambiguous. The tag of an entry is its slot, which here equals its index in the manager's task
// array.
void MachineJourney::showTaskList() {
    removeEntries();
    CCArray* tasks = journey()->getTasks();
    for (unsigned k = 0; k < tasks->count() && k < unsigned(CGameHeroJourneyManager::kMaxTasks); ++k) {
        JourneyTaskSprite* entry = JourneyTaskSprite::create(static_cast<JourneyTask*>(tasks->objectAtIndex(k)));
        if (!entry) continue;
        // Each entry starts 500 points below its slot and rises by exactly that distance, entry k
        // beginning 0.05 * k seconds late.
        entry->setPosition(ccpSub(entryRestingPlace(int(k)), ccp(0, kSlideDistance)));
        addChild(entry, 20, kEntryTagBase + int(k));
        entry->runAction(CCSequence::create(CCDelayTime::create(float(k) * 0.05f),
                                            CCEaseSineOut::create(CCMoveBy::create(kSlideTime, ccp(0, kSlideDistance))),
                                            nullptr));
    }
    claimTouches();
}

void MachineJourney::hideTaskList() {
    releaseTouches();
    for (int k = 0; k < CGameHeroJourneyManager::kMaxTasks; ++k) {
        CCNode* entry = getChildByTag(kEntryTagBase + k);
        if (!entry) continue;
        // Gives up the slot at once, so neither a tap nor a newly shown list can mistake the
        // departing entry for a current one.
        entry->setTag(-1);
        entry->stopAllActions();
        // The lower entries leave first: slot 0 waits 0.2 s, slot 1 waits 0.15 s and slot 2 waits
        // 0.1 s.
        entry->runAction(CCSequence::create(CCDelayTime::create(0.2f - 0.05f * float(k)),
                                            CCEaseSineIn::create(CCMoveBy::create(kSlideTime, ccp(0, -kSlideDistance))),
                                            CCRemoveSelf::create(), nullptr));
    }
}

// At most one entry is open at a time. The entries above an open one are lifted by raise to make
// room, those below it keep their resting places, and a tap folds the open entry, switches to
// another or opens the first.
void MachineJourney::onTaskListTapped(const CCPoint& location) {
    auto* first = dynamic_cast<JourneyTaskSprite*>(getChildByTag(kEntryTagBase));
    if (!first) return;
    // The lift depends on the entry height: a height of 60, for example, would give 5 * (60 - 20)
    // = 200 points.
    const float w = first->getEntryWidth(), h = first->getEntryHeight(), raise = 5 * (h - 20);
    JourneyTaskSprite* entries[3] = {};
    int expanded = -1;
    for (int k = 0; k < 3; ++k) {
        entries[k] = dynamic_cast<JourneyTaskSprite*>(getChildByTag(kEntryTagBase + k));
        if (expanded < 0 && entries[k] && entries[k]->isExpanded()) expanded = k;
    }
    int tapped = -1;
    for (int k = 0; k < 3 && tapped < 0; ++k) {
        if (!entries[k]) continue;
        // The 100 points on the right hold the entry's buttons.
        CCRect area(m_screenSize.width / 2 + 240 - w / 2, 500 - 70 * k - h / 2, w - 100, h);
        // The hit areas have to follow the lift: with entry 1 open, entries 0 and 1 are tested at
        // their raised height and entry 2 at its resting place.
        if (expanded >= 0 && k <= expanded) area.origin.y += raise;
        if (area.containsPoint(location)) tapped = k;
    }
    if (tapped < 0) return;
    Services::overlays().blockTouches();
    scheduleOnce(schedule_selector(MachineJourney::onTapSettled), 0.1f);
    auto moveTo = [&](int k, const CCPoint& to) {
        if (!entries[k]) return;
        entries[k]->stopAllActions();
        entries[k]->runAction(CCSequence::create(CCDelayTime::create(kTapMoveDelay), CCMoveTo::create(kTapMoveTime, to),
                                                 nullptr));
    };
    const auto raised = [&](int k) { return ccpAdd(entryRestingPlace(k), ccp(0, raise)); };
    if (tapped == expanded) {
        for (int k = 0; k <= tapped; ++k) moveTo(k, entryRestingPlace(k));
        entries[tapped]->fold();
    } else if (expanded >= 0) {
        // With entry 0 open and entry 2 tapped, entries 0 and 1 go to the raised places and entry
        // 2 to its resting place. expand comes after the moves because moveTo stops whatever the
        // entry is running.
        entries[expanded]->fold();
        for (int k = 0; k < 3; ++k) moveTo(k, k < tapped ? raised(k) : entryRestingPlace(k));
        entries[tapped]->expand(kTapMoveDelay);
    } else {
        for (int k = 0; k < tapped; ++k) {
            if (!entries[k]) continue;
            entries[k]->stopAllActions();
            entries[k]->runAction(CCMoveTo::create(kTapMoveTime, raised(k)));
        }
        entries[tapped]->expand(0);
    }
}

// Shares the ending of a scroll, which releases the touches blocked by the tap.
void MachineJourney::onTapSettled(float) {
    onPathScrolled();
}

// Expects index to be the slot the finished task had, and the manager's array to be already
// updated. The finished entry leaves to the right, the later ones close the gap, and a waiting
// task, if there is one, fills the freed last slot.
void MachineJourney::onTaskFinished(int index) {
    int shown = 0;
    while (shown < 3 && getChildByTag(kEntryTagBase + shown)) ++shown;
    Services::overlays().blockTouches();
    // Puts every entry back to a folded state at its own slot, so the moves below start from known
    // places even if one was open or still sliding.
    for (int k = 0; k < shown; ++k) {
        auto* entry = static_cast<JourneyTaskSprite*>(getChildByTag(kEntryTagBase + k));
        entry->stopAllActions();
        entry->collapse();
        entry->setPosition(entryRestingPlace(k));
    }
    if (CCNode* done = getChildByTag(kEntryTagBase + index)) {
        // Must precede the renumbering, otherwise the next entry would share its tag with the one
        // leaving.
        done->setTag(-1);
        done->runAction(CCSequence::create(CCMoveBy::create(0.2f, ccp(kSlideDistance, 0)), CCRemoveSelf::create(),
                                           nullptr));
        // Going upwards keeps the tags unique, as each entry takes a slot just vacated. With three
        // entries and index 0, slots 1 and 2 become 0 and 1, and slot 2 is free.
        for (int k = index + 1; k < shown; ++k) {
            if (CCNode* entry = getChildByTag(kEntryTagBase + k)) entry->setTag(kEntryTagBase + k - 1);
        }
    }
    CCArray* tasks = journey()->getTasks();
    // An array still as long as the old list means another task has moved up, and it is the last
    // one. When the array is shorter, the list simply shrinks.
    if (shown > 0 && int(tasks->count()) == shown) {
        if (JourneyTaskSprite* entry = JourneyTaskSprite::create(static_cast<JourneyTask*>(tasks->lastObject()))) {
            entry->setPosition(ccpSub(entryRestingPlace(shown - 1), ccp(0, kSlideDistance)));
            addChild(entry, 20, kEntryTagBase + shown - 1);
        }
    }
    for (int k = 0; k < 3; ++k) {
        if (CCNode* entry = getChildByTag(kEntryTagBase + k))
            entry->runAction(CCEaseSineOut::create(CCMoveTo::create(kSlideTime, entryRestingPlace(k))));
    }
    refreshProgress();
    // When this was the last task, the end of this scroll is what leads to the level-up request.
    scrollPathToNextStep();
}

// --- The level-up ---

void MachineJourney::setUpgradedCard(HomeCard* card) {
    // The new card is retained before the old one is released, so passing the card already held
    // cannot destroy it. Null just lets go.
    CC_SAFE_RETAIN(card);
    CC_SAFE_RELEASE(m_upgradedCard);
    m_upgradedCard = card;
}

// The hero stays current until the reply succeeds, so nothing on the panel has changed if the
// request fails.
void MachineJourney::requestLevelUp() {
    HomeCard* hero = journey()->getCurrentHero();
    if (!hero) return;
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestCardUpLevel(
        this, callfuncO_selector(MachineJourney::onUpLevelResponse), hero->getCardId(), CCDictionary::create(),
        CCDictionary::create());
}

void MachineJourney::onUpLevelResponse(CCObject* reply) {
    Services::overlays().hideLoading();
    auto* dict = dynamic_cast<CCDictionary*>(reply);
    // On failure the hero and its empty task list remain, so the next onPathScrolled asks again.
    if (!ServerReply::succeeded(dict)) {
        Services::overlays().showErrorCode(ServerReply::errorCode(dict));
        return;
    }
    Services::overlays().blockTouches();
    // Takes its own reference before the manager lets the hero go. From here until
    // showUpgradedCard the member still holds the card at its old rarity. Clearing the current
    // hero also keeps later scrolls from requesting a second level-up.
    setUpgradedCard(journey()->getCurrentHero());
    journey()->setCurrentHero(nullptr);
    if (m_machine) m_machine->setItems(CCArray::create());
    hideProgress();
    // The burst is decoration only and is skipped if its armature data is not loaded. The sequence
    // below runs on its own delay and does not wait for it.
    if (CCArmatureDataManager::sharedArmatureDataManager()->getArmatureData("b_gacha_card_2_arm")) {
        if (CCArmature* burst = CCArmature::create("b_gacha_card_2_arm")) {
            burst->getAnimation()->playByIndex(1);
            burst->setPosition(ccpAdd(m_heroSlotPoint, ccp(78, 130)));
            burst->setScale(0.6f);
            addChild(burst, 1000);
            burst->runAction(CCSequence::create(CCDelayTime::create(1.5f), CCRemoveSelf::create(), nullptr));
        }
    }
    runAction(CCSequence::create(CCDelayTime::create(1),
                                 CCCallFunc::create(this, callfunc_selector(MachineJourney::showFlares)), nullptr));
    if (CCNode* cell = getChildByTag(kHeroCellTag)) {
        // Cleared right away, because the cell removes itself 0.1 s later.
        m_heldCard = nullptr;
        cell->runAction(CCSequence::create(CCDelayTime::create(0.1f), CCRemoveSelf::create(), nullptr));
    }
}

void MachineJourney::showFlares() {
    if (CCNode* group = getChildByTag(kMountainGroupTag)) group->removeChildByTag(kHeroPreviewTag, true);
    const CCPoint at(m_screenSize.width / 2 + 230, 520);
    static const struct {
        int tag;
        float degreesPerSecond;
        float pulseScale;
        float pulseTime;
    } kFlares[] = {{kFlareSlowTag, 60, 0.7f, 2}, {kFlareFastTag, 120, 1.05f, 1}};
    for (const auto& f : kFlares) {
        CCSprite* flare = CCSprite::create("GameOverUI/b_final_light.png");
        if (!flare) continue;
        // Additive blending: the flares brighten what lies behind them and each other.
        flare->setBlendFunc({GL_SRC_ALPHA, GL_ONE});
        flare->setOpacity(150);
        flare->setScale(0);
        flare->setPosition(at);
        addChild(flare, 100, f.tag);
        flare->runAction(CCRepeatForever::create(CCRotateBy::create(1, f.degreesPerSecond)));
        flare->runAction(CCSequence::create(
            CCScaleTo::create(0.3f, 0.9f),
            CCRepeatForever::create(static_cast<CCActionInterval*>(
                CCSequence::create(CCEaseSineOut::create(CCScaleTo::create(f.pulseTime, f.pulseScale)),
                                   CCEaseSineOut::create(CCScaleTo::create(f.pulseTime, 0.9f)), nullptr))),
            nullptr));
    }
    runAction(CCSequence::create(CCDelayTime::create(0.6f),
                                 CCCallFunc::create(this, callfunc_selector(MachineJourney::showUpgradedCard)),
                                 nullptr));
}

// Replaces the old card by its raised clone in the home data first and only then animates it, so
// the data is already right while the card is still flying in.
void MachineJourney::showUpgradedCard() {
    HomeCard* old = m_upgradedCard;
    if (!old) return;
    HomeCard* raised = old->cloneWithRarity(old->getRarity() + 1);
    if (HomeData::hasInstance()) {
        HomeData* data = HomeData::getInstance();
        // The old card's id is still read after removeItem, so an extra reference covers that
        // stretch.
        old->retain();
        data->removeItem(old, false);
        data->addItem(raised);
        // The first group keeps its place for the card.
        auto* first = data->getGroups() && data->getGroups()->count()
                          ? dynamic_cast<Group*>(data->getGroups()->objectAtIndex(0))
                          : nullptr;
        CCArray* cards = first ? first->getCards() : nullptr;
        for (unsigned i = 0; cards && i < cards->count(); ++i) {
            auto* card = dynamic_cast<HomeCard*>(cards->objectAtIndex(i));
            // Compares ids rather than pointers, so the slot is found even if the group holds a
            // different object for the same card.
            if (card && card->getCardId() == old->getCardId()) {
                cards->replaceObjectAtIndex(i, raised);
                break;
            }
        }
        old->release();
    }
    // Drops the old card and keeps the raised one; the release after it gives up the reference
    // that came with the clone. The variable old must not be used from here on.
    setUpgradedCard(raised);
    raised->release();
    CGameItemCard* shown = CGameItemCard::create(m_upgradedCard, true, kOwnTouchPriority, false);
    // Without a sprite there is no animation to wait for, so the final state is entered directly;
    // otherwise the touches would stay blocked and the card could not be collected.
    if (!shown) {
        onUpgradedCardShown();
        return;
    }
    shown->setPosition(ccp(m_screenSize.width / 2 + 300, 520));
    shown->setScale(0);
    addChild(shown, 100, kNewCardTag);
    shown->runAction(CCSequence::create(
        CCSpawn::create(CCScaleTo::create(2, 0.5f), CCJumpTo::create(2, ccp(m_screenSize.width / 2, 520), 50, 1),
                        nullptr),
        CCCallFunc::create(this, callfunc_selector(MachineJourney::onUpgradedCardShown)), nullptr));
}

// Reached about 3.6 s after a successful reply: 1 s before the flares, 0.6 s before the card and 2
// s of flight.
void MachineJourney::onUpgradedCardShown() {
    Services::overlays().unblockTouches();
    m_newCardWaiting = true;
}

// Hands the raised card back to the list and returns the panel to its empty state.
void MachineJourney::collectNewCard() {
    if (m_upgradedCard) {
        if (HeroTableViewCell* cell = HeroTableViewCell::create(m_upgradedCard, 0, kCardCellSize, true, true)) {
            cell->setPosition(ccp(500, 300));
            addChild(cell, 100);
            // The list is told to reload before the cell is handed over. The qualified call below
            // goes past this class's own onCardMoveEnded, and a cell that is not accepted is
            // removed here.
            showJourneyCandidates();
            // The list holds the card again whatever happens to the cell.
            if (!HomeOperateLayer::onCardMoveEnded(cell, ccp(500, 300), false)) cell->removeFromParentAndCleanup(true);
        }
    }
    for (int tag : {int(kNewCardTag), int(kFlareSlowTag), int(kFlareFastTag)}) {
        if (CCNode* node = getChildByTag(tag))
            node->runAction(CCSequence::create(CCScaleTo::create(0.1f, 0), CCRemoveSelf::create(), nullptr));
    }
    hideTaskList();
    // The scroll home ends in onPathScrolled, which requests nothing because the current hero was
    // cleared when the level-up succeeded.
    removePath(true);
    Services::overlays().unblockTouches();
    m_newCardWaiting = false;
    // Comes after the cell has been built from the card, as this gives up the panel's reference.
    setUpgradedCard(nullptr);
    showEmptySlotHint();
}
