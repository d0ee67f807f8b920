/*
 * Builds the screens on which a dragged recipe card is placed and crafted. The shared class starts
 * the tutorial steps on entry, decides whether a drop is accepted, and asks the subclass through
 * dropTarget which node the card joins and where. Drop points are world coordinates, so whatever
 * places a child from one converts it first. Each subclass lays out its art only after the base
 * init has succeeded, since the layout is measured from m_screenSize, and falls back to fixed
 * points when a sprite could not be loaded.
 */
#include "home/MachineRecipe.h"

#include "gamedata/text/TranslationDirector.h"
#include "home/HomeData.h"
#include "home/MaterialLayer.h"
#include "home/Recipe.h"
#include "player/FTUEManager.h"
#include "services/Services.h"

USING_NS_CC;

namespace {

constexpr int kRecipeItemType = 6;
constexpr InfoFrame kRecipeInfoFrame = InfoFrame::Recipe;
const char* const kDragStep = "kFTUE_Intro_Recipe_Rune_Drag";

// Returns null when the image cannot be loaded or there is no parent, so callers test the result
// before using it. The parent owns the sprite; the pointer returned is only borrowed.
CCSprite* addSprite(CCNode* parent, const char* image, const CCPoint& at, int z, int tag = -1) {
    CCSprite* sprite = CCSprite::create(image);
    if (!sprite || !parent) return nullptr;
    sprite->setPosition(at);
    parent->addChild(sprite, z, tag);
    return sprite;
}

// The centre is taken in the node's own space and then converted, so the scale and position of the
// node and its ancestors are included.
CCPoint worldCentre(CCNode* node) {
    if (!node) return CCPointZero;
    const CCSize size = node->getContentSize();
    return node->convertToWorldSpace(ccp(size.width / 2, size.height / 2));
}

// The world position of a card's origin that puts its centre on the point.
CCPoint cardOriginAt(CCNode* card, const CCPoint& centre) {
    // A 100 by 140 card centred on (500, 300) gets the origin (450, 230). Without a card the size
    // is zero and the point itself comes back.
    const CCSize size = card ? card->getContentSize() : CCSizeZero;
    return ccpSub(centre, ccp(size.width / 2, size.height / 2));
}

}  // namespace

// --- Common to the three machines ---

int MachineRecipe::recipeTypeOf(int machineType) {
    // Types 6 and 7 cross over, so the result cannot be computed by subtracting a constant. An
    // unknown machine type gives 0.
    switch (machineType) {
        case 5: return 1;
        case 6: return 3;
        case 7: return 2;
        default: return 0;
    }
}

void MachineRecipe::addAmbient(const char* plist) {
    // Removing the earlier effect by its tag keeps a single one on the screen, even when this runs
    // again on every entry.
    removeChildByTag(kAmbientTag, true);
    if (CCParticleSystemQuad* ambient = CCParticleSystemQuad::create(plist)) {
        ambient->setPosition(ccp(m_screenSize.width, m_screenSize.height / 2));
        addChild(ambient, 1001, kAmbientTag);
    }
}

void MachineRecipe::onEnter() {
    MachineBase::onEnter();
    // When this step is done, onInfoStepDone goes on to the drag step, unless the subclass holds
    // it back through dragStepMayStart.
    FTUEManager::getInstance()->startStep("kFTUE_Intro_Recipe_Rune_info", this,
                                          callfuncO_selector(MachineRecipe::onInfoStepDone), CCPointZero);
    // The help notice gives way to the info frame of the screen.
    Services::statusBar().removeInfoFrame();
    Services::statusBar().showInfoFrame(kRecipeInfoFrame, CCPointZero);
}

void MachineRecipe::onInfoStepDone(CCObject*) {
    if (!dragStepMayStart()) return;
    FTUEManager::getInstance()->startStep(kDragStep, nullptr, nullptr, CCPointZero);
}

