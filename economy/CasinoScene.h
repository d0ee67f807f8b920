#pragma once
// The card lottery: a hero card dragged from the list into the slot sets the price of a spin; a
// press of the coin or gem button runs a light round the ring of ten prize stones while the
// server draws, and the prize of the stone it stops on is applied: the slot card's level, skill
// level or rarity, or dust, an item or gems.
#include <array>

#include "cocos2d.h"
#include "home/CardDragList.h"
#include "economy/CasinoRules.h"
#include "cocos-ext.h"
#include "home/MoveDelegate.h"

class CategoryTab;
class CGameMsgboxLayer;
class CGameNormalButton;
class CGameStrokeLabel;
class HeroTableViewCell;
class HomeCard;
class NewTableView;

class CasinoScene : public cocos2d::CCScene,
                    public cocos2d::CCTargetedTouchDelegate,
                    public CardDragList,
                    public MoveDelegate {
public:
    static constexpr int kSlotCardTag = 1;
    static constexpr int kStoneTagBase = 50;
    // Both hands of the drag hint.
    static constexpr int kDragHintTag = 70;
    static constexpr float kListHeight = 236;

    // reply is the whole LoadConf reply; null when it does not make a screen.
    static CasinoScene* create(cocos2d::CCDictionary* reply);
    // Asks the server for the casino's chances and pushes the screen over the running one.
    static void open();
    ~CasinoScene() override;

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    void onCoinButton(cocos2d::CCObject* sender = nullptr);
    void onGemButton(cocos2d::CCObject* sender = nullptr);
    void onExitButton(cocos2d::CCObject* sender = nullptr);
    void onResultReply(cocos2d::CCObject* reply);
    void onFightScoreSaved(cocos2d::CCObject* reply);
    void refreshButtons();
    // One step of the light, after its interval.
    void spinStep();

    // The card list.
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView*) override;
    void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) override;
    bool dropped(NewTableView* table, cocos2d::CCNode* dragNode, const cocos2d::CCPoint& touchPoint) override;
    void dragReturned(NewTableView* table, cocos2d::CCNode* dragNode, const cocos2d::CCPoint& point) override;
    cocos2d::CCNode* createDragNode(cocos2d::extension::CCTableViewCell* cell) override;
    void cellAppear(NewTableView* table, cocos2d::extension::CCTableViewCell* cell, int index, float time) override;
    // The slot card: dragged out of the slot it goes back to the list.
    bool onCardMoveEnded(cocos2d::CCNode* node, const cocos2d::CCPoint& location, bool isStart) override;
    void onCardTapped(cocos2d::CCNode*) override {}

    // A card dropped at a point: taken into the slot above the list, refused on it.
    bool onCardDropped(cocos2d::CCNode* dragNode, const cocos2d::CCPoint& touchPoint);
    void placeCardInSlot(HeroTableViewCell* node);
    void returnSlotCard();
    void onCategorySelected(int category);
    void onCardBagButton(cocos2d::CCObject* sender = nullptr);
    void onPrizeClose(cocos2d::CCObject* sender = nullptr);
    void onPrizeContinue(cocos2d::CCObject* sender = nullptr);
    void closePrizeBox();

    // For the owner and tests.
    casino::SpinLight& light() { return m_light; }
    bool isSpinFree() const { return m_spinFree; }
    HomeCard* getSlotCard() const { return m_slotCard; }
    cocos2d::CCArray* getCards() const { return m_cards; }
    NewTableView* getTable() const { return m_table; }
    cocos2d::CCNode* getSlot() const { return m_slot; }
    CGameNormalButton* getCoinButton() const { return m_coinButton; }
    CGameNormalButton* getGemButton() const { return m_gemButton; }
    CategoryTab* getCategoryTab() const { return m_category; }
    cocos2d::CCNode* getResultPanel() const { return m_resultPanel; }
    CGameMsgboxLayer* getPrizeBox() const { return m_prizeBox; }
    cocos2d::CCNode* getStone(int stone) { return getChildByTag(kStoneTagBase + stone); }
    // The result panel's before and after texts of a row (0 stars ... 6 hit points).
    cocos2d::CCLabelTTF* getBeforeLabel(int row) const { return m_before[row]; }
    cocos2d::CCLabelTTF* getAfterLabel(int row) const { return m_after[row]; }
    cocos2d::CCLabelTTF* getBagLabel() const { return m_bagLabel; }
    // The price of a spin for a card under the screen's chances (coins; gems are a hundredth).
    int priceOf(HomeCard* card) const;

private:
    explicit CasinoScene(cocos2d::CCDictionary* reply);
    bool init() override;
    void buildRing(const cocos2d::CCSize& win);
    void buildList(const cocos2d::CCSize& win);
    void startSpin(int payWithDiamond);
    void moveLight(int from);
    void nextStep();
    void showResult();
    void applyCardPrize(HomeCard* card, cocos2d::CCDictionary* data, int stone);
    void applyDustPrize(cocos2d::CCDictionary* data);
    void applyGemPrize(cocos2d::CCDictionary* data);
    void applyItemPrize(cocos2d::CCDictionary* data);
    void flyPrize(const cocos2d::CCPoint& from, int itemType, int amount);
    void removePrizeDisplays();
    HeroTableViewCell* makeCell(HomeCard* card, const cocos2d::CCSize& cardSize);
    void decorateCell(HeroTableViewCell* cell);
    void showDragHint();
    void hideDragHint();
    void refreshBagLabel();
    void onItemBoxClosed(cocos2d::CCObject* sender);

    cocos2d::CCDictionary* m_casinoData = nullptr;
    cocos2d::CCDictionary* m_spinReply = nullptr;
    cocos2d::CCArray* m_cards = nullptr;
    HomeCard* m_slotCard = nullptr;
    int m_slotIndex = 0;  // where the slot card lay in the list
    // The card in the slot when the spin started: the card prize is its.
    HomeCard* m_spinCard = nullptr;
    bool m_spinFree = false;
    int m_heroCardCount = 0;
    std::array<int, casino::kStoneCount> m_chances{};
    casino::SpinLight m_light;

    NewTableView* m_table = nullptr;
    cocos2d::CCNode* m_slot = nullptr;
    CGameNormalButton* m_coinButton = nullptr;
    CGameNormalButton* m_gemButton = nullptr;
    CGameStrokeLabel* m_coinText = nullptr;
    CGameStrokeLabel* m_gemText = nullptr;
    CategoryTab* m_category = nullptr;
    cocos2d::CCLabelTTF* m_bagLabel = nullptr;
    cocos2d::CCSprite* m_hand = nullptr;
    cocos2d::CCSprite* m_movingHand = nullptr;
    cocos2d::CCNode* m_resultPanel = nullptr;
    HeroTableViewCell* m_shownCell = nullptr;
    CGameMsgboxLayer* m_prizeBox = nullptr;
    cocos2d::CCLabelTTF* m_before[7] = {};
    cocos2d::CCLabelTTF* m_after[7] = {};
};

// What asks for the casino's settings and opens the casino with them (CasinoScene::open): it
// keeps itself alive until the reply comes and lets go with it.
class CasinoOpener : public cocos2d::CCObject {
public:
    void onReply(cocos2d::CCObject* reply);
};
