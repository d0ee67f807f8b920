/*
 * Stacks the knob's sprites, button and roulette, then runs one spin at a time through m_state.
 * onTopButton asks the owner and sets everything moving; stopAt slows the roulette and schedules
 * onStopped, which puts the knob at rest and calls the owner back. Nothing here ends a spin by
 * itself, so an owner that agreed to one has to call stopAt. The callbacks have to be set before a
 * press has any effect.
 */
#include "ui/ChooseItemKnob.h"

#include "gamedata/text/TranslationDirector.h"
#include "support/ccCreate.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameNormalButton.h"
#include "ui/MapEffects.h"
#include "ui/ScrollingObjectView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
constexpr int kTurnActionTag = 71;
const CCSize kItemSize(400, 85);
const CCSize kRouletteView(400, 95);
}  // namespace

// Works from its arguments alone. A full round is kIdle, kSpinning, kStopping, kIdle; a press
// during kSpinning, or a second stop during kStopping, changes nothing.
ChooseItemKnob::State ChooseItemKnob::nextState(State state, Event event, bool ownerAgrees) {
    switch (event) {
        case kPress: return state == kIdle && ownerAgrees ? kSpinning : state;
        case kStop: return state == kSpinning ? kStopping : state;
        case kStopped: return state == kStopping ? kIdle : state;
    }
    return state;
}

ChooseItemKnob* ChooseItemKnob::create(void* noCost) {
    auto* knob = new ChooseItemKnob();
    return ccAutoreleased(knob, knob->initWithFlag(noCost));
}

ChooseItemKnob::~ChooseItemKnob() = default;

bool ChooseItemKnob::initWithFlag(void* noCost) {
    if (!CCNode::init()) return false;
    m_back = spriteOrEmpty("Map/LayerItemUI/KnobBlack.png");
    m_outer = spriteOrEmpty("Map/LayerItemUI/KnobOuter.png");
    m_knob = spriteOrEmpty("Map/LayerItemUI/Knob.png");
    m_pointer = spriteOrEmpty("Map/LayerItemUI/KnobPointer.png");
    m_topButton = CGameNormalButton::create("Map/LayerItemUI/KnobTop.png", nullptr,
                                            menu_selector(ChooseItemKnob::onTopButton), this, kTouchPriority, true);
    m_roulette = ScrollingObjectView::create(ScrollingObjectView::kVertical, kItemSize, kRouletteView);
    // The button and the roulette are required. The armature and the sparks may be missing, so
    // each use of them is guarded.
    if (!m_topButton || !m_roulette) return false;
    m_topButton->setStrokeLabel(TranslationDirector::getText("MapScene.WildDungeon.Explore"),
                                TranslationDirector::getText("title.font"), 35, CCSizeZero, ccp(-1, -1), 2);

    const CCSize ring = m_outer->getContentSize();
    const CCSize top = m_topButton->getButtonSize();
    // As wide as the ring but as high as the button, so a taller ring reaches beyond the content
    // size. With the anchor in the middle, setPosition places the knob's centre.
    setContentSize(CCSize(ring.width, top.height));
    setAnchorPoint(ccp(0.5f, 0.5f));
    const CCPoint centre(ring.width / 2, top.height / 2);

    // Drawn in this order: later children on top.
    m_back->setPosition(centre);
    addChild(m_back);
    m_roulette->setPosition(ccp(centre.x - kRouletteView.width / 2, centre.y + ring.height / 2 + 10));
    m_roulette->setVisible(false);
    addChild(m_roulette);
    m_outer->setPosition(centre);
    addChild(m_outer);
    m_knob->setPosition(centre);
    addChild(m_knob);
    m_topButton->setPosition(centre);
    addChild(m_topButton);
    // Puts the pointer's top edge level with the ring's: for a ring 200 high and a pointer 40
    // high, its middle is 80 above the centre and its top 100.
    m_pointer->setPosition(ccp(centre.x, centre.y + ring.height / 2 - m_pointer->getContentSize().height / 2));
    addChild(m_pointer);
    m_armature = mapfx::createArmature("Map/LayerItemUI", "m_field_roulette_arm", 1);
    if (m_armature) {
        m_armature->setPosition(centre);
        m_armature->setVisible(false);
        m_armature->getAnimation()->stop();
        addChild(m_armature);
    }
    m_tip = CCLabelTTF::create(TranslationDirector::getText("MapScene.WildDungeon.Explore.tip"),
                               TranslationDirector::getText("text.font"), 30);
    // Centred on the roulette's window, which is hidden at first. The first spin hides the tip and
    // shows the roulette, and both stay that way afterwards.
    m_tip->setPosition(ccp(centre.x, m_roulette->getPositionY() + kRouletteView.height / 2));
    addChild(m_tip);
    if (!noCost) {
        CCSprite* icon = spriteOrEmpty("Map/LayerItemUI/m_w_energy_bg.png");
        // Both sit on the outer ring's lower right.
        const CCPoint corner(ring.width * 0.86f, ring.height * 0.14f);
        icon->setPosition(corner);
        m_outer->addChild(icon);
        m_cost = CCLabelTTF::create("4", TranslationDirector::getText("number.font"), 28);
        // The icon is a child of the ring but the label is a child of the knob, so the corner is
        // shifted by the ring's lower left. For a ring 200 by 200 and a button 100 high, (172, 28)
        // becomes (172, -22). As a later child of the knob, the label is drawn above the button.
        m_cost->setPosition(ccp(centre.x - ring.width / 2 + corner.x, centre.y - ring.height / 2 + corner.y));
        addChild(m_cost);
    }
    m_sparks = mapfx::createParticle("Map/LayerItemUI/m_fb_spark_particle.plist");
    if (m_sparks) {
        m_sparks->setScale(1.2f);
        m_sparks->setPosition(centre);
        // Keeps the sparks off until a spin calls resetSystem.
        m_sparks->stopSystem();
        addChild(m_sparks);
    }
    return true;
}

