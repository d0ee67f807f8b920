// The reveal of a draw: the packs out of the machine, the best rarity at its light, the cards
// turned up, and their flight into the card bag.
#include <algorithm>
#include <cstdlib>

#include "economy/GachaLayer.h"
#include "economy/GachaLayerList.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/ItemCardInfoLayer.h"
#include "player/FTUEManager.h"
#include "ui/CCParticleSystemQuadExt.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameShelterLayer.h"
#include "ui/CGameStrokeLabel.h"

USING_NS_CC;

namespace {

const char* const kPack = "GachaUI/newUI/m_gacha_pack.png";
// Used for the packs made and for the landed and opened counts that end each stage, so these must
// stay in step.
constexpr int kPackCount = 10;

// How one rarity looks at the machine: the tint of the gem chip, the start colour of the
// particles, and whether these add light to the background or blend over it.
struct RarityLook {
    ccColor3B tint;
    ccColor4F particle;
    bool additive;
};
// Indexed by m_bestRarityIndex, the same index that picks from m_lights, so the two must keep the
// same order. The grey first row blends normally; the coloured rows glow.
const RarityLook kRarityLooks[6] = {
    {{37, 37, 37}, {0.5f, 0.5f, 0.5f, 0.05f}, false},
    {{61, 146, 53}, {0.2588f, 1.0f, 0.2588f, 0.1f}, true},
    {{66, 177, 189}, {0.3882f, 0.2510f, 0.5451f, 0.1f}, true},
    {{99, 64, 139}, {0.6f, 0.0588f, 0.7059f, 0.1f}, true},
    {{207, 96, 10}, {1.0f, 0.2353f, 0.0392f, 0.1f}, true},
    {{255, 205, 2}, {1.0f, 0.3922f, 0.0392f, 0.1f}, true},
};

// The floats of the packs of one row: a move there and back, every 2 s.
const CCPoint kFloats[5][2] = {{ccp(0, -10), ccp(0, 10)}, {ccp(0, 10), ccp(0, -10)}, {ccp(-5, 5), ccp(5, -5)},
                               {ccp(5, 5), ccp(-5, -5)}, {ccp(5, -5), ccp(-5, 5)}};

CCSize winSize() {
    return CCDirector::sharedDirector()->getWinSize();
}

CCFiniteTimeAction* call(CCObject* target, SEL_CallFunc selector) {
    return CCCallFunc::create(target, selector);
}

}  // namespace

// Raises a flag and nothing more. checkRevealTime finds it on its next tick and starts the reveal
// from there.
void GachaLayer::onDrawAnimationPlayed(float) {
    m_drawAnimationPlayed = true;
}

void GachaLayer::checkRevealTime(float) {
    if (!m_drawAnimationPlayed) return;
    // Unscheduled before the reveal starts, since the flag stays set and the next tick would
    // otherwise start a second reveal over the first.
    unschedule(schedule_selector(GachaLayer::checkRevealTime));
    startReveal();
}