// Returning null refuses the card. The refusals come before the first side effect, so a refused
// drop leaves neither a pending change nor a hidden hint behind.
CCNode* MachineRecipe::acceptDrop(CCNode* node, HomeCardDelegate*, int index, const CCPoint&, CCPoint* outPosition) {
    if (!FTUEManager::isActionAllowed(1, kDragStep)) return nullptr;
    // The tutorial teaches with the first recipe of the list.
    if (FTUEManager::getInstance()->isCurrentStep(kDragStep) && index != 0) return nullptr;
    if (m_heldCard) return nullptr;
    setPendingChange(kUpdateCell, node, index);
    // The null point takes the hint away without going on to onBuySlotTapped.
    hideFullHint(nullptr);
    return dropTarget(node, outPosition);
}

void MachineRecipe::onDropFinished(CCNode* node) {
    MachineBase::onDropFinished(node);
    // The base has handled the drop by now; without a node the tutorial does not advance.
    if (!node) return;
    FTUEManager::getInstance()->finishStep(kDragStep, false);
    FTUEManager::getInstance()->startStep("kFTUE_Intro_Begin_Recipe_Rune_Click", nullptr, nullptr,
                                          CCPointZero);
}

void MachineRecipe::afterProduction() {
    addJob(nullptr);
}

void MachineRecipe::afterFinish() {
    clearJob();
}

CCNode* MachineRecipe::hintParent(int* z, CCPoint* at) {
    *z = 10;
    *at = convertToNodeSpace(getDropPoint());
    // The position was converted because the drop point is in world space while the hint becomes a
    // child of this screen.
    return this;
}

void MachineRecipe::showFullHint() {
    int z = 0;
    CCPoint at;
    CCNode* parent = hintParent(&z, &at);
    // The tag marks a hint that is already showing, so repeated calls do not stack a second one.
    if (!parent || parent->getChildByTag(kFullHintTag)) return;
    CCSprite* mask = addSprite(parent, "homeUI/h_recipe_rune_mask.png", at, z, kFullHintTag);
    if (!mask) return;
    // The picture and the text are children of the mask, hence placed in its own space. Removing
    // the mask in hideFullHint removes them too.
    const CCPoint middle(mask->getContentSize().width / 2, mask->getContentSize().height / 2);
    addSprite(mask, "homeUI/h_decompose_mask_full.png", middle, 0);
    CCLabelTTF* full = CCLabelTTF::create(TranslationDirector::getText("home.decompose.full"),
                                          TranslationDirector::getText("text.font"), 25);
    full->setPosition(middle);
    mask->addChild(full, 1);
}

void MachineRecipe::hideFullHint(const CCPoint* point) {
    int z = 0;
    CCPoint at;
    // Has to name the same parent as it did in showFullHint, or the hint would not be found by its
    // tag.
    CCNode* parent = hintParent(&z, &at);
    CCNode* hint = parent ? parent->getChildByTag(kFullHintTag) : nullptr;
    if (!hint) return;
    hint->removeFromParentAndCleanup(true);
    // Reached only if a hint was really showing; a point given without a hint does nothing.
    if (point) onBuySlotTapped(false, *point);
}

std::string MachineRecipe::getTitle() {
    return TranslationDirector::getText("MapScene.MenuItem.Produce5");
}

void MachineRecipe::refreshList() {
    MaterialLayer* list = getListLayer();
    if (!list) return;
    // Uses rebuild rather than setItemList, so the cells do not play their entrance and no
    // completion is called. The false lets the list start from its default offset.
    list->rebuild(HomeData::getInstance()->getRecipesByType(recipeTypeOf(m_machineType)), kRecipeItemType, false);
}

// --- Gem recipes ---

