/*
 * Runs the panel that sends a hero card on its journey. A dropped card that has already started
 * resumes its path; another becomes the start card and raises the sacrifice machine, where further
 * drops are collected until the required number is reached. A tap on the start button then leads
 * through a message box and a request to the reply, which uses up the sacrificed cards. Start
 * card, sacrifice cards and current hero live in CGameHeroJourneyManager, and nearly every step
 * branches on them. A card being taken out waits in m_heldNode until the list has changed or the
 * player has answered.
 */
#include "map/journey/MachineJourney.h"

#include "cocos-ext.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/HomeMachine.h"
#include "home/MaterialLayer.h"
#include "map/journey/JourneyTask.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "player/FTUEManager.h"
#include "player/NotifyManager.h"
#include "services/Services.h"
#include "ui/CGameStrokeLabel.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The item type under which the list is filled and sacrificed cards are removed from the home
// data.
constexpr int kHeroType = 15;
constexpr int kHeroRoadEvent = 30;
constexpr int kMessageBoxStyle = 45;
constexpr InfoFrame kJourneyInfoFrame = InfoFrame::Journey;
const CCSize kCardCellSize(150, 250);
constexpr const char* kArmatureJson = "GachaUI/b_gacha_card_2_arm.ExportJson";
// Where the start button of the sacrifice machine takes taps, and how near.
constexpr float kStartButtonRadius = 50;

// Rarities that never travel: none, and the two highest.
bool neverTravels(int rarity) {
    return rarity == 0 || rarity == 5 || rarity == 6;
}

// Gives null when the particle file cannot be loaded, so callers test the result. Without a
// texture argument the effect keeps the one its plist names.
CCParticleSystemQuad* particle(const char* plist, const char* texture, const CCPoint& at) {
    CCParticleSystemQuad* effect = CCParticleSystemQuad::create(plist);
    if (!effect) return nullptr;
    if (texture) {
        if (CCTexture2D* image = CCTextureCache::sharedTextureCache()->addImage(texture)) effect->setTexture(image);
    }
    // Grouped particles move along with their node, which keeps an effect in place on a machine
    // that slides.
    effect->setPositionType(kCCPositionTypeGrouped);
    effect->setPosition(at);
    return effect;
}

// Null also when the node's item is not a hero card, so callers must check before using it.
HomeCard* cardOf(CCNode* node) {
    return dynamic_cast<HomeCard*>(HomeOperateLayer::itemOfNode(node));
}

CGameHeroJourneyManager* journey() {
    return CGameHeroJourneyManager::getInstance();
}

}  // namespace

MachineJourney* MachineJourney::create(HomeMachine* record, int machineType) {
    // A failed init deletes the panel at once; otherwise its first reference goes to the
    // autorelease pool.
    auto* machine = new MachineJourney();
    if (!machine->initWithMachine(record, machineType)) {
        delete machine;
        return nullptr;
    }
    machine->autorelease();
    return machine;
}

MachineJourney::MachineJourney() = default;

MachineJourney::~MachineJourney() {
    // Both are owned references. A held node can still be here if the panel goes away while its
    // question is unanswered. m_heldCard is a plain pointer and is not released.
    CC_SAFE_RELEASE(m_heldNode);
    CC_SAFE_RELEASE(m_upgradedCard);
}

