#pragma once
// The card-draw screen: the coin draw, the ten draw and the gem draw side by side, each free on
// its own rule; a press sends the draw, the reply adds the cards to the collection, and the reveal
// flies a pack (or ten) out of the machine, shows the draw's best rarity and turns the cards up
// before they fly into the card bag.
#include <functional>

#include "cocos2d.h"
#include "economy/GachaRules.h"
#include "home/MoveDelegate.h"

class CGameMsgboxLayer;
class CGameNormalButton;
class CGameShelterLayer;
class GachaLayerList;
class HomeCard;
class HomeCardDelegate;
class TimerLabel;

class GachaLayer : public cocos2d::CCScene, public MoveDelegate, public cocos2d::CCTargetedTouchDelegate {
public:
    // data is the "data" of the check reply; null when it does not make a screen.
    static GachaLayer* create(cocos2d::CCDictionary* data);
    ~GachaLayer() override;

    // How long the draw animation plays at least before the reveal, in the game's seconds.
    static constexpr float kDrawAnimationSeconds = 2.0f;
    // The two shelters' tags, which tell them apart from outside (the scripts' taps name them).
    static constexpr int kInputShelterTag = 10;
    static constexpr int kTapShelterTag = 11;

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    // Drawn cards are only tapped for details, never dragged.
    bool shouldStartMove(cocos2d::CCNode*, const cocos2d::CCPoint&) override { return false; }
    void onCardTapped(cocos2d::CCNode* cell) override;

    void onDrawButton(cocos2d::CCObject* button);
    // The draw request's reply, for the draw under way.
    void onDrawReply(cocos2d::CCObject* reply);
    void onExitButton(cocos2d::CCObject* sender = nullptr);
    void onCountdownFinished(cocos2d::CCNode* countdown);
    void onOpenAll(cocos2d::CCObject* sender = nullptr);
    void onShelterTouched();
    void collectCards();

    // What the screen shows, for its owner and tests.
    const gacha::MachineState& machines() const { return m_state; }
    CGameNormalButton* getCoinButton() const { return m_coinButton; }
    CGameNormalButton* getTenButton() const { return m_tenButton; }
    CGameNormalButton* getGemButton() const { return m_gemButton; }
    CGameNormalButton* getOpenAllButton() const { return m_openAll; }
    cocos2d::CCLabelTTF* getGuaranteeText() const { return m_guaranteeText; }
    cocos2d::CCLabelTTF* getCentreText() const { return m_centreText; }
    cocos2d::CCLabelTTF* getTenCaption() const { return m_tenCaption; }
    cocos2d::CCLabelTTF* getGemCaption() const { return m_gemCaption; }
    TimerLabel* getTenCountdown() const { return m_tenCountdown; }
    TimerLabel* getGemCountdown() const { return m_gemCountdown; }
    CGameShelterLayer* getInputShelter() const { return m_inputShelter; }
    CGameShelterLayer* getTapShelter() const { return m_tapShelter; }
    cocos2d::CCLabelTTF* getBagLabel() const { return m_bagLabel; }
    cocos2d::CCArray* getDrawnCards() const { return m_drawnCards; }
    cocos2d::CCArray* getCardWidgets() const { return m_cardWidgets; }
    cocos2d::CCArray* getPacks() const { return m_packs; }
    cocos2d::CCSprite* getRarityLight(int index) const { return m_lights[index]; }
    cocos2d::CCNode* getGemChip() const { return m_gemChip; }
    cocos2d::CCParticleSystem* getGemParticles() const { return m_gemParticles; }
    CGameMsgboxLayer* getBagFullBox() const { return m_bagFullBox; }
    bool areMachinesShown() const { return m_machinesShown; }
    bool isDrawing() const { return m_drawKind != gacha::kNone || m_revealPending; }
    int getBestRarityIndex() const { return m_bestRarityIndex; }
    int getOpenedPacks() const { return m_openedPacks; }
    int getLandedPacks() const { return m_landedPacks; }

private:
    explicit GachaLayer(cocos2d::CCDictionary* data);
    void build();
    void buildMachines();
    void buildButtons();
    CGameNormalButton* drawButton(const char* image, const char* title, const cocos2d::CCPoint& at);
    void setPrice(CGameNormalButton* button, int index, bool free, const char* price, const char* freeFont);
    void refreshCoinButton();
    void refreshGemButton(bool showCountdown);
    void refreshTenButton();
    void setFrameGlow(bool on);
    void hideMachines();
    void showMachines();
    cocos2d::CCArray* machineNodes();