bool MachineRecipeGem::initWithMachine(HomeMachine* record, int machineType) {
    if (!MachineRecipe::initWithMachine(record, machineType)) return false;
    const CCPoint top(m_screenSize.width / 2, m_screenSize.height - 220);
    CCSprite* back = addSprite(this, "homeUI/recipe/h_gem_recipe_gem_bg1.png", top, -10);
    addSprite(this, "homeUI/recipe/h_recipe_gem_bg.png", top, 0);
    // The machine stands 50 above the back picture. On a screen 640 high that is 420 + 50 = 470,
    // the same height as the fallback in getDropPoint, 640 - 170.
    m_machineSprite = addSprite(this, "homeUI/recipe/h_recipe_gem_machine.png",
                                ccpAdd(back ? back->getPosition() : top, ccp(0, 50)), -1);
    if (m_machineSprite) {
        const CCSize size = m_machineSprite->getContentSize();
        // The bottom-centre anchor lets the line rise from a point 20 below the machine's top
        // edge.
        if (CCSprite* line = addSprite(m_machineSprite, "homeUI/recipe/h_recipe_gem_machine_line.png",
                                       ccp(size.width / 2, size.height - 20), 1))
            line->setAnchorPoint(ccp(0.5f, 0));
        addSlotFrame(m_machineSprite, ccp(size.width / 2, size.height / 2), 0, kSlotFrameTag);
    }
    addAmbient("homeUI/Particle/huoxingpiao.plist");
    return true;
}

CCPoint MachineRecipeGem::getDropPoint() {
    return m_machineSprite ? worldCentre(m_machineSprite) : ccp(m_screenSize.width / 2, m_screenSize.height - 170);
}

CCNode* MachineRecipeGem::dropTarget(CCNode* card, CCPoint* outPosition) {
    if (outPosition) *outPosition = cardOriginAt(card, getDropPoint());
    // The card becomes a child of the machine sprite and so follows it; the position handed out is
    // still a world position.
    return m_machineSprite ? static_cast<CCNode*>(m_machineSprite) : this;
}

CCNode* MachineRecipeGem::hintParent(int* z, CCPoint* at) {
    *z = 10;
    *at = m_machineSprite ? m_machineSprite->getPosition() : convertToNodeSpace(getDropPoint());
    // The sprite's position is already in this screen's space, so only the fallback needs
    // converting.
    return this;
}

bool MachineRecipeGem::dragStepMayStart() {
    // The gem tutorial only teaches the drag with a recipe that can be made.
    if (!FTUEManager::getInstance()->canRunAnyStep(1, kDragStep)) return false;
    // Looks at the first recipe alone, because acceptDrop takes no other index while the drag step
    // is current. An empty list holds the step back.
    MaterialLayer* list = getListLayer();
    CCArray* items = list ? list->getItems() : nullptr;
    auto* first = items && items->count() > 0 ? dynamic_cast<Recipe*>(items->objectAtIndex(0)) : nullptr;
    return first && HomeData::getInstance()->hasRecipeMaterials(first);
}

// The slot is a reference to the member, so the flame made here is found again on the next call.
// If it could not be made the slot stays null and a later call tries again.
CCParticleSystem* MachineRecipeGem::fire(CCParticleSystem*& slot, const char* plist, float depth) {
    if (!slot && m_machineSprite) {
        slot = CCParticleSystemQuad::create(plist);
        if (slot) {
            slot->setPosition(ccpSub(m_machineSprite->getPosition(), ccp(0, depth)));
            // At -2 the flame is drawn behind the machine at -1 and in front of the back picture
            // at -10.
            addChild(slot, -2);
        }
    }
    return slot;
}

void MachineRecipeGem::showEmptyState() {
    // The flames are hidden, not removed, so that fire can hand out the same ones again.
    for (CCParticleSystem* flame : {m_fire1, m_fire2})
        if (flame) flame->setVisible(false);
}

void MachineRecipeGem::showWorkingState() {
    if (CCParticleSystem* first = fire(m_fire1, "homeUI/Particle/h_recipe_gem_fire_1.plist", 200))
        first->setVisible(true);
    // The second flame may still be burning from the full state.
    if (m_fire2) m_fire2->setVisible(false);
}

