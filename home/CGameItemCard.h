#pragma once
// The one widget that draws an item anywhere in the game: the generic item look, the hero card
// look and the commander look, each small or big. It reports taps on its background to a
// listener and, used as the listener of another node, opens the detail popup of that node's item.
#include "battle/skills/SkillLevelInfo.h"
#include "cocos2d.h"
#include "home/model/HomeCardDelegate.h"
#include "home/MoveDelegate.h"

class CGameItemCard : public cocos2d::CCNodeRGBA, public cocos2d::CCTargetedTouchDelegate, public MoveDelegate {
public:
    // Tags of the card's children that owners and the drag decorations rely on.
    static constexpr int kBackgroundTag = 100;
    static constexpr int kDragTrailTag = 1001;
    // The z of the card's texts: over every picture of the card, its star slots (z 100) included.
    static constexpr int kTextZ = 101;

    // The card of an item, which it keeps; null for item type 0 or an item without an icon.
    static CGameItemCard* create(HomeCardDelegate* item, bool big, int touchPriority, bool showCount);
    // The card of a temporary item of a type code and static id; null for a code without a class.
    static CGameItemCard* createByType(int itemType, int staticId, int count, bool big, int level, int skillLevel);
    ~CGameItemCard() override;

    void setContentVisible(bool visible);
    bool isContentVisible() const { return m_contentVisible; }
    void setCountText(int count);
    void setCountVisible(bool visible);
    void setNewIconVisible(bool visible);
    // 1 plain, 2 the drag trail, 3 the fire of a commander's group; other values are only kept.
    void setDragState(int state);
    int getDragState() const { return m_dragState; }
    // Fills the big hero card's skill panel; each call adds the panel's labels again.
    void setSkillInfo(const SkillLevelInfo& skill);
    void hideTagZeroChild();

    HomeCardDelegate* getItem() const { return m_item; }
    int getItemType() const { return m_item ? m_item->getItemType() : 0; }
    int getItemId() const { return m_item ? m_item->getStaticId() : 0; }
    int getCount() const { return m_item ? m_item->getCount() : 0; }
    bool isBig() const { return m_big; }
    // A hero card's level and skill level; 0 for other items.
    int getLevel() const;
    int getSkillLevel() const;
    const SkillLevelInfo& getSkillInfo() const { return m_skill; }
    bool hasSkillPanel() const { return m_hasSkill; }

    // The parts owners and tests read; null where the look has none.
    cocos2d::CCSprite* getBackground() const { return m_background; }
    cocos2d::CCSprite* getIcon() const { return m_icon; }
    cocos2d::CCSprite* getRing() const { return m_ring; }
    cocos2d::CCSprite* getNewBadge() const { return m_newBadge; }
    cocos2d::CCSprite* getCountBadge() const { return m_countBadge; }
    cocos2d::CCLabelTTF* getCountLabel() const { return m_countLabel; }
    cocos2d::CCNode* getNameLabel() const { return m_nameLabel; }
    cocos2d::CCNode* getDetailLabel() const { return m_detailLabel; }
    cocos2d::CCNode* getLevelLabel() const { return m_levelLabel; }
    cocos2d::CCNode* getSkillLabel() const { return m_skillLabel; }
    cocos2d::CCNode* getSkillTimingLabel() const { return m_skillTimingLabel; }
    cocos2d::CCNode* getFrontNode() const { return m_frontNode; }
    cocos2d::CCNode* getBackNode() const { return m_backNode; }
    cocos2d::CCNode* getFireEffect() const { return m_fireEffect; }
    // The equipment and weapon banner's level and part texts.
    cocos2d::CCNode* getBannerLevelLabel() const { return m_bannerLevel; }
    cocos2d::CCNode* getBannerPartLabel() const { return m_bannerPart; }
    // Filled star slots of a hero look.
    int getFilledStars() const { return m_filledStars; }

    // Taps on the background go to the listener while touch is enabled and the card is on stage.
    MoveDelegate* listener = nullptr;
    virtual bool isTouchEnabled() const { return m_touchEnabled; }
    virtual void setTouchEnabled(bool enabled);
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority() const { return m_touchPriority; }
    virtual void registerWithTouchDispatcher();
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    // As another node's listener: the detail popup of the item in the sender's user data.
    void onCardTapped(cocos2d::CCNode* sender) override;
    void onEnter() override;
    void onExit() override;

    // The level text of an equipment level requirement: bands of 20, a multiple of 20 ending one.
    static void levelBand(int levelLimit, int& band, int& inBand);

private:
    bool initItemCard(HomeCardDelegate* item, bool big, bool showCount);
    void buildItemView(bool showCount);
    bool initRecipeCard(HomeCardDelegate* item, bool big);
    bool initHeroCard(HomeCardDelegate* item, bool big);
    void buildSmallHero();
    void buildBigHero();
    void addStars(cocos2d::CCNode* parent, int rarity, bool big);
    bool initCommanderCard(HomeCardDelegate* item, bool big);
    void addCommanderNumbers(float size, const cocos2d::CCPoint& manaAt, const cocos2d::CCPoint& hpAt);
    void keepItem(HomeCardDelegate* item, bool big);
    void addNewBadge();
    void addBanner(bool big);
    bool touchOnBackground(cocos2d::CCTouch* touch);

    cocos2d::CCNode* m_commanderMana = nullptr;
    cocos2d::CCNode* m_commanderHp = nullptr;
    cocos2d::CCNode* m_commanderTitle = nullptr;
    cocos2d::CCNode* m_fireEffect = nullptr;
    HomeCardDelegate* m_item = nullptr;  // retained
    cocos2d::CCSprite* m_background = nullptr;
    cocos2d::CCSprite* m_icon = nullptr;
    cocos2d::CCSprite* m_ring = nullptr;
    cocos2d::CCSprite* m_levelRing = nullptr;
    cocos2d::CCSprite* m_innerRing = nullptr;
    cocos2d::CCSprite* m_newBadge = nullptr;
    cocos2d::CCSprite* m_commanderNumberBg = nullptr;
    cocos2d::CCNode* m_nameLabel = nullptr;
    cocos2d::CCNode* m_detailLabel = nullptr;
    cocos2d::CCSprite* m_countBadge = nullptr;
    cocos2d::CCLabelTTF* m_countLabel = nullptr;
    bool m_contentVisible = true;
    cocos2d::CCSprite* m_portrait = nullptr;
    cocos2d::CCSprite* m_smallCommanderNumberBg = nullptr;
    cocos2d::CCNode* m_heroNameLabel = nullptr;
    cocos2d::CCNode* m_skillLabel = nullptr;
    cocos2d::CCNode* m_commanderSkillLabel = nullptr;
    cocos2d::CCNode* m_levelLabel = nullptr;
    cocos2d::CCNode* m_skillTimingLabel = nullptr;
    cocos2d::CCSprite* m_campImage = nullptr;
    cocos2d::CCSprite* m_typeImage = nullptr;
    bool m_touchEnabled = false;
    int m_touchPriority = 0;
    int m_dragState = 1;
    cocos2d::CCNode* m_backNode = nullptr;
    cocos2d::CCNode* m_frontNode = nullptr;
    cocos2d::CCNode* m_bannerLevel = nullptr;
    cocos2d::CCNode* m_bannerPart = nullptr;
    bool m_big = false;
    int m_filledStars = 0;
    SkillLevelInfo m_skill;
    bool m_hasSkill = false;
};