bool MachineJourney::initWithMachine(HomeMachine* record, int machineType) {
    if (!MachineBase::initWithMachine(record, machineType)) return false;
    const CCSize& size = m_screenSize;
    // The points are set before buildLayout, which places the platform and the mountain by them.
    m_platformPoint = ccp(size.width / 2, 230);
    m_mountainHome = ccp(size.width / 2 + 250, -730);
    m_heroSlotPoint = ccp(size.width / 2 - 372, 385);
    m_sacrificeSlotPoint = ccp(size.width / 2 + 197, 382);
    // A start card of an earlier visit is over.
    journey()->setStartCard(nullptr);
    journey()->clearSacrificeCards();
    buildLayout();
    // A journey already under way is restored: the hero's cell goes straight into the slot without
    // passing through the drop methods.
    if (HomeCard* hero = journey()->getCurrentHero()) {
        if (HeroTableViewCell* cell = HeroTableViewCell::create(hero, 0, kCardCellSize, true, true)) {
            cell->moveDelegate = this;
            cell->setTouchEnabled(true);
            m_heldCard = cell;
            addChild(cell, 100, kHeroCellTag);
            cell->setPosition(m_heroSlotPoint);
        }
        // Marks the slot as filled, which dropped and shouldStartDrag read from the machine's
        // items.
        if (m_machine) m_machine->setItems(CCArray::create(hero, nullptr));
        setPathForHero(hero);
        saveAndRefresh();
    } else {
        showEmptySlotHint();
    }
    // The animation data is registered only if its file exists; onExit unregisters it under the
    // same path.
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    if (files->isFileExist(files->fullPathForFilename(kArmatureJson)))
        CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            "GachaUI/b_gacha_card_2_arm0.png", "GachaUI/b_gacha_card_2_arm0.plist", kArmatureJson);
    // Opening the panel counts as having seen the notice.
    NotifyManager::getInstance()->clearBadge("notify_journey");
    m_newCardWaiting = false;
    return true;
}

void MachineJourney::buildLayout() {
    const CCSize& size = m_screenSize;
    if (CCSprite* background = CCSprite::create("homeUI/h_journey_bg.jpg")) {
        // Aligns the upper edges. For a screen 640 high and an image 800 high the centre lies at
        // 640 - 400 = 240, so the surplus 160 runs out below the screen.
        background->setPosition(ccp(size.width / 2, size.height - background->getContentSize().height / 2));
        addChild(background, 0, kBackgroundTag);
    }
    if (CCSprite* platform = CCSprite::create("homeUI/h_journey_bg2.png")) {
        platform->setAnchorPoint(ccp(0.5f, 0));
        platform->setScale(1.3f);
        platform->setPosition(m_platformPoint);
        addChild(platform, 0, kPlatformTag);
    }
    CCNode* mountainGroup = CCNode::create();
    // The mountain has a group of its own, with its home far below the panel's origin, at y =
    // -730.
    mountainGroup->setPosition(m_mountainHome);
    addChild(mountainGroup, 0, kMountainGroupTag);
    if (CCSprite* mountain = CCSprite::create("homeUI/h_journey_mountain.png")) {
        mountain->setAnchorPoint(ccp(0.5f, 0));
        mountainGroup->addChild(mountain, 0, kMountainTag);
    }
    buildMachineGroup();
    // Drawn at 200, the leaves fall in front of the cards at 100 but behind the previews, which
    // use 10000.
    if (CCParticleSystemQuad* leaves = particle("LoginUI/l_effect_tree_par.plist", nullptr,
                                                ccp(size.width / 2, size.height)))
        addChild(leaves, 200);
}

void MachineJourney::buildMachineGroup() {
    const CCSize& size = m_screenSize;
    CCNode* group = CCNode::create();
    group->setPosition(ccp(size.width / 2 - 300, 300));
    addChild(group, 10, kMachineGroupTag);
    if (CCSprite* machine = CCSprite::create("homeUI/h_journey_machine.png")) {
        machine->setAnchorPoint(ccp(0.5f, 0));
        machine->setPosition(ccp(68, -5));
        group->addChild(machine, 0, kMachineTag);
    }
    if (CCSprite* bar = CCSprite::create("homeUI/h_journey_progress.png")) {
        // Anchored at its left end, so that end stays put if the bar's width or scale changes.
        bar->setAnchorPoint(ccp(0, 0.5f));
        bar->setPosition(ccp(-59.5f, 96));
        bar->setVisible(false);
        group->addChild(bar, 1, kProgressBarTag);
    }
    CCLabelTTF* progress = CCLabelTTF::create("0/0", TranslationDirector::getText("number.font"), 20);
    progress->setColor(ccBLACK);
    progress->setPosition(ccp(3, 76));
    // The bar and its text start hidden, as there is no progress to show before a path is set.
    progress->setVisible(false);
    group->addChild(progress, 1, kProgressTextTag);
    static const struct {
        const char* plist;
        CCPoint at;
    } kEffects[] = {
        {"homeUI/Particle/m_growup_lightball02_par.plist", ccp(6, 322)},
        {"homeUI/Particle/m_growup_waterfall_par.plist", ccp(276, 300)},
        {"homeUI/Particle/m_growup_waterfall_par.plist", ccp(240, 250)},
        {"homeUI/Particle/m_growup_waterfall_par.plist", ccp(-169, 380)},
    };
    for (const auto& e : kEffects) {
        if (CCParticleSystemQuad* effect = particle(e.plist, nullptr, e.at)) group->addChild(effect, 10);
    }
    buildSacrificeMachine(group);
}