void MachineRecipeGem::showFullState() {
    // Has to come first, since it hides the second flame that the next step shows.
    showWorkingState();
    if (CCParticleSystem* second = fire(m_fire2, "homeUI/Particle/h_recipe_gem_fire_2.plist", 150))
        second->setVisible(true);
}

// --- Rune recipes ---

bool MachineRecipeRune::initWithMachine(HomeMachine* record, int machineType) {
    if (!MachineRecipe::initWithMachine(record, machineType)) return false;
    const CCPoint centre(m_screenSize.width / 2 - 250, m_screenSize.height - 215);
    addSprite(this, "homeUI/recipe/h_recipe_rune_bg2.png", centre, -10);
    static const char* const kCircles[] = {"homeUI/recipe/h_recipe_rune_circle4.png",
                                           "homeUI/recipe/h_recipe_rune_circle3.png",
                                           "homeUI/recipe/h_recipe_rune_circle2.png",
                                           "homeUI/recipe/h_recipe_rune_circle1.png"};
    // Added from the outer circle in, so that circle 1 lies on top.
    for (int i = 0; i < 4; ++i) m_circles[3 - i] = addSprite(this, kCircles[i], centre, -10);
    addSprite(this, "homeUI/recipe/h_recipe_rune_bg.png", ccp(m_screenSize.width / 2, m_screenSize.height - 220), 0);
    // Needs the circles to be in place, because the border takes its position from circle 4.
    setBorder(false);
    addAmbient("homeUI/Particle/piaoxue.plist");
    addSlotFrame(this, ccpAdd(centre, ccp(-10, -5)), 0);
    return true;
}

// Swaps the border sprite for the other picture while keeping the cards that lie on it. The border
// hangs 30 below the circles' centre: 215 + 30 gives the 245 used as the fallback in getDropPoint.
void MachineRecipeRune::setBorder(bool full) {
    const CCPoint at = ccpSub(m_circles[3] ? m_circles[3]->getPosition()
                                           : ccp(m_screenSize.width / 2 - 250, m_screenSize.height - 215),
                              ccp(0, 30));
    CCArray* cards = CCArray::create();
    if (m_border) {
        // A recipe card lying on the border moves to the new one.
        CCObject* child = nullptr;
        CCARRAY_FOREACH(m_border->getChildren(), child) cards->addObject(child);
        // The array holds a reference to each card, so they outlive the old border. Passing false
        // keeps their running actions, which a cleanup would stop.
        m_border->removeAllChildrenWithCleanup(false);
        m_border->removeFromParentAndCleanup(true);
    }
    m_border = addSprite(this, full ? "homeUI/recipe/h_recipe_rune_full.png" : "homeUI/recipe/h_recipe_rune_border_bg.png",
                         at, 0, kSlotFrameTag);
    CCObject* card = nullptr;
    CCARRAY_FOREACH(cards, card) if (m_border) m_border->addChild(static_cast<CCNode*>(card));
}

void MachineRecipeRune::onEnter() {
    MachineRecipe::onEnter();
    if (!m_machine || m_machine->getItems()->count() == 0) return;
    spinCircles();
    // The border starts in its normal form from init, so only a machine with all slots taken
    // changes it, for example 2 items in 2 slots.
    if (int(m_machine->getItems()->count()) >= m_machine->getSlotCount()) setBorder(true);
}

CCPoint MachineRecipeRune::getDropPoint() {
    return m_border ? worldCentre(m_border) : ccp(m_screenSize.width / 2 - 250, m_screenSize.height - 245);
}

CCNode* MachineRecipeRune::dropTarget(CCNode* card, CCPoint* outPosition) {
    // The card's centre ends up 10 above the border's. A 100 by 140 card over a border centred on
    // (230, 395) gets the origin (180, 335).
    if (outPosition) *outPosition = ccpAdd(cardOriginAt(card, getDropPoint()), ccp(0, 10));
    return m_border ? static_cast<CCNode*>(m_border) : this;
}