void ChooseItemKnob::setCallbacks(CCObject* target, SEL_KnobStart start, SEL_CallFunc finish) {
    // An incomplete set leaves the earlier callbacks in place. As the three are stored together,
    // onTopButton needs to test only m_target.
    if (!target || !start || !finish) return;
    m_target = target;
    m_start = start;
    m_finish = finish;
}

void ChooseItemKnob::setItems(CCNode* item) {
    if (!item) return;
    m_roulette->addCenteredObject(item);
    m_roulette->selectIndex(0);
}

void ChooseItemKnob::setCost(int energy) {
    if (energy < 0 || !m_cost) return;
    m_cost->setString(CCString::createWithFormat("%d", energy)->getCString());
}

void ChooseItemKnob::setEnabled(bool on) { m_topButton->setEnabled(on); }

CCNode* ChooseItemKnob::getItemAt(int index) { return m_roulette->objectAtIndex(index); }

void ChooseItemKnob::onTopButton(CCObject*) {
    // Tested before the owner is asked, so a press during a spin does not reach the owner.
    if (m_state != kIdle || !m_target) return;
    // The owner may release the panel that holds the knob while it answers.
    retain();
    const bool agreed = (m_target->*m_start)();
    if (nextState(m_state, kPress, agreed) == kSpinning) {
        m_pointer->setVisible(false);
        if (m_armature) {
            m_armature->setVisible(true);
            m_armature->getAnimation()->playByIndex(0);
        }
        // 180 degrees in 2 seconds is a full turn every 4. The tag lets onStopped end this action
        // alone.
        CCAction* turn = CCRepeatForever::create(CCRotateBy::create(2, 180));
        turn->setTag(kTurnActionTag);
        m_knob->runAction(turn);
        if (m_sparks) m_sparks->resetSystem();
        m_roulette->setVisible(true);
        m_roulette->startSpin(kSpinSpeed);
        m_tip->setVisible(false);
        m_state = kSpinning;
    }
    // This may free the knob, so no member may be touched after it.
    release();
}

unsigned ChooseItemKnob::stopAt(int index) {
    if (m_state != kSpinning) return m_state;
    // The roulette takes 1.5 s to stop and onStopped comes after 2.5 s, which leaves the chosen
    // item standing for a second. The knob itself keeps turning until then.
    m_roulette->stopAtIndex(index, kStopSeconds);
    if (m_armature) m_armature->getAnimation()->playByIndex(1, -1, -1, 0);
    if (m_sparks) m_sparks->stopSystem();
    m_state = nextState(m_state, kStop);
    runAction(CCSequence::create(CCDelayTime::create(kRestSeconds),
                                 CCCallFunc::create(this, callfunc_selector(ChooseItemKnob::onStopped)), nullptr));
    return m_state;
}

void ChooseItemKnob::onStopped() {
    // The state is idle again before the owner is called, so its finish handler may start the next
    // spin.
    m_state = nextState(m_state, kStopped);
    m_pointer->setVisible(true);
    if (m_armature) m_armature->setVisible(false);
    m_knob->stopActionByTag(kTurnActionTag);
    if (m_target && m_finish) (m_target->*m_finish)();
}

void ChooseItemKnob::onEnter() {
    CCNode::onEnter();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void ChooseItemKnob::onExit() {
    // Pairs with onEnter: the dispatcher retains the knob for as long as it is registered.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCNode::onExit();
}

bool ChooseItemKnob::ccTouchBegan(CCTouch*, CCEvent*) { return false; }