// The border and trail of an empty card slot.
CCNode* MachineJourney::slotHint(int tag) {
    CCNode* hint = CCNode::create();
    if (CCSprite* border = CCSprite::create("homeUI/h_hero_border.png")) {
        border->setPosition(ccp(-4, -5));
        hint->addChild(border, 0, kEmptyBorderTag);
    }
    if (CCParticleSystemQuad* trail = particle("homeUI/tuowei.plist", "homeUI/h_hero_effect.png", ccp(-4, -5)))
        hint->addChild(trail, 1, kEmptyEffectTag);
    // The tag decides whether the hint can be found again: the hero slot's hint uses
    // kEmptyHintTag, while the sacrifice slot's passes -1 and simply stays on its machine.
    hint->setTag(tag);
    return hint;
}

void MachineJourney::buildSacrificeMachine(CCNode* group) {
    CCNode* sacrifice = CCNode::create();
    // Parked below the screen. The group stands at y = 300, so the machine starts at 300 - 830 =
    // -530; enterSacrificeMode lifts it by 800 to 270, which brings its card slot to 490.
    sacrifice->setPosition(ccp(550, -830));
    group->addChild(sacrifice, 20, kSacrificeMachineTag);
    if (CCSprite* image = CCSprite::create("homeUI/h_journey_machine_sacrifice.png")) {
        image->setAnchorPoint(ccp(0.5f, 0));
        sacrifice->addChild(image, 0, kSacrificeImageTag);
    }
    CGameStrokeLabel* count =
        CGameStrokeLabel::create("0/0", TranslationDirector::getText("text.font"), 30, 1, ccWHITE, ccBLACK);
    count->setPosition(ccp(20, 75));
    sacrifice->addChild(count, 1, kSacrificeCountTag);
    // Two pictures at one spot, the disabled one shown first; refreshSacrificeCount swaps them.
    // They are plain sprites, and the tap is tested in ccTouchBegan. With the machine raised they
    // stand at y = 300 - 830 + 800 + 130 = 400, the height used there.
    for (auto [image, tag] : {std::pair{"homeUI/h_button_journey_normal.png", int(kStartReadyTag)},
                              std::pair{"homeUI/h_button_journey_disable.png", int(kStartDisabledTag)}}) {
        if (CCSprite* button = CCSprite::create(image)) {
            button->setPosition(ccp(-252, 130));
            button->setVisible(tag == kStartDisabledTag);
            sacrifice->addChild(button, 1, tag);
        }
    }
    CCNode* slot = slotHint(-1);
    slot->setPosition(ccp(20, 220));
    sacrifice->addChild(slot, 1);
}

void MachineJourney::onEnter() {
    MachineBase::onEnter();
    // The callback of this tutorial step starts the next one, so the two run in order.
    FTUEManager::getInstance()->startStep(
        "kFTUE_heroroad_4", this, callfuncO_selector(MachineJourney::startFinalTutorialStep), CCPointZero);
    // A frame left from another panel is taken down before this one's is put up.
    Services::statusBar().removeInfoFrame();
    Services::statusBar().showInfoFrame(kJourneyInfoFrame, CCPointZero);
}

void MachineJourney::startFinalTutorialStep(CCObject*) {
    FTUEManager::getInstance()->startStep("kFTUE_heroroad_5", nullptr, nullptr, CCPointZero);
}

void MachineJourney::onExit() {
    MachineBase::onExit();
    // Without this the touch dispatcher would go on holding the panel after it has left the
    // screen.
    releaseTouches();
    CCArmatureDataManager::sharedArmatureDataManager()->removeArmatureFileInfo(kArmatureJson);
}