void MachineRecipeRune::spinCircles() {
    // Without this a second rotation would run beside the first and the circles would turn faster
    // with each call.
    stopCircles();
    struct Spin {
        int circle;
        float seconds, degrees;
    };
    // A full turn each, at different speeds: circle 4 makes about 65 degrees a second, circle 2
    // turns the other way at 48.
    static const Spin kSpins[] = {{4, 5.5f, 360}, {2, 7.5f, -360}, {3, 10.5f, 360}};
    for (const Spin& spin : kSpins) {
        if (CCSprite* circle = getCircle(spin.circle))
            circle->runAction(CCRepeatForever::create(CCRotateBy::create(spin.seconds, spin.degrees)));
    }
}

void MachineRecipeRune::stopCircles() {
    // The circles stop at the angle they have reached. Circle 1 is left out because it is never
    // set turning.
    for (int n : {2, 3, 4})
        if (CCSprite* circle = getCircle(n)) circle->stopAllActions();
}

void MachineRecipeRune::afterProduction() {
    MachineRecipe::afterProduction();
    spinCircles();
}

void MachineRecipeRune::afterFinish() {
    MachineRecipe::afterFinish();
    // Checked after the base has cleared the job. While items remain, the circles keep turning and
    // the border keeps its form.
    if (!m_machine || m_machine->getItems()->count() == 0) {
        stopCircles();
        setBorder(false);
    }
}

// --- Potion recipes ---

bool MachineRecipePotion::initWithMachine(HomeMachine* record, int machineType) {
    if (!MachineRecipe::initWithMachine(record, machineType)) return false;
    const CCPoint top(m_screenSize.width / 2, m_screenSize.height - 220);
    addSprite(this, "homeUI/recipe/h_recipe_potion_bg.jpg", top, -1);
    const CCPoint door(m_screenSize.width / 2 - 250, m_screenSize.height - 230);
    m_slotFrame = addSlotFrame(this, door, 0);
    // The door's frame lies above its two leaves, 2000 over 1999, and all three above the slot
    // frame at 0.
    m_doorBackground = addSprite(this, "homeUI/recipe/h_recipe_potion_door_bg.png", door, 2000);
    m_leftDoor = addSprite(this, "homeUI/recipe/h_recipe_potion_door_left.png", ccpSub(door, ccp(105, 0)), 1999);
    // Anchored at its inner edge, 105 left of the door's centre; the right leaf mirrors this, so
    // the inner edges are 210 apart.
    if (m_leftDoor) m_leftDoor->setAnchorPoint(ccp(1, 0.5f));
    m_rightDoor = addSprite(this, "homeUI/recipe/h_recipe_potion_door_right.png", ccpAdd(door, ccp(105, 0)), 1999);
    if (m_rightDoor) m_rightDoor->setAnchorPoint(ccp(0, 0.5f));
    return true;
}

void MachineRecipePotion::onEnter() {
    MachineRecipe::onEnter();
    // Added on each entry instead of in init; addAmbient replaces the one from the entry before.
    addAmbient("homeUI/Particle/piaoxue.plist");
}

CCPoint MachineRecipePotion::getDropPoint() {
    return m_slotFrame ? worldCentre(m_slotFrame) : ccp(m_screenSize.width / 2 - 250, m_screenSize.height - 230);
}

CCNode* MachineRecipePotion::dropTarget(CCNode* card, CCPoint* outPosition) {
    // The card lies 20 to the right of and 80 below the slot's centre, and joins the screen itself
    // rather than the slot frame.
    if (outPosition) *outPosition = ccpAdd(cardOriginAt(card, getDropPoint()), ccp(20, -80));
    return this;
}

CCNode* MachineRecipePotion::hintParent(int* z, CCPoint* at) {
    *z = 3000;
    *at = ccpSub(convertToNodeSpace(getDropPoint()), ccp(0, 80));
    // The hint's z of 3000 puts it in front of the door at 2000, and it is lowered by the same 80
    // as the card.
    return this;
}