// Sets up the dark and white layers, then takes one of two paths. A ten draw throws ten tappable
// packs and continues in onPackLanded; a single draw flies one pack to the middle and continues in
// onSinglePackArrived without a tap.
void GachaLayer::startReveal() {
    m_revealPending = false;
    const CCSize win = winSize();
    m_gemLightIcon->stopAllActions();
    m_gemLightIcon->runAction(CCSequence::create(CCFadeIn::create(0.2f), CCDelayTime::create(0.5f),
                                                 CCFadeOut::create(0.6f), nullptr));
    removeNode(m_drawArmature);
    // The two layers are made on the first reveal and reused after that. Later code tests m_dark
    // or m_white for null because it may run before any reveal.
    if (!m_dark) {
        m_dark = CCLayerColor::create(ccc4(0, 0, 0, 160));
        addChild(m_dark, 1);
        m_white = CCLayerColor::create(ccc4(255, 255, 255, 255));
        addChild(m_white, 3);
    }
    m_dark->setVisible(true);
    // The white layer is created opaque, so it has to be made transparent here or it would cover
    // the screen until flashWhite fades it.
    m_white->setOpacity(0);

    if (m_drawIsTen) {
        // The batch draws its sprites from one texture, so its children must use the same picture,
        // kPack. It outlives the draw; collectCards empties it.
        if (!m_packBatch) {
            m_packBatch = CCSpriteBatchNode::create(kPack, 29);
            addChild(m_packBatch, 3);
        }
        m_openedPacks = m_landedPacks = 0;
        m_packs->removeAllObjects();
        for (int e = 0; e < kPackCount; ++e) {
            GachaLayerList* pack = GachaLayerList::create(kPack, -123);
            if (!pack) continue;
            // The tag is the pack's number from 0 to 9. It picks the float in onPackLanded, and
            // openPack hands it on to the lightbox, where it becomes the index of the card to
            // show.
            m_packBatch->addChild(pack, 0, e);
            pack->setScale(0);
            pack->setRotation(14);
            pack->setHomePosition(packPlace(e));
            pack->setPosition(ccp(win.width / 2, win.height / 2 + 260));
            pack->setTapCallback(this, callfuncN_selector(GachaLayer::onPackTapped));
            // The remainder runs from 0 to 9, so d lies between 0.2 and 0.5 s. It serves as both
            // the wait and the flight time, so with the 0.05 s swing back a pack lands after 0.45
            // to 1.05 s and the ten arrive scattered.
            const float d = float(std::rand() % 10) / 30 + 0.2f;
            CCFiniteTimeAction* flight = CCSpawn::create(CCRotateBy::create(d, 365), CCScaleTo::create(d, 0.36f),
                                                         CCMoveTo::create(d, pack->getHomePosition()), nullptr);
            // The turns of 365 and -5 degrees add up to one full circle, so the pack comes to rest
            // at the 14 degrees it started with, the tilt showPackCard gives the card.
            pack->runAction(CCSequence::create(CCDelayTime::create(d), flight, CCRotateBy::create(0.05f, -5),
                                               CCCallFuncN::create(this, callfuncN_selector(GachaLayer::onPackLanded)),
                                               nullptr));
            m_packs->addObject(pack);
        }
        // In a ten draw the rarity lights up while the packs are still flying; a single draw waits
        // until its pack has arrived.
        showRarity();
        return;
    }
    CCSprite* pack = CCSprite::create(kPack);
    pack->setScale(0.2f);
    pack->setRotation(14);
    pack->setPosition(ccp(win.width / 2, win.height / 2 + 260));
    addChild(pack, 3);
    pack->runAction(CCSequence::create(
        CCSpawn::create(CCRotateBy::create(0.375f, 365), CCScaleTo::create(0.375f, 1),
                        CCMoveTo::create(0.375f, ccp(win.width / 2, win.height / 2)), nullptr),
        CCRotateBy::create(1.0f / 6, 10), CCRotateBy::create(0.05f, -25),
        CCCallFuncN::create(this, callfuncN_selector(GachaLayer::onSinglePackArrived)), nullptr));
}

// Times the single reveal from the moment the pack arrives. The flash starts at 0.7 s and lasts
// 0.25 s, so it is over at 0.95 s, just before showRarity starts turning the card at 1.0 s.
void GachaLayer::onSinglePackArrived(CCNode* pack) {
    const CCSize win = winSize();
    if (m_cardWidgets->count() > 0) {
        // The card takes the pack's place in the middle, tilted by 14 degrees; showRarity later
        // turns it back by the same 14.
        auto* widget = static_cast<CCNode*>(m_cardWidgets->objectAtIndex(0));
        widget->setPosition(ccp(win.width / 2, win.height / 2));
        widget->setScale(0.7f);
        widget->setRotation(14);
    }
    runAction(CCSequence::createWithTwoActions(CCDelayTime::create(0.7f),
                                               call(this, callfunc_selector(GachaLayer::flashWhite))));
    removeNode(m_singleLightbox);
    m_singleLightbox = economy::armatureOrStandIn("b_gacha_lightbox_arm");
    m_singleLightbox->setPosition(pack->getPosition());
    addChild(m_singleLightbox, 3);
    economy::playFirstAnimation(m_singleLightbox);
    runAction(CCSequence::createWithTwoActions(CCDelayTime::create(1.0f),
                                               call(this, callfunc_selector(GachaLayer::showRarity))));
    // The pack goes last, because the lightbox takes its position from it.
    pack->removeFromParentAndCleanup(true);
}