void MachineJourney::claimTouches() {
    // The flag makes repeated claims harmless and tells releaseTouches whether there is a handler
    // to remove.
    if (m_touchClaimed) return;
    // Registered as swallowing: a touch that ccTouchBegan answers with true goes to no later
    // handler, while false lets it travel on to the list and the cards.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kOwnTouchPriority, true);
    m_touchClaimed = true;
}

// The dispatcher holds the panel while its handler is registered: it lets go here.
void MachineJourney::releaseTouches() {
    if (!m_touchClaimed) return;
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    m_touchClaimed = false;
}

bool MachineJourney::ccTouchBegan(CCTouch* touch, CCEvent*) {
    // A waiting new card comes before everything else: a tap anywhere collects it and is used up.
    if (m_newCardWaiting) {
        collectNewCard();
        return true;
    }
    const CCPoint location = touch->getLocation();
    CGameHeroJourneyManager* manager = journey();
    // While a start card is set, taps outside the start button do nothing here and never reach the
    // task list.
    if (manager->getStartCard()) {
        const CCPoint button(m_screenSize.width / 2 - 10, 400);
        const float dx = location.x - button.x, dy = location.y - button.y;
        // Compares squares, so no root is needed. A tap 30 right and 40 above gives 2500, which is
        // not below 50 * 50, so a distance of exactly 50 misses. The number of cards must match as
        // well.
        if (dx * dx + dy * dy < kStartButtonRadius * kStartButtonRadius &&
            int(manager->getSacrificeCards()->count()) == manager->getRequiredCardCount())
            Services::overlays().showMessageBox(MessageBox{
                TranslationDirector::getText("journey.sacrificeAndStart.msg"),
                TranslationDirector::getText("journey.sacrificeAndStart.title"),
                TranslationDirector::getText("home.msg.ok"), menu_selector(MachineJourney::onStartConfirmed),
                TranslationDirector::getText("home.msg.cancel"), nullptr, static_cast<CCObject*>(this),
                kMessageBoxStyle});
        return false;
    }
    onTaskListTapped(location);
    return false;
}

// --- Choosing a card ---

CCPoint MachineJourney::getMachineSlotPoint() const {
    // A start card sends the following cards to the sacrifice slot; before that a card belongs in
    // the hero slot.
    return journey()->getStartCard() ? m_sacrificeSlotPoint : m_heroSlotPoint;
}

bool MachineJourney::shouldStartDrag(NewTableView* table, CCTableViewCell* cell, const CCPoint& point) {
    // The hint shows where the dragged card may go. A panel without a machine record counts as
    // having a free slot.
    if (!m_machine || int(m_machine->getItems()->count()) < m_machine->getSlotCount()) showEmptySlotHint();
    return MachineBase::shouldStartDrag(table, cell, point);
}

bool MachineJourney::dropped(NewTableView* table, CCNode* node, const CCPoint& point) {
    if (m_newCardWaiting) return false;
    CGameHeroJourneyManager* manager = journey();
    // With a start card set, a drop is a sacrifice. Refusing cards beyond the required number
    // keeps the count from passing it, which the exact comparison in ccTouchBegan depends on.
    if (manager->getStartCard()) {
        if (int(manager->getSacrificeCards()->count()) >= manager->getRequiredCardCount()) return false;
        return MachineBase::dropped(table, node, point);
    }
    // One journey at a time: the current hero has to be taken out before another card is accepted.
    if (manager->getCurrentHero()) return false;
    HomeCard* card = cardOf(node);
    if (card && !canTouch() && !m_heldCard) return false;
    // Without a machine record the panel acts as a single slot, filled when m_heldCard is set.
    const int held = m_machine ? int(m_machine->getItems()->count()) : (m_heldCard ? 1 : 0);
    const int capacity = m_machine ? m_machine->getSlotCount() : 1;
    if (held >= capacity) {
        hideFullHint(nullptr);
        return false;
    }
    // This rarity rule guards the hero slot alone; sacrifices have left the method further up.
    // Rarity 4 passes, 5 does not.
    if (!card || neverTravels(card->getRarity())) return false;
    const bool accepted = MachineBase::dropped(table, node, point);
    // The hint stays up while the card is on its way, and onCardPlaced fades it on arrival.
    if (accepted) showEmptySlotHint();
    return accepted;
}