    // False when the press is refused (the tutorial, too few coins or gems).
    bool startDraw();
    bool priceAllowed(int index);
    void sendDraw(gacha::DrawKind kind);
    void applyDraw(gacha::DrawKind kind, cocos2d::CCDictionary* data);
    void addDrawnCard(cocos2d::CCDictionary* card, gacha::DrawKind kind);
    void addDisplayCard(HomeCard* card);
    void endFailedDraw();
    void openDepotFromBagFull(cocos2d::CCObject* sender);
    void closeBagFullBox(cocos2d::CCObject* sender);
    void onIntroStepFinished(cocos2d::CCObject* step);
    void playTutorialDraw();
    void leave();
    void shareCard(HomeCardDelegate* item, int heroId, int level, int skillLevel, int textureId);

    // The reveal.
    void onDrawAnimationPlayed(float dt);
    void checkRevealTime(float dt);
    void startReveal();
    void onSinglePackArrived(cocos2d::CCNode* pack);
    void flashWhite();
    void showRarity();
    void onSingleRevealDone();
    cocos2d::CCPoint packPlace(int e);
    void onPackLanded(cocos2d::CCNode* pack);
    void onPackTapped(cocos2d::CCNode* pack);
    void openNextPack(float dt);
    void openPack(GachaLayerList* pack);
    void showPackCard(cocos2d::CCNode* lightbox);
    void onPackCardShown(cocos2d::CCNode* widget);
    void onCardCollected(cocos2d::CCNode* widget);
    void refreshBagLabel();
    template <typename T>
    static void removeNode(T*& node) {
        if (!node) return;
        node->removeFromParentAndCleanup(true);
        node = nullptr;
    }

    gacha::MachineState m_state;
    int m_coinPrice = 0, m_gemPrice = 0, m_tenPrice = 0;
    bool m_machinesShown = true;
    bool m_gemCountdownPending = false;
    bool m_tutorialDrawPending = false;
    bool m_exitRequested = false;
    bool m_showMachinesAfterCollect = false;
    bool m_drawIsTen = false;
    bool m_revealPending = false;
    gacha::DrawKind m_drawKind = gacha::kNone;  // the draw whose reply is awaited
    CGameNormalButton* m_pressedButton = nullptr;
    bool m_drawAnimationPlayed = false;  // the draw animation has had its time since the press
    int m_bestRarityIndex = 0;
    int m_landedCards = 0, m_openedPacks = 0, m_landedPacks = 0, m_nextPackToOpen = 0;
    int m_hiddenLight = -1;

    cocos2d::CCArray* m_drawnCards = nullptr;
    cocos2d::CCArray* m_cardWidgets = nullptr;
    cocos2d::CCArray* m_packs = nullptr;
    cocos2d::CCPoint m_packPlaces[10];
    bool m_packPlacesKnown = false;

    cocos2d::CCSprite* m_background = nullptr;
    CGameShelterLayer* m_inputShelter = nullptr;
    CGameShelterLayer* m_tapShelter = nullptr;
    CGameNormalButton* m_coinButton = nullptr;
    CGameNormalButton* m_tenButton = nullptr;
    CGameNormalButton* m_gemButton = nullptr;
    CGameNormalButton* m_openAll = nullptr;
    cocos2d::CCSprite* m_frames[3] = {};
    cocos2d::CCSprite* m_glows[3] = {};
    cocos2d::CCSprite* m_topFrames[3] = {};
    cocos2d::CCLabelTTF* m_leftText = nullptr;
    cocos2d::CCLabelTTF* m_guaranteeText = nullptr;
    cocos2d::CCLabelTTF* m_centreText = nullptr;
    cocos2d::CCLabelTTF* m_tenCaption = nullptr;
    cocos2d::CCLabelTTF* m_gemCaption = nullptr;
    TimerLabel* m_tenCountdown = nullptr;
    TimerLabel* m_gemCountdown = nullptr;
    cocos2d::CCSprite* m_lights[6] = {};
    cocos2d::CCSprite* m_upSprite = nullptr;
    cocos2d::CCSprite* m_gemLightIcon = nullptr;
    cocos2d::CCNode* m_gemChip = nullptr;
    cocos2d::CCParticleSystem* m_gemParticles = nullptr;
    cocos2d::CCNode* m_drawArmature = nullptr;
    cocos2d::CCNode* m_lightArmature = nullptr;
    cocos2d::CCNode* m_singleLightbox = nullptr;
    cocos2d::CCNode* m_bag = nullptr;
    cocos2d::CCSprite* m_bagIcon = nullptr;
    cocos2d::CCLabelTTF* m_bagLabel = nullptr;
    cocos2d::CCLayerColor* m_dark = nullptr;
    cocos2d::CCLayerColor* m_white = nullptr;
    cocos2d::CCSpriteBatchNode* m_packBatch = nullptr;
    CGameMsgboxLayer* m_bagFullBox = nullptr;
};

// A drawn node of a resource the game may lack: the armature of a name when its data is loaded,
// else an empty node in its place, so that the screens run without the art.
namespace economy {
cocos2d::CCNode* armatureOrStandIn(const char* name);
void playFirstAnimation(cocos2d::CCNode* armature, int loop = -1);
}  // namespace economy
