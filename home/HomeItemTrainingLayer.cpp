// The training machine itself: its art, its tutorial, and how hero cards and gems get into it and
// out of it.
#include "home/HomeItemTrainingLayer.h"

#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/Gem.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/HomeScene.h"
#include "home/HomeTrainingCard.h"
#include "home/ItemCardInfoLayer.h"
#include "home/MaterialLayer.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "ui/CCParticleSystemQuadExt.h"
#include "ui/NewTableView.h"
#include "gamedata/ServerReply.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The gem type and the machine number are both 2 but belong to different numberings: one selects
// an item list, the other a machine's unlock level.
constexpr int kHeroType = 15;
constexpr int kGemType = 2;
constexpr int kTrainingMachine = 2;
constexpr int kPopupPriority = -166;
constexpr float kGemPictureScale = 0.7f;

// Passes on whether the step really started; setHeldItem uses that to choose between two tutorial
// messages.
bool startStep(const char* step, CCObject* target = nullptr, SEL_CallFuncO onFinish = nullptr) {
    return FTUEManager::getInstance()->startStep(step, target, onFinish, CCPointZero);
}

void finishIfCurrent(const char* step) {
    // Does nothing unless the step is running, so acceptDrop can call it for several steps in a
    // row.
    if (FTUEManager::getInstance()->isCurrentStep(step)) FTUEManager::getInstance()->finishStep(step, false);
}

// A node's position is relative to its parent, so the parent does the conversion. Without a parent
// the position is returned as it is.
CCPoint worldOf(CCNode* node) {
    CCNode* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// Only the picture inside the cell is scaled, not the cell itself. A null node or a cell without a
// picture is accepted.
void scaleGemPicture(CCNode* node) {
    if (CCNode* picture = node ? node->getChildByTag(HomeOperateLayer::kCardTag) : nullptr)
        picture->setScale(kGemPictureScale);
}

}  // namespace