CCNode* MachineJourney::acceptDrop(CCNode* node, HomeCardDelegate* item, int index, const CCPoint&,
                                   CCPoint* outPosition) {
    CCArray* items = listItems();
    // The item leaves the list's data by position. An index that is negative or past the end
    // leaves the list as it is.
    if (items && item && index >= 0 && unsigned(index) < items->count()) items->removeObjectAtIndex(unsigned(index));
    setPendingChange(kRemoveCell, node, index);
    // Converted to world space because the moving card does not yet share the panel's coordinates.
    if (outPosition) *outPosition = convertToWorldSpace(getMachineSlotPoint());
    return this;
}

CCNode* MachineJourney::takeMachineItem(CCNode* node, HomeCardDelegate* item, int index, const CCPoint& point) {
    return MachineBase::takeMachineItem(node, item, index, point);
}

void MachineJourney::hideFullHint(const CCPoint*) {
    removeChildByTag(kFullHintTag, true);
}

void MachineJourney::setHeldItem(CCNode* node) {
    if (!node) {
        m_heldCard = nullptr;
        return;
    }
    // Only the list is prepared here. m_heldCard itself is set in onCardPlaced, when the card has
    // arrived.
    onCardDropped(node);
}

void MachineJourney::onCardDropped(CCNode* node) {
    HomeCard* card = cardOf(node);
    // A sacrifice, or a hero whose journey has started, leaves the list unchanged. Any other card
    // is about to become the start card, so the list turns to the cards that can be given up for
    // it.
    if (journey()->getStartCard() || !card || card->isJourneyStarted()) return;
    if (MaterialLayer* list = getListLayer(); list && HomeData::hasInstance())
        list->setItemList(HomeData::getInstance()->getSacrificeCandidates(card), kHeroType, nullptr, nullptr, false);
}

void MachineJourney::onDropFinished(CCNode* node) {
    HomeOperateLayer::onDropFinished(node);
    onCardPlaced(node);
}

void MachineJourney::onCardPlaced(CCNode* node) {
    CGameHeroJourneyManager* manager = journey();
    HomeCard* card = cardOf(node);
    // Leaving the old parent drops that parent's reference, possibly the last one, so the node is
    // held until the new parent has it. Passing false keeps its running actions and schedules.
    node->retain();
    node->removeFromParentAndCleanup(false);
    CCNode* holder = this;
    // Sacrificed cards share a holder node, so leaveSacrificeMode can clear them in one call. The
    // holder is made for the first card and reused afterwards.
    if (manager->getStartCard()) {
        holder = getChildByTag(kSacrificeHolderTag);
        if (!holder) {
            holder = CCNode::create();
            addChild(holder, 100, kSacrificeHolderTag);
        }
    }
    holder->addChild(node, 100, holder == this ? int(kHeroCellTag) : -1);
    // Must come before setStartCard below: the point depends on the start card, and the start card
    // itself has to land in the hero slot.
    node->setPosition(getMachineSlotPoint());
    node->release();
    // A sacrifice ends here. The hero slot, the machine's items and m_heldCard go on describing
    // the start card.
    if (manager->getStartCard()) {
        manager->addSacrificeCard(card);
        refreshSacrificeCount();
        return;
    }
    m_heldCard = node;
    if (m_machine && card) m_machine->setItems(CCArray::create(card, nullptr));
    // A card that has travelled before goes on without a new sacrifice; a fresh one has to be paid
    // for first.
    if (card && card->isJourneyStarted()) {
        setPathForHero(card);
        saveAndRefresh();
    } else {
        // Set first, because enterSacrificeMode takes the preview and the required count from the
        // start card.
        manager->setStartCard(card);
        enterSacrificeMode();
    }
    fadeEmptySlotHint();
}