void GachaLayer::flashWhite() {
    if (!m_white) return;
    m_white->stopAllActions();
    m_white->setOpacity(255);
    m_white->runAction(CCSequence::createWithTwoActions(CCDelayTime::create(0.2f), CCFadeOut::create(0.05f)));
}

// Replaces the machine's light for the best rarity with the tinted gem chip and particles, in both
// kinds of draw. In a single draw it also raises the card and so drives the reveal to its end. The
// index must lie between 0 and 5, the rows of kRarityLooks.
void GachaLayer::showRarity() {
    const int index = m_bestRarityIndex;
    CCSprite* light = m_lights[index];
    light->setVisible(false);
    // Remembered so that collectCards can switch this light back on.
    m_hiddenLight = index;
    // Lights 3 to 5 get the chip and particles mirrored left to right.
    const float flip = index >= 3 ? -1 : 1;
    const RarityLook& look = kRarityLooks[index];
    m_gemChip->setVisible(true);
    m_gemChip->setPosition(light->getPosition());
    m_gemChip->setScaleX(flip);
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(m_gemChip)) rgba->setColor(look.tint);
    economy::playFirstAnimation(m_gemChip);
    removeNode(m_gemParticles);
    if (CCParticleSystemQuadExt* particles = CCParticleSystemQuadExt::create("GachaUI/m_gacha_gem_par.plist")) {
        // Grouped particles move along with their emitter instead of staying where they were born.
        particles->setPositionType(kCCPositionTypeGrouped);
        particles->setPosition(light->getPosition());
        particles->setScaleX(flip);
        particles->setStartColor(look.particle);
        particles->setBlendFunc(look.additive ? ccBlendFunc{GL_SRC_ALPHA, GL_ONE}
                                              : ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
        m_background->addChild(particles, 3);
        m_gemParticles = particles;
    }
    // The ten draw is excluded because its cards are placed and turned by showPackCard. Here the
    // card turns upright in 0.7 s and then rises for 1.5 s, so onSingleRevealDone runs after 2.2
    // s.
    if (m_cardWidgets->count() == 1 && !m_drawIsTen) {
        auto* widget = static_cast<CCNode*>(m_cardWidgets->objectAtIndex(0));
        const CCSize win = winSize();
        widget->setScale(0.8f);
        widget->runAction(CCSequence::create(CCRotateBy::create(0.7f, -14),
                                             CCMoveTo::create(1.5f, ccp(widget->getPositionX(), win.height / 2 + 70)),
                                             call(this, callfunc_selector(GachaLayer::onSingleRevealDone)), nullptr));
    }
}

// Hands input over: the shelter that covered the animation goes off and the tap shelter comes on,
// whose touch leads to collecting the card. onPackCardShown makes the same exchange for a ten
// draw.
void GachaLayer::onSingleRevealDone() {
    m_dark->setVisible(false);
    m_inputShelter->setActive(false);
    removeNode(m_singleLightbox);
    m_tapShelter->setActive(true);
    FTUEManager::getInstance()->startStep("kFTUE_Intro_Gacha10", this,
                                          callfuncO_selector(GachaLayer::onIntroStepFinished), CCPointZero);
}

// Two rows of five, worked out once and kept, for e from 0 to 9. Each place is a slot 40 wide,
// with six equal gaps sharing the remaining width. At a width of 800 the gaps are 100, so the
// centres lie at 120, 260, 400, 540 and 680.
CCPoint GachaLayer::packPlace(int e) {
    if (!m_packPlacesKnown) {
        const CCSize win = winSize();
        for (int i = 0; i < kPackCount; ++i) {
            const int c = i % 5;
            m_packPlaces[i] = ccp(40 * (c + 0.5f) + float(c + 1) * (win.width - 200) / 6,
                                  i < 5 ? win.height / 2 + 230 : win.height / 2 - 20);
        }
        m_packPlacesKnown = true;
    }
    return m_packPlaces[e];
}

