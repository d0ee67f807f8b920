#pragma once
// The full-screen popup of a tapped item: its card flies out of the tapped spot and grows into a
// big card; beside it a side panel explains the item (a hero's stats, or where an item comes
// from with the ways to get it). Any tap outside its buttons closes it and the card flies back.
#include "battle/BattleSetup.h"
#include "cocos2d.h"
#include "home/model/HomeCardDelegate.h"
#include "home/MoveDelegate.h"

class CGameItemCard;

class ItemCardInfoLayer : public cocos2d::CCLayerColor, public MoveDelegate {
public:
    // Children of the side panel by tag.
    static constexpr int kActionTag = 2, kOriginTitleTag = 3, kOriginIconTag = 4, kAuctionTag = 5;
    // Origin types of an item's origin row.
    enum Origin { kDungeonLevel = 1, kWild = 2, kGacha = 3, kPvp = 4, kSupply = 5, kExclusive = 6, kUnknown = 7,
                  kGuildShop = 8 };

    // The caption, target and selector pairs are kept for callers' sake; the popup builds its own
    // actions. Autoreleased; the caller adds it above everything it should cover.
    static ItemCardInfoLayer* create(HomeCardDelegate* item, const cocos2d::CCPoint& origin, int touchPriority,
                                     const char* caption1 = nullptr, cocos2d::CCObject* target1 = nullptr,
                                     cocos2d::SEL_MenuHandler selector1 = nullptr, const char* caption2 = nullptr,
                                     cocos2d::CCObject* target2 = nullptr, cocos2d::SEL_MenuHandler selector2 = nullptr,
                                     bool showMopUp = false);
    // A hero on the battle field, as a card of its own (card id -1) with its equipment and weapon.
    static ItemCardInfoLayer* createForBattleHero(const HeroBattleInfo& hero, const cocos2d::CCPoint& origin,
                                                  int touchPriority);
    ~ItemCardInfoLayer() override;

    void close();
    void setCloseCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc selector);
    void setInBattle(bool inBattle);
    bool isInBattle() const { return m_inBattle; }
    bool isOpened() const { return m_opened; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    // Equipment and weapon cells and material cards inside the popup open popups of their own.
    void onCardTapped(cocos2d::CCNode* sender) override;

    // The actions of the side panel's buttons.
    void onGoTapped(cocos2d::CCObject* sender = nullptr);
    void onAuctionTapped(cocos2d::CCObject* sender = nullptr);
    void fightLevel();
    void onFightReply(cocos2d::CCObject* reply);
    void onExpandBag(cocos2d::CCObject* sender = nullptr);
    void onSellFromBag(cocos2d::CCObject* sender = nullptr);
    void mopUpOnce(cocos2d::CCObject* sender = nullptr);
    void mopUpTen(cocos2d::CCObject* sender = nullptr);
    void onMopUpConfirmed(cocos2d::CCObject* sender = nullptr);
    void onMopUpReply(cocos2d::CCObject* reply);
    void onMopUpContinue(cocos2d::CCObject* box);

    // Cleared by callers that keep the player info bar hidden themselves.
    bool restoreInfoBar = true;

    CGameItemCard* getCard() const { return m_bigCard; }
    HomeCardDelegate* getItem() const { return m_item; }
    const cocos2d::CCPoint& getOpenedFrom() const { return m_originPoint; }
    int getTouchPriority() const { return m_touchPriority; }
    cocos2d::CCNode* getSidePanel() const { return m_sidePanel; }
    cocos2d::CCNode* getCardHolder() const { return m_cardHolder; }
    int getOriginType() const { return m_originType; }
    int getChannelId() const { return m_channelId; }
    int getDungeonId() const { return m_dungeonId; }
    int getLevelId() const { return m_levelId; }
    int getMopUpCost() const { return m_mopUpCost; }
    bool isMopUpOfTen() const { return m_mopUpTen; }
    // The mop-up buttons (null without them) and the cells of the hero page's worn pieces.
    cocos2d::CCNode* getMopUpButton(bool ten) const { return ten ? m_mopUpTenButton : m_mopUpOnceButton; }
    cocos2d::CCArray* getEquipmentCells() const { return m_equipmentCells; }

private:
    bool initWithItem(HomeCardDelegate* item, const cocos2d::CCPoint& origin, int touchPriority, bool showMopUp);
    void playOpen();
    void onOpened();
    void onClosed();
    // The side panels (ItemCardInfoPanels.cpp).
    void buildItemPanel();
    void buildProductionBlock();
    void buildOriginBlock(int heroId);
    void buildDungeonLevelOrigin();
    void buildDungeonOrigin();
    void buildGachaOrigin();
    void buildAuctionButton(bool heroPage);
    void buildMopUpButtons();
    void buildHeroPage();
    void addWornItem(HomeCardDelegate* item, const cocos2d::CCPoint& at);
    bool levelCleared() const;
    // The mop-up of n sweeps (ItemCardInfoActions.cpp).
    void startMopUp(int sweeps);
    void sendMopUp(int sweeps);
    void askForBagRoom(const char* textKey, bool canExpand);
    bool bagFull(int used, int size, const char* textKey);
    void trackOriginTap();
    // The energy a sweep or fight of the origin level costs and its enemy commander.
    int m_levelEnergy = 1;
    int m_levelCommander = 1;

    bool m_inBattle = false;
    bool m_opened = false;
    int m_touchPriority = 0;
    int m_mopUpCost = 0;
    bool m_mopUpTen = false;
    int m_dungeonId = 0;
    int m_levelId = 0;
    cocos2d::CCNode* m_cardHolder = nullptr;
    CGameItemCard* m_bigCard = nullptr;
    cocos2d::CCSprite* m_background = nullptr;
    cocos2d::CCPoint m_originPoint;
    cocos2d::CCObject* m_closeTarget = nullptr;  // not retained: the caller outlives the popup
    cocos2d::SEL_CallFunc m_closeSelector = nullptr;
    cocos2d::CCNode* m_sidePanel = nullptr;
    int m_itemType = 0;
    HomeCardDelegate* m_item = nullptr;  // held alive by the big card
    int m_originType = -1;
    int m_channelId = -1;
    bool m_originUnlocked = false;
    bool m_auctionUnlocked = false;
    bool m_showMopUp = false;
    cocos2d::CCNode* m_mopUpOnceButton = nullptr;
    cocos2d::CCNode* m_mopUpTenButton = nullptr;
    cocos2d::CCArray* m_equipmentCells = nullptr;  // retained
};