HomeItemTrainingLayer* HomeItemTrainingLayer::create(HomeMachine* record, int machineType, HomeScene* homeScreen) {
    auto* layer = new HomeItemTrainingLayer(homeScreen);
    if (!layer->initWithMachine(record, machineType)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// If the machine unlocks at level 10, the flag is set up to player level 12 and no longer from 13.
HomeItemTrainingLayer::HomeItemTrainingLayer(HomeScene* homeScreen) : m_homeScreen(homeScreen) {
    // A player who has just unlocked the machine is still shown the way back into it.
    m_newMachine = CGamePlayerInfoManager::getInstance()->getLevel() <=
                   HomeData::getMachineUnlockLevel(kTrainingMachine) + 2;
    // Made with new and init instead of create, so the layer owns one reference, which the
    // destructor releases.
    m_oneKeyList = new CCArray();
    m_oneKeyList->init();
}

HomeItemTrainingLayer::~HomeItemTrainingLayer() {
    CC_SAFE_RELEASE(m_trainingCard);
    CC_SAFE_RELEASE(m_oneKeyList);
    CC_SAFE_RELEASE(m_savedCardList);
    CC_SAFE_RELEASE(m_upgradeReplyData);
}

HomeCard* HomeItemTrainingLayer::getLoadedCard() const {
    return m_trainingCard ? m_trainingCard->getCard() : nullptr;
}

// Takes over the caller's reference without retaining, so it has to be given a newly made object,
// as acceptDrop does; an autoreleased one would be released once too often. The same pointer is
// ignored, since releasing it first could destroy the card being set.
void HomeItemTrainingLayer::setTrainingCard(HomeTrainingCard* card) {
    if (card == m_trainingCard) return;
    CC_SAFE_RELEASE(m_trainingCard);
    m_trainingCard = card;
}

void HomeItemTrainingLayer::setSavedCardList(CCArray* cards) {
    // Unlike setTrainingCard this retains its argument, and does so before the release, because
    // the old and new array may be the same.
    CC_SAFE_RETAIN(cards);
    CC_SAFE_RELEASE(m_savedCardList);
    m_savedCardList = cards;
}

// Null while no gem lies in the slot, so callers have to test the result.
Gem* HomeItemTrainingLayer::gemInSlot() const {
    return dynamic_cast<Gem*>(itemOfNode(m_gemNode));
}

void HomeItemTrainingLayer::returnGemToStack() {
    // Adds one to the stack the gem was taken from, with a clamped sum. The node stays in the
    // slot, so this must run only once for each gem that leaves; with an empty slot it does
    // nothing.
    if (Gem* stack = gemInSlot()) stack->setCount(ServerReply::clampedSum(stack->getCount(), 1));
}

// --- Art ---

void HomeItemTrainingLayer::onEnter() {
    const float w = m_screenSize.width, h = m_screenSize.height;
    // A slot position still at zero marks the first entry. Later entries skip this block, so the
    // art is not added twice.
    if (m_heroSlotPosition.equals(CCPointZero)) {
        if (CCSprite* bg = CCSprite::create("homeUI/h_training_bg.png")) {
            bg->setPosition(ccp(w / 2, h - bg->getContentSize().height / 2));
            addChild(bg);
        }
        float bg2Height = 0;
        if (CCSprite* bg2 = CCSprite::create("homeUI/h_training_bg2.jpg")) {
            bg2Height = bg2->getContentSize().height;
            bg2->setPosition(ccp(w / 2 - 202, h - bg2Height / 2 - 123));
            addChild(bg2, -2);
        }
        // The slot follows the height of the inner background: on a 640 px high screen with a 400
        // px picture its y is 380. It is set before the base class enters, because the borders and
        // the drop point are derived from it.
        m_heroSlotPosition = ccp(w / 2 - 205, h - bg2Height / 2 - 60);
        if (CCParticleSystemQuad* snow = CCParticleSystemQuad::create("homeUI/Particle/piaoxue.plist")) {
            snow->setPosition(ccp(w, h / 2));
            addChild(snow, 1001, kSnowTag);
        }
    }
    MachineBase::onEnter();
    if (FTUEManager::getInstance()->canRunAnyStep(1, "kFTUE_Intro_Training_Machine"))
        startStep("kFTUE_Intro_Training_Machine", this, callfuncO_selector(HomeItemTrainingLayer::onTutorialStepDone));
    Services::statusBar().removeInfoFrame();
    Services::statusBar().showInfoFrame(InfoFrame::Training, CCPointZero);
}

void HomeItemTrainingLayer::onExit() {
    // The gem lying in the slot was only lent by its stack.
    returnGemToStack();
    MachineBase::onExit();
}

// Accepts a null border and then returns null, as it does when the trail could not be created.
CCParticleSystem* HomeItemTrainingLayer::trailOf(CCSprite* border) {
    return border ? dynamic_cast<CCParticleSystem*>(border->getChildByTag(kTrailTag)) : nullptr;
}

// The border is returned even without its trail and is not yet added to a parent. The grouped
// position type makes the particles move with the border, and z-order -1 draws them behind it.
static CCSprite* borderWithTrail(const char* image, const char* emitter, const CCPoint& at) {
    CCSprite* border = CCSprite::create(image);
    if (!border) return nullptr;
    border->setPosition(at);
    if (CCParticleSystemQuadExt* trail = CCParticleSystemQuadExt::create("homeUI/tuowei.plist")) {
        trail->setEmitterImage(emitter);
        trail->setPositionType(kCCPositionTypeGrouped);
        const CCSize size = border->getContentSize();
        trail->setPosition(ccp(size.width / 2, size.height / 2));
        border->addChild(trail, -1, HomeItemTrainingLayer::kTrailTag);
    }
    return border;
}

void HomeItemTrainingLayer::showHeroBorder() {
    // The pointer decides whether the border exists, so whoever removes the border must also clear
    // the pointer, as returnHeroToList does.
    if (m_heroBorder) return;
    m_heroBorder = borderWithTrail("homeUI/h_hero_border.png", "homeUI/h_hero_effect.png", m_heroSlotPosition);
    if (!m_heroBorder) return;
    addChild(m_heroBorder, 1);
    m_emptySlotEffect = trailOf(m_heroBorder);
}

void HomeItemTrainingLayer::showItemBorder() {
    if (m_itemBorder) {
        m_itemBorder->setVisible(true);
        return;
    }
    // The gem's slot is centred 165 px below the hero's slot. An existing border is only made
    // visible again.
    m_itemBorder = borderWithTrail("homeUI/h_item_border.png", "homeUI/h_item_effect.png",
                                   ccpSub(m_heroSlotPosition, ccp(0, 165)));
    if (m_itemBorder) addChild(m_itemBorder, 1);
}

void HomeItemTrainingLayer::showRings() {
    if (m_ring1) return;
    const CCPoint at(m_screenSize.width / 2 - 185, m_screenSize.height / 2 - 30);
    m_ring1 = CCSprite::create("homeUI/h_training_r_1.png");
    m_ring2 = CCSprite::create("homeUI/h_training_r_2.png");
    // The sign flips after each ring, so the two turn against each other, one full turn in 4.5
    // seconds.
    float turn = 360;
    for (CCSprite* ring : {m_ring1, m_ring2}) {
        if (!ring) continue;
        ring->setPosition(at);
        addChild(ring, -1);
        ring->runAction(CCRepeatForever::create(CCRotateBy::create(4.5f, turn)));
        turn = -turn;
    }
}

// Can be called at any time, as both parts return at once when they are already there.
void HomeItemTrainingLayer::showWorkingState() {
    showRings();
    showHeroBorder();
}

std::string HomeItemTrainingLayer::getTitle() {
    return TranslationDirector::getText("home.msg.training");
}

CCPoint HomeItemTrainingLayer::getDropPoint() {
    // The slot position is the centre of the border. The offset leads to the point where the card
    // node is placed, the same one acceptDrop gives for a hero.
    return ccpAdd(m_heroSlotPosition, ccp(-75, -110));
}

bool HomeItemTrainingLayer::canTouch() {
    return MachineBase::canTouch();
}

bool HomeItemTrainingLayer::canDragItem(CCTableViewCell*, int) {
    return true;
}

void HomeItemTrainingLayer::onCardTapped(CCNode* node) {
    auto* card = dynamic_cast<CGameItemCard*>(node);
    // Only an item card opens the detail popup here; other nodes are left to the base class, and
    // an item card without an item does nothing.
    if (!card) {
        MachineBase::onCardTapped(node);
        return;
    }
    if (!card->getItem()) return;
    ItemCardInfoLayer* popup = ItemCardInfoLayer::create(card->getItem(), worldOf(card), kPopupPriority, "", nullptr,
                                                         nullptr, "", nullptr, nullptr, false);
    if (!popup) return;
    // The popup becomes a child of the running scene rather than of this layer, so it is not tied
    // to the panel's position.
    if (CCScene* scene = CCDirector::sharedDirector()->getRunningScene()) scene->addChild(popup, 1);
}

// --- Tutorial ---

void HomeItemTrainingLayer::onTutorialStepDone(CCObject*) {
    // Shared by the machine, gem and star steps. It does not look at which one ended but tries to
    // start the following steps in order.
    startStep("kFTUE_Intro_Training_Machine_Drag");
    CCArray* items = listItems();
    if (items && items->count() > 0) {
        startStep("kFTUE_Intro_Training_Gem_Drag");
    } else if (FTUEManager::getInstance()->canRunAnyStep(1, "kFTUE_Intro_Training_Gem_Drag")) {
        // No gem to drag: the step passes at once.
        startStep("kFTUE_Intro_Training_Gem_Drag");
        // Finishing the step here lets the click step start next; an empty list could never
        // provide the drag it waits for.
        FTUEManager::getInstance()->finishStep("kFTUE_Intro_Training_Gem_Drag", false);
        startStep("kFTUE_Intro_Begin_Training_Click");
    } else {
        startStep("kFTUE_Intro_Training_Gem_Drag");
    }
    startStep("kFTUE_Upgrade_Star_2_Msg");
}

// --- Loading ---

CCNode* HomeItemTrainingLayer::acceptDrop(CCNode* node, HomeCardDelegate* item, int index, const CCPoint&,
                                          CCPoint* outPosition) {
    if (!item || !FTUEManager::isActionAllowed(3, "kFTUE_Intro_Training_Machine_Drag",
                                               "kFTUE_Intro_Training_Gem_Drag", "kFTUE_Upgrade_Skill_2_Drag"))
        return nullptr;
    // During the first drag only the first card of the list may enter.
    if (index != 0 && FTUEManager::getInstance()->isCurrentStep("kFTUE_Intro_Training_Machine_Drag"))
        return nullptr;
    if (FTUEManager::getInstance()->isCurrentStep("kFTUE_Upgrade_Skill_2_Drag")) {
        // The list is made touchable again before the step is finished.
        if (NewTableView* table = listTable()) table->setTouchEnabled(true);
        FTUEManager::getInstance()->finishStep("kFTUE_Upgrade_Skill_2_Drag", false);
    }
    finishIfCurrent("kFTUE_Intro_Training_Machine_Drag");
    finishIfCurrent("kFTUE_Intro_Training_Gem_Drag");
    showHeroBorder();
    // The border is required, not just decoration: the landing position of the card is computed
    // from it.
    if (!m_heroBorder) return nullptr;
    CCArray* items = listItems();

    if (auto* card = dynamic_cast<HomeCard*>(item)) {
        if (m_heldCard) return nullptr;
        m_emptySlotEffect = trailOf(m_heroBorder);
        // The new object's single reference passes to the layer through setTrainingCard.
        setTrainingCard(new HomeTrainingCard(card));
        // Remembers which of the two items was handled last. setHeldItem(nullptr) gets no node and
        // relies on this flag to tell a leaving hero from a leaving gem.
        m_heroHandled = true;
        m_heldCard = node;
        // A card coming back from the result panel is not in the list any more.
        const unsigned at = items ? items->indexOfObject(card) : CC_INVALID_INDEX;
        // The entry is found by the card itself, and the same position is used for the pending
        // cell removal, so array and table stay in step. A card that is not found changes neither.
        if (at != CC_INVALID_INDEX) {
            items->removeObjectAtIndex(at);
            setPendingChange(kRemoveCell, nullptr, int(at));
        }
        if (outPosition) *outPosition = convertToWorldSpace(ccpAdd(m_heroBorder->getPosition(), ccp(-75, -110)));
        return this;
    }

    auto* gem = dynamic_cast<Gem*>(item);
    // A gem needs a loaded hero and an empty slot. Replacing a gem that already lies there is the
    // work of takeMachineItem.
    if (!gem || m_gemNode || !m_trainingCard) return nullptr;
    showItemBorder();
    if (!m_itemBorder) return nullptr;
    m_emptySlotEffect = trailOf(m_itemBorder);
    // One gem is lent from the stack: from 5 to 4 only the cell is redrawn, from 1 to 0 the entry
    // leaves the list. returnGemToStack reverses the count.
    gem->setCount(gem->getCount() - 1);
    if (gem->getCount() < 1) {
        if (items && index >= 0 && unsigned(index) < items->count()) items->removeObjectAtIndex(unsigned(index));
        setPendingChange(kRemoveCell, nullptr, index);
    } else {
        setPendingChange(kUpdateCell, nullptr, index);
    }
    // The gem is applied before the panel is drawn, because the costs are read from the training
    // card. gemInSlot does not find the new gem yet, so the kind of training is settled when
    // setHeldItem draws the panel again.
    m_trainingCard->setAppliedItem(gem);
    showItemInfo(false);
    m_heroHandled = false;
    if (outPosition) *outPosition = convertToWorldSpace(ccpSub(m_itemBorder->getPosition(), ccp(73, 130)));
    return this;
}

CCNode* HomeItemTrainingLayer::takeMachineItem(CCNode* node, HomeCardDelegate* item, int index, const CCPoint&) {
    auto* incoming = dynamic_cast<Gem*>(item);
    Gem* old = gemInSlot();
    // Exchanges one gem for another, so both the dragged item and the one in the slot must be
    // gems.
    if (!incoming || !old || !FTUEManager::isActionAllowed(1, "kFTUEMAX")) return nullptr;
    // The counts move in opposite directions: an old stack at 0 and an incoming one at 3 become 1
    // and 2.
    old->setCount(ServerReply::clampedSum(old->getCount(), 1));
    incoming->setCount(incoming->getCount() - 1);
    m_pendingFlag = true;
    m_pendingNode = nullptr;
    m_pendingIndex = index;
    CCArray* items = listItems();
    NewTableView* table = listTable();
    // Without a list only the counts change, and the old node is still returned.
    if (!items) return m_gemNode;
    const bool incomingEmpty = incoming->getCount() < 1;
    if (items->containsObject(old)) {
        // The old stack's cell is redrawn before anything is removed, while array positions still
        // match the table's cells.
        if (table) table->updateCellAtIndex(items->indexOfObject(old));
        if (incomingEmpty) {
            items->removeObject(incoming);
            m_pendingKind = kRemoveCell;
        } else {
            if (table && index >= 0) table->updateCellAtIndex(unsigned(index));
            m_pendingKind = kNoChange;
        }
    } else {
        // The old stack was used up: it comes back as a cell of its own.
        const unsigned at = std::min<unsigned>(unsigned(std::max(index, 0)), items->count());
        // Inserting before removing puts the old stack in the place of the used-up one. With the
        // list A, B and B emptied at index 1, it becomes A, old, B and then A, old.
        if (incomingEmpty) {
            items->insertObject(old, at);
            items->removeObject(incoming);
        } else {
            // The incoming cell is redrawn first, because the insertion moves it one place down.
            if (table && index >= 0) table->updateCellAtIndex(unsigned(index));
            items->insertObject(old, at);
            auto* dragged = dynamic_cast<CCTableViewCell*>(node);
            auto* lying = dynamic_cast<CCTableViewCell*>(m_gemNode);
            // An entry inserted in front shifts the cells behind it, so the dragged cell's own
            // index is raised by one when it is not below that of the gem's cell.
            if (dragged && lying && dragged->getIdx() >= lying->getIdx()) dragged->setIdx(dragged->getIdx() + 1);
        }
        m_pendingKind = kInsertNode;
    }
    // Hands back the outgoing node. m_gemNode still points to it until setHeldItem receives the
    // new one.
    return m_gemNode;
}

void HomeItemTrainingLayer::setHeldItem(CCNode* node) {
    if (!node) {
        m_trainingKind = kLevelTraining;
        // Cleared before the panel is redrawn, so that showItemInfo no longer counts the gem.
        m_gemNode = nullptr;
        if (m_heroHandled) {
            m_heldCard = nullptr;
            hideItemInfo();
            resetStartButton();
        } else {
            // Only the gem left: the hero stays loaded, and the applied item is cleared first so
            // that the panel shows the costs without it.
            if (m_trainingCard) m_trainingCard->setAppliedItem(nullptr);
            showItemInfo(false);
        }
        return;
    }
    selectStartButton();
    if (auto* card = dynamic_cast<HomeCard*>(itemOfNode(node))) {
        // The hero cards have to be saved before showGemList replaces the list's contents.
        // onCardMoveEnded puts them back when the hero is lifted.
        setSavedCardList(listItems());
        m_heldCard = node;
        showItemBorder();
        showItemInfo(true);
        showGemList(card);
        // The star message is tried only when the gem step did not start and the hero's star is
        // full.
        if (!startStep("kFTUE_Intro_Training_Gem", this, callfuncO_selector(HomeItemTrainingLayer::onTutorialStepDone)) &&
            card->isStarFull())
            startStep("kFTUE_Upgrade_Star_1_Msg", this, callfuncO_selector(HomeItemTrainingLayer::onTutorialStepDone));
        return;
    }
    // A swapped-out gem has faded; its empty cell goes with it.
    if (m_gemNode && m_gemNode != node) m_gemNode->removeFromParentAndCleanup(true);
    m_gemNode = node;
    scaleGemPicture(node);
    // Must follow the assignment of m_gemNode, which gemInSlot reads. After a swap this is also
    // where the training card learns of the new gem.
    if (m_trainingCard) m_trainingCard->setAppliedItem(gemInSlot());
    showItemInfo(false);
    startStep("kFTUE_Intro_Begin_Training_Click");
    startStep("kFTUE_Upgrade_Skill_3_Click");
}

bool HomeItemTrainingLayer::onCardMoveEnded(CCNode* node, const CCPoint& point, bool isStart) {
    const bool hero = dynamic_cast<HomeCard*>(itemOfNode(node)) != nullptr;
    if (isStart) {
        if (hero) {
            // The card list is back while the hero card is dragged out.
            if (MaterialLayer* list = getListLayer(); list && m_savedCardList)
                list->setItemList(m_savedCardList, kHeroType, nullptr, nullptr, false);
            // The list has the cards again, so the saved reference is given up.
            setSavedCardList(nullptr);
        }
        return true;
    }
    if (!FTUEManager::isActionAllowed(1, "kFTUEMAX")) {
        // A refused gem goes back to its slot, so its picture gets the slot's scale again.
        if (!hero) scaleGemPicture(node);
        return false;
    }
    // Done for a hero too, since the gem cannot stay without one. It has to come before
    // returnHeroToList, which clears the node that leads to the stack.
    returnGemToStack();
    if (hero) {
        m_heroHandled = true;
        returnHeroToList();
        // The old trail was removed together with its border, so the effect has to be fetched from
        // the new one.
        m_emptySlotEffect = trailOf(m_heroBorder);
        return true;
    }
    scaleGemPicture(node);
    m_emptySlotEffect = trailOf(m_itemBorder);
    m_heroHandled = false;
    return MachineBase::onCardMoveEnded(node, point, false);
}

void HomeItemTrainingLayer::returnHeroToList() {
    CCNode* card = m_heldCard;
    if (card) {
        MaterialLayer* list = getListLayer();
        CCNode* parent = list ? list->getParent() : nullptr;
        if (parent && card->getParent() != parent) {
            const CCPoint at = worldOf(card);
            // Held across the change of parent, because removal may drop the last reference. The
            // position is taken in world coordinates beforehand so the card does not jump.
            card->retain();
            card->removeFromParentAndCleanup(false);
            parent->addChild(card, 100);
            card->setPosition(parent->convertToNodeSpace(at));
            card->release();
        }
        // The base class ends the move while m_heldCard is still set; the pointer is cleared
        // further down.
        MachineBase::onCardMoveEnded(card, worldOf(card), false);
    }
    if (m_itemBorder) m_itemBorder->removeFromParentAndCleanup(true);
    // Both border pointers are cleared after removal; otherwise showWorkingState would take the
    // old hero border as present and draw none.
    m_itemBorder = nullptr;
    if (m_heroBorder) m_heroBorder->removeFromParentAndCleanup(true);
    m_heroBorder = nullptr;
    showWorkingState();
    m_heldCard = nullptr;
    // Only the node goes here. The gem's count was already given back by onCardMoveEnded.
    if (m_gemNode) m_gemNode->removeFromParentAndCleanup(true);
    m_gemNode = nullptr;
}

bool HomeItemTrainingLayer::hitsLoadedItem(CCTouch* touch, CCNode* node) {
    for (CCNode* loaded : {m_heldCard, m_gemNode}) {
        // The node passed in is skipped, so an item is not reported as lying on itself.
        if (!loaded || loaded == node || !loaded->getParent()) continue;
        // boundingBox is measured in the parent's space, so the touch is converted into that space
        // and not into the item's own.
        const CCPoint local = loaded->getParent()->convertToNodeSpace(touch->getLocation());
        if (loaded->boundingBox().containsPoint(local)) return true;
    }
    return false;
}

CCArray* HomeItemTrainingLayer::gemStacksFor(HomeCard* card) {
    CCArray* stacks = CCArray::create();
    CCArray* gems = HomeData::getInstance()->getItemList(kGemType);
    // Without a hero or gems the result is an empty array, never null, so it can go straight to
    // the list.
    if (!card || !gems) return stacks;
    // At least 1, because the pack size is used as a divisor.
    const int pack = std::max(1, HomeData::getItemPack());
    CCObject* entry = nullptr;
    CCARRAY_FOREACH(gems, entry) {
        auto* gem = dynamic_cast<Gem*>(entry);
        if (!gem || !card->canUseItem(gem)) continue;
        // Splits a count into full packs and a rest: with a pack of 10, 23 gems become 10, 10 and
        // 3, and 20 become 10 and 10. A count of zero gives no stack.
        std::vector<int> counts(size_t(gem->getCount() / pack), pack);
        if (gem->getCount() % pack >= 1) counts.push_back(gem->getCount() % pack);
        for (int count : counts) {
            // The list receives newly created stacks, so lending and returning gems changes their
            // counts and not those of the entries read from HomeData.
            if (HomeCardDelegate* stack = HomeData::createItem(-1, kGemType, gem->getStaticId(), count, 1, 1, false))
                stacks->addObject(stack);
        }
    }
    return stacks;
}

void HomeItemTrainingLayer::showGemList(HomeCard* card) {
    // The stacks are built anew for the given hero on each call, and gems that hero cannot use are
    // left out.
    if (MaterialLayer* list = getListLayer()) list->setItemList(gemStacksFor(card), kGemType, nullptr, nullptr, false);
}