void GachaLayer::onPackLanded(CCNode* node) {
    auto* pack = static_cast<GachaLayerList*>(node);
    // Touch is enabled on landing, so a pack cannot be opened in flight, before it has reached its
    // home position.
    pack->setTouchEnabled(true);
    const int e = pack->getTag();
    // The lower row uses the floats in reverse order: pack 5 takes row 4, pack 7 row 2 and pack 9
    // row 0. The two moves of a row cancel out, so a pack does not drift however long it floats.
    const CCPoint* move = kFloats[e < 5 ? e : 4 - e % 5];
    pack->runAction(CCRepeatForever::create(CCSequence::create(CCMoveBy::create(2, move[0]),
                                                               CCMoveBy::create(2, move[1]), nullptr)));
    // The button waits for the tenth landing. Packs already tapped open still count, because they
    // landed first.
    if (++m_landedPacks < kPackCount) return;
    // Built once and then shown again for later draws, as onOpenAll and onPackCardShown hide it
    // rather than remove it.
    if (!m_openAll) {
        const CCSize win = winSize();
        m_openAll = CGameNormalButton::create("PublicUI/BtnTopGreen.png", nullptr,
                                              menu_selector(GachaLayer::onOpenAll), this, -123, true);
        m_openAll->setPosition(ccp(win.width / 2, 78));
        m_openAll->setStrokeLabel(TranslationDirector::getText("PVPUnpackLayer.button.title.1"),
                                  TranslationDirector::getText("title.font"), 30, CCSizeZero, ccp(-1, -1), 2);
        addChild(m_openAll, 3);
    }
    m_openAll->setVisible(true);
    m_openAll->setEnabled(true);
}

void GachaLayer::onPackTapped(CCNode* node) {
    auto* pack = static_cast<GachaLayerList*>(node);
    // openPack drops the parent's hold on the pack and removeObject the array's, so this extra
    // reference keeps it alive until both are done.
    pack->retain();
    pack->stopAllActions();
    // The float may have left the pack off its place, and the lightbox and card take their
    // position from it.
    pack->setPosition(pack->getHomePosition());
    openPack(pack);
    m_packs->removeObject(pack);
    pack->release();
}

// Opens the packs that are left, one every 0.2 s; those tapped by hand have already left m_packs.
void GachaLayer::onOpenAll(CCObject*) {
    m_nextPackToOpen = 0;
    m_openAll->setVisible(false);
    m_openAll->setEnabled(false);
    CCObject* o;
    CCARRAY_FOREACH(m_packs, o) {
        auto* pack = static_cast<GachaLayerList*>(o);
        // A tap would remove a pack from the array while openNextPack walks it by index, and the
        // one after it would be skipped.
        pack->setTouchEnabled(false);
        pack->stopAllActions();
        pack->setPosition(pack->getHomePosition());
    }
    if (m_packs->count() > 0) schedule(schedule_selector(GachaLayer::openNextPack), 0.2f);
}

// Opened packs stay in the array, so the index can simply count up. With three left, the ticks
// open 0, 1 and 2, and the third brings the index to 3 and stops the timer. onPackCardShown
// empties the array later.
void GachaLayer::openNextPack(float) {
    if (m_nextPackToOpen < int(m_packs->count())) openPack(static_cast<GachaLayerList*>(m_packs->objectAtIndex(m_nextPackToOpen)));
    if (++m_nextPackToOpen >= int(m_packs->count())) unschedule(schedule_selector(GachaLayer::openNextPack));
}