void MachineJourney::showEmptySlotHint() {
    if (m_newCardWaiting || !getChildByTag(kMachineGroupTag)) return;
    CCNode* group = getChildByTag(kMachineGroupTag);
    // One hint at a time. shouldStartDrag and dropped may both ask for it during a single drag.
    if (group->getChildByTag(kEmptyHintTag)) return;
    CCNode* hint = slotHint(kEmptyHintTag);
    hint->setPosition(ccp(6, 200));
    group->addChild(hint, 1);
}

void MachineJourney::fadeEmptySlotHint() {
    CCNode* group = getChildByTag(kMachineGroupTag);
    CCNode* hint = group ? group->getChildByTag(kEmptyHintTag) : nullptr;
    if (!hint) return;
    hint->setTag(-1);  // a new hint may come while this one fades
    // Stops new particles while those already in the air live on; the border fades over the same
    // second, after which the whole hint removes itself.
    if (auto* trail = dynamic_cast<CCParticleSystem*>(hint->getChildByTag(kEmptyEffectTag))) trail->stopSystem();
    if (CCNode* border = hint->getChildByTag(kEmptyBorderTag)) border->runAction(CCFadeTo::create(1, 0));
    hint->runAction(CCSequence::create(CCDelayTime::create(1), CCRemoveSelf::create(), nullptr));
}

// --- The sacrifice mode and the start ---

void MachineJourney::enterSacrificeMode() {
    // From here on the panel needs its own taps for the start button, which is no button object.
    claimTouches();
    CCNode* group = getChildByTag(kMachineGroupTag);
    // The move is relative, so each entry must be matched by one leaveSacrificeMode; entering
    // twice in a row would raise the machine by 1600.
    if (CCNode* sacrifice = group ? group->getChildByTag(kSacrificeMachineTag) : nullptr)
        sacrifice->runAction(CCMoveBy::create(0.2f, ccp(0, 800)));
    refreshSacrificeCount();
    HomeCard* start = journey()->getStartCard();
    if (!start) return;
    // Previews what the sacrifice leads to: the same card one rarity up, so a card of rarity 3 is
    // shown as 4. The clone is released here once the preview has been created.
    HomeCard* next = start->cloneWithRarity(start->getRarity() + 1);
    CGameItemCard* preview = CGameItemCard::create(next, true, kOwnTouchPriority, false);
    next->release();
    if (!preview) return;
    preview->setAnchorPoint(ccp(-0.8f, -1));
    preview->setPosition(ccpAdd(m_sacrificeSlotPoint, ccp(0, 200)));
    preview->setScale(0.6f);
    preview->listener = this;
    preview->setTouchEnabled(true);
    addChild(preview, 10000, kStartPreviewTag);
}

void MachineJourney::refreshSacrificeCount() {
    CGameHeroJourneyManager* manager = journey();
    const int given = int(manager->getSacrificeCards()->count());
    const int required = manager->getRequiredCardCount();
    CCNode* group = getChildByTag(kMachineGroupTag);
    CCNode* sacrifice = group ? group->getChildByTag(kSacrificeMachineTag) : nullptr;
    if (!sacrifice) return;
    if (auto* count = dynamic_cast<CGameStrokeLabel*>(sacrifice->getChildByTag(kSacrificeCountTag)))
        count->setString(formatLocalized("journey.sacrificecount", given, required).c_str());
    // At 2 of 3 the disabled picture stays, at 3 of 3 the ready one replaces it. As dropped admits
    // no surplus, this agrees with the equality that ccTouchBegan tests.
    const bool ready = given >= required;
    if (CCNode* button = sacrifice->getChildByTag(kStartReadyTag)) button->setVisible(ready);
    if (CCNode* button = sacrifice->getChildByTag(kStartDisabledTag)) button->setVisible(!ready);
}

void MachineJourney::leaveSacrificeMode() {
    removeChildByTag(kStartPreviewTag, true);
    // Empties the holder but keeps it for the next start card.
    if (CCNode* holder = getChildByTag(kSacrificeHolderTag)) holder->removeAllChildrenWithCleanup(true);
    // Whoever still needs the sacrificed cards must read them before calling this method. The
    // start card is not cleared here; both callers do that themselves.
    journey()->clearSacrificeCards();
    releaseTouches();
    CCNode* group = getChildByTag(kMachineGroupTag);
    if (CCNode* sacrifice = group ? group->getChildByTag(kSacrificeMachineTag) : nullptr)
        sacrifice->runAction(CCMoveBy::create(0.2f, ccp(0, -800)));
}