// Shared by the tap and the timer. The pack is swapped for a lightbox at the same place and at the
// 0.36 scale it landed with, and 0.2 s later the lightbox calls showPackCard. m_packs is left to
// the callers.
void GachaLayer::openPack(GachaLayerList* pack) {
    const int e = pack->getTag();
    pack->setTouchEnabled(false);
    // A touch that began before the timer opened this pack may still end on it; without a callback
    // that end does nothing.
    pack->setTapCallback(nullptr, nullptr);
    CCNode* lightbox = economy::armatureOrStandIn("b_gacha_lightbox_arm");
    lightbox->setPosition(pack->getPosition());
    lightbox->setScale(0.36f);
    // The pack is about to go, so its number travels on the lightbox.
    lightbox->setTag(e);
    addChild(lightbox, 3);
    economy::playFirstAnimation(lightbox);
    pack->removeFromParentAndCleanup(true);
    lightbox->runAction(CCSequence::createWithTwoActions(
        CCDelayTime::create(0.2f), CCCallFuncN::create(this, callfuncN_selector(GachaLayer::showPackCard))));
}

void GachaLayer::showPackCard(CCNode* lightbox) {
    const int e = lightbox->getTag();
    // The lightbox removes itself after 5 s, independently of the card, which is on show long
    // before that.
    lightbox->runAction(CCSequence::createWithTwoActions(CCDelayTime::create(5), CCRemoveSelf::create()));
    // A pack without a card of its own (a list of fewer than ten) opens empty.
    if (e >= int(m_cardWidgets->count())) {
        // An empty pack must be counted as well, or the tenth count would never come and the input
        // shelter would stay up.
        onPackCardShown(nullptr);
        return;
    }
    auto* widget = static_cast<CCNode*>(m_cardWidgets->objectAtIndex(unsigned(e)));
    widget->setPosition(ccp(lightbox->getPositionX(), lightbox->getPositionY() + 10));
    // The card appears with the pack's tilt, waits 0.5 s, then turns upright while growing to full
    // size. It is counted as shown 1 s after this call.
    widget->setRotation(14);
    widget->setScale(0.9f);
    widget->runAction(CCSequence::create(
        CCDelayTime::create(0.5f), CCSpawn::createWithTwoActions(CCRotateBy::create(0.5f, -14), CCScaleTo::create(0.5f, 1)),
        CCCallFuncN::create(this, callfuncN_selector(GachaLayer::onPackCardShown)), nullptr));
}

// Counts the packs whose card is up, and at the tenth ends the ten reveal: cards become tappable,
// the screen brightens and the tap shelter takes over. The node is not used, so null is accepted.
void GachaLayer::onPackCardShown(CCNode*) {
    if (++m_openedPacks < kPackCount) return;
    CCObject* o;
    CCARRAY_FOREACH(m_cardWidgets, o) {
        if (auto* cell = dynamic_cast<HeroTableViewCell*>(o)) cell->setTouchEnabled(true);
    }
    m_inputShelter->setActive(false);
    // Packs opened one by one never go through onOpenAll, so the button may still be showing.
    if (m_openAll) {
        m_openAll->setVisible(false);
        m_openAll->setEnabled(false);
    }
    m_dark->setVisible(false);
    m_packs->removeAllObjects();
    m_tapShelter->setActive(true);
}

void GachaLayer::onCardTapped(CCNode* node) {
    auto* cell = dynamic_cast<HeroTableViewCell*>(node);
    if (!cell || !cell->getItem()) return;
    cell->stopAllActions();
    // The position is relative to the cell's parent, so it is converted to world space for the
    // info layer, which is added to this layer instead.
    CCPoint at = cell->getParent() ? cell->getParent()->convertToWorldSpace(cell->getPosition()) : cell->getPosition();
    if (ItemCardInfoLayer* info = ItemCardInfoLayer::create(cell->getItem(), at, -122)) {
        info->setCloseCallback(info, callfunc_selector(ItemCardInfoLayer::close));
        addChild(info, 3);
    }
}

// Sends the cards on show into the bag and puts the machine's light back. What follows, leaving,
// the machines or another draw, is decided in onCardCollected once the last card has landed. With
// no cards there is nothing to wait for, so it leaves or draws at once.
void GachaLayer::collectCards() {
    if (m_dark) m_dark->setVisible(false);
    if (m_packBatch) m_packBatch->removeAllChildrenWithCleanup(true);
    const unsigned n = m_cardWidgets->count();
    if (n == 0) {
        if (m_exitRequested)
            leave();
        else
            startDraw();
        return;
    }
    m_inputShelter->setActive(true);
    m_landedCards = 0;
    m_drawnCards->removeAllObjects();
    const CCSize win = winSize();
    // Stops a slide off screen still pending from an earlier collection, which would carry the bag
    // away under the new cards.
    m_bag->stopAllActions();
    m_bag->runAction(CCMoveTo::create(0.1f, ccp(win.width - 80, win.height - 140)));
    const CCPoint target = ccp(win.width - 80, win.height - 140);
    for (unsigned p = n; p >= 1; --p) {
        auto* widget = static_cast<CCNode*>(m_cardWidgets->objectAtIndex(p - 1));
        if (auto* cell = dynamic_cast<HeroTableViewCell*>(widget)) cell->setTouchEnabled(false);
        if (auto* card = dynamic_cast<CGameItemCard*>(widget)) card->setTouchEnabled(false);
        widget->stopAllActions();
        // The card reaches the bag after 0.2 s and has shrunk to nothing after 0.3 s; the spawn
        // lasts as long as the longer of the two.
        CCFiniteTimeAction* fly = CCSpawn::createWithTwoActions(CCMoveTo::create(0.2f, target), CCScaleTo::create(0.3f, 0));
        CCFiniteTimeAction* done = CCCallFuncN::create(this, callfuncN_selector(GachaLayer::onCardCollected));
        // One card leaves at once; the formula below would hold it back for 0.9 s.
        if (n == 1) {
            widget->runAction(CCSequence::createWithTwoActions(fly, done));
        } else {
            // The last card leaves first, the others 0.1 s apart. Of ten, card 10 waits 0 s and
            // card 1 waits 0.9 s; beyond ten the wait is held at 0.
            const float wait = std::max(0.0f, 1.0f - 0.1f * float(p));
            widget->runAction(CCSequence::create(CCDelayTime::create(wait), fly, done, nullptr));
        }
    }
    removeNode(m_lightArmature);
    removeNode(m_gemParticles);
    if (m_hiddenLight >= 0) m_lights[m_hiddenLight]->setVisible(true);
    // -1 means no light is hidden, which keeps a second call from using it as an index.
    m_hiddenLight = -1;
    m_gemChip->setVisible(false);
    m_upSprite->setVisible(false);
}

void GachaLayer::onCardCollected(CCNode* widget) {
    ++m_landedCards;
    widget->removeFromParentAndCleanup(true);
    refreshBagLabel();
    m_bagIcon->stopAllActions();
    // The previous card may have cut the icon's bounce short, so the scale starts again from 1.
    m_bagIcon->setScale(1);
    m_bagIcon->runAction(CCSequence::createWithTwoActions(CCScaleTo::create(0.05f, 1.5f), CCScaleTo::create(0.02f, 1)));
    // The widgets have left the screen but not the array, so its count is still the number of
    // cards sent off. The array must not be emptied before the last one lands.
    if (m_landedCards < int(m_cardWidgets->count())) return;
    const CCSize win = winSize();
    m_bag->runAction(CCSequence::createWithTwoActions(CCDelayTime::create(2),
                                                      CCMoveTo::create(0.1f, ccp(win.width + 100, win.height - 140))));
    m_inputShelter->setActive(false);
    m_cardWidgets->removeAllObjects();
    // A requested exit wins over the return to the machines, and that wins over a new draw.
    if (m_exitRequested) {
        leave();
    } else if (m_showMachinesAfterCollect) {
        m_showMachinesAfterCollect = false;
        showMachines();
    } else if (!startDraw()) {
        // The press that collected the cards was refused: the machines come back.
        showMachines();
    }
}

void GachaLayer::onShelterTouched() {
    // Switched off first, so that a second tap cannot start collecting the same cards again.
    m_tapShelter->setActive(false);
    // Tells onCardCollected that this was a plain tap, so the machines come back instead of
    // another draw.
    m_showMachinesAfterCollect = true;
    collectCards();
}