void MachineJourney::onStartConfirmed(CCObject*) {
    CGameHeroJourneyManager* manager = journey();
    HomeCard* start = manager->getStartCard();
    // Nothing can be started if the start card is gone by the time the box is answered.
    if (!start) return;
    Services::overlays().showLoading();
    CCArray* ids = CCArray::create();
    CCObject* o = nullptr;
    // The request names the sacrificed cards by id, as strings, since a CCArray holds objects.
    CCARRAY_FOREACH(manager->getSacrificeCards(), o) {
        ids->addObject(CCString::createWithFormat("%d", static_cast<HomeCard*>(o)->getCardId()));
    }
    // The path is set before the save is built for the request. A refusal undoes it in
    // onStartHeroResponse.
    setPathForHero(start);
    CCDictionary* cardComponents = CCDictionary::create();
    cardComponents->setObject(CCString::create("true"), "started");
    CGameSceneHttpManager::getInstance()->requestCardStartHero(
        this, callfuncO_selector(MachineJourney::onStartHeroResponse), start->getCardId(), ids,
        manager->buildSaveDictionary(), cardComponents);
    // Tracked when the request goes out, without waiting for the reply.
    CGameTrackManager::getInstance()->trackEvent(kHeroRoadEvent, CCString::createWithFormat("%d", start->getCardId()),
                                                 CCString::create("start"));
}

void MachineJourney::onStartHeroResponse(CCObject* reply) {
    Services::overlays().hideLoading();
    auto* dict = dynamic_cast<CCDictionary*>(reply);
    CGameHeroJourneyManager* manager = journey();
    // Only a reply that says so used the cards up: anything else leaves them where they lie.
    if (!ServerReply::succeeded(dict)) {
        Services::overlays().showErrorCode(ServerReply::errorCode(dict));
        // Takes back what onStartConfirmed set up. The start card, the sacrifices and the
        // sacrifice mode remain, so the player can tap start again.
        manager->setCurrentHero(nullptr);
        m_pathStart = m_pathStride = 0;
        return;
    }
    HomeCard* start = manager->getStartCard();
    if (HomeData::hasInstance()) {
        // A copy, because the loop removes cards from the home data. The copy also holds a
        // reference to each card until the loop is done.
        CCArray* sacrificed = CCArray::createWithArray(manager->getSacrificeCards());
        CCObject* o = nullptr;
        CCARRAY_FOREACH(sacrificed, o) {
            auto* card = static_cast<HomeCard*>(o);
            HomeData::getInstance()->removeItemById(card->getCardId(), kHeroType, card->getHeroId(), 1, true);
        }
    }
    // Clearing the start card and refilling the list could drop the last references to it, yet it
    // is still marked as started at the end.
    if (start) start->retain();
    leaveSacrificeMode();
    manager->setStartCard(nullptr);
    // Called directly, as the start request already carried the save and no second one is sent.
    onProgressSaved(nullptr);
    showJourneyCandidates();
    if (start) {
        start->setJourneyStarted(true);
        start->release();
    }
}

void MachineJourney::showJourneyCandidates(SEL_CallFunc done) {
    // The follow-up step is handed to the list when there is one to refill; with no list or no
    // home data it runs right away, so the caller's work still goes on.
    MaterialLayer* list = getListLayer();
    if (list && HomeData::hasInstance())
        list->setItemList(HomeData::getInstance()->getJourneyCandidates(), kHeroType, done ? this : nullptr, done,
                          false);
    else if (done)
        (this->*done)();
}

void MachineJourney::saveAndRefresh() {
    Services::overlays().showLoading();
    journey()->saveProgress(this, callfuncO_selector(MachineJourney::onProgressSaved));
}

// --- Taking a card out ---

void MachineJourney::holdNode(CCNode* node, const CCPoint& point) {
    // The new node is retained before the old one is released, so holding the same node again
    // cannot destroy it.
    CC_SAFE_RETAIN(node);
    CC_SAFE_RELEASE(m_heldNode);
    m_heldNode = node;
    m_heldPoint = point;
}

void MachineJourney::putHeldNodeBack() {
    CCNode* node = m_heldNode;
    if (!node) return;
    // A card let go outside the list still goes back: the list holds its item again.
    if (!HomeOperateLayer::onCardMoveEnded(node, m_heldPoint, false)) node->removeFromParentAndCleanup(true);
    // The member is cleared before the release, so it never points at a node that may just have
    // been destroyed.
    m_heldNode = nullptr;
    node->release();
}

bool MachineJourney::onCardMoveEnded(CCNode* node, const CCPoint& point, bool isStart) {
    // The start of a move is allowed in any state; the decisions below are for its end.
    if (isStart) return true;
    CGameHeroJourneyManager* manager = journey();
    HomeCard* card = cardOf(node);
    HomeCard* start = manager->getStartCard();
    // A sacrifice can go back without a question. It stays counted if the base class does not
    // accept the move.
    if (start && card != start) {
        if (!HomeOperateLayer::onCardMoveEnded(node, point, false)) return false;
        manager->removeSacrificeCard(card);
        refreshSacrificeCount();
        return true;
    }
    // Past this point the card is the start card, the travelling hero or a loose one. It is kept
    // alive and its drop point remembered, since the first two are settled in a later callback.
    holdNode(node, point);
    if (start) {
        // The list still offers sacrifices at this moment. It must hold the journey candidates
        // again before the card is put back into it, hence the callback.
        showJourneyCandidates(callfunc_selector(MachineJourney::onStartCardLeft));
        return true;
    }
    if (manager->getCurrentHero()) {
        // Giving up a journey needs an answer. Both buttons have a callback, because the held node
        // has to go either to the list or back into the machine.
        Services::overlays().showMessageBox(MessageBox{
            TranslationDirector::getText("home.journey.cancelmsg"),
            TranslationDirector::getText("home.journey.canceltitle"),
            TranslationDirector::getText("home.msg.ok"), menu_selector(MachineJourney::onCancelConfirmed),
            TranslationDirector::getText("home.msg.cancel"), menu_selector(MachineJourney::onCancelDeclined),
            static_cast<CCObject*>(this), kMessageBoxStyle});
        return true;
    }
    putHeldNodeBack();
    return true;
}

void MachineJourney::onStartCardLeft() {
    // Cleared before the panel is reset, so that slot and drop checks treat the next card as a
    // hero again.
    journey()->setStartCard(nullptr);
    if (m_machine) m_machine->setItems(CCArray::create());
    m_heldCard = nullptr;
    putHeldNodeBack();
    leaveSacrificeMode();
    showEmptySlotHint();
}

void MachineJourney::onCancelDeclined(CCObject*) {
    // The hero goes back into the machine.
    CCNode* node = m_heldNode;
    if (!node) return;
    // The local reference carries the node from its old parent to the panel. m_heldCard was never
    // changed, so the slot still counts as filled.
    node->retain();
    node->removeFromParentAndCleanup(false);
    addChild(node, 100, kHeroCellTag);
    node->setPosition(m_heroSlotPoint);
    node->release();
    CC_SAFE_RELEASE_NULL(m_heldNode);
}

void MachineJourney::onCancelConfirmed(CCObject*) {
    // The hero is cleared before saveProgress is called further down, so that the save is made
    // without a current hero.
    journey()->setCurrentHero(nullptr);
    showJourneyCandidates();
    // Dropped before the node goes back, since putHeldNodeBack may destroy the node it points to.
    m_heldCard = nullptr;
    putHeldNodeBack();
    if (m_machine) m_machine->setItems(CCArray::create());
    Services::overlays().showLoading();
    journey()->saveProgress(this, callfuncO_selector(MachineJourney::onCancelSaved));
}

void MachineJourney::onCancelSaved(CCObject*) {
    Services::overlays().hideLoading();
    // The path, progress and task list stay on screen until the save is answered, and the free
    // slot is offered after they are gone.
    hideProgress();
    removePath(true);
    hideTaskList();
    showEmptySlotHint();
}
