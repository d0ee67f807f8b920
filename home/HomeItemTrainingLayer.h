#pragma once
// The training machine (home kind 1, machine type 2): a hero card dragged from the list panel into
// the machine, and at most one gem under it, train the card as soon as the server answers: a
// level, a skill level, a rarity, or a star-up at every multiple of 20 levels, for which the card
// must wear all six pieces of equipment (the star-up dialog suggests them and puts them on with
// one key). There are no job places: nothing waits on a timer. The result panel shows the card's
// values before and after.
//
// The panel's concerns live in four files: the machine and its loading (this class's .cpp), the
// info panel and the start checks (Info), the star-up dialog (StarUp), the reply and the result
// panel (Result).
#include "home/MachineBase.h"

class CGameMsgboxLayer;
class CGameNormalButton;
class EquipCard;
class Gem;
class HomeCard;
class HomeScene;
class HomeTrainingCard;

class HomeItemTrainingLayer : public MachineBase {
public:
    // Training kinds, which the info panel chooses and card/upgrade's reply handling reads.
    enum TrainingKind { kLevelTraining = 1, kSkillTraining = 2, kStarUp = 3 };
    enum Tag {
        kTrailTag = 2000,
        kSnowTag = 1001,
        kFrostTag = 400,
        kFrostTag2 = 401,
        kUpperBoxTag = 5,
        kLowerBoxTag = 7,
        kEquipAddTagBase = 100,
    };
    // Skill gems raise the skill level; their success chance shows over the arrow.
    static constexpr int kSkillGemType = 5;

    static HomeItemTrainingLayer* create(HomeMachine* record, int machineType, HomeScene* homeScreen);
    explicit HomeItemTrainingLayer(HomeScene* homeScreen);
    ~HomeItemTrainingLayer() override;

    // The machine.
    void onEnter() override;
    void onExit() override;
    bool canTouch() override;
    bool canDragItem(cocos2d::extension::CCTableViewCell* cell, int index) override;
    bool canStart() override { return true; }
    void onCardTapped(cocos2d::CCNode* node) override;
    void showWorkingState() override;
    std::string getTitle() override;
    void hideEmptyHint() override {}
    // Job-list operations of the base: the training machine has no job places, so the base never
    // asks them of it.
    void showFullHint() override {}
    void hideFullHint(const cocos2d::CCPoint*) override {}
    cocos2d::CCPoint getDropPoint() override;
    void showEmptyState() override {}
    void showFullState() override {}
    void showEmptyHint() override {}
    void finishJob(cocos2d::CCObject*, cocos2d::CCObject*) override {}
    bool isStackItem(HomeCardDelegate*) override { return true; }

    // Loading: drops, the gem swap, settling, moves out of the machine.
    cocos2d::CCNode* acceptDrop(cocos2d::CCNode* node, HomeCardDelegate* item, int index,
                                const cocos2d::CCPoint& point, cocos2d::CCPoint* outPosition) override;
    cocos2d::CCNode* takeMachineItem(cocos2d::CCNode* node, HomeCardDelegate* item, int index,
                                     const cocos2d::CCPoint& point) override;
    void setHeldItem(cocos2d::CCNode* node) override;
    bool onCardMoveEnded(cocos2d::CCNode* node, const cocos2d::CCPoint& point, bool isStart) override;
    void showGemList(HomeCard* card);
    void returnHeroToList();
    // Whether a touch lies on the hero card or the gem lying in the machine (other than node).
    bool hitsLoadedItem(cocos2d::CCTouch* touch, cocos2d::CCNode* node);
    bool ownsTouchBeside(cocos2d::CCTouch* touch, cocos2d::CCNode* node) override { return hitsLoadedItem(touch, node); }
    // The gems usable on a card, split into stacks of at most "ITEM_PACK".
    static cocos2d::CCArray* gemStacksFor(HomeCard* card);

    // The info panel and the start checks.
    void showItemInfo(bool slideIn) override;
    void startProduction() override;

    // The star-up dialog.
    void openStarUpDialog();
    void showEquipmentBar();
    void onEquipAddTapped(cocos2d::CCObject* button);
    void onEquipInfoClosed();
    void onOneKeyEquip(cocos2d::CCObject* sender);
    void onOneKeyEquipReply(cocos2d::CCObject* reply);
    void onStarUpDialogOpened(cocos2d::CCNode* box);
    void onStarUpDialogClose(cocos2d::CCObject* sender);
    void onStarUpConfirm(cocos2d::CCObject* sender);
    void onSetFightScoreReply(cocos2d::CCObject* reply);

    // The reply and the result panel.
    void onUpgradeReply(cocos2d::CCObject* reply);
    void onShrinkFinished();
    void showTrainingResult();
    void onResultClose(cocos2d::CCObject* sender);
    void onResultContinue(cocos2d::CCObject* sender);
    void onResultOpened(cocos2d::CCNode* box);

    void onTutorialStepDone(cocos2d::CCObject* step);

    HomeTrainingCard* getTrainingCard() const { return m_trainingCard; }
    HomeCard* getLoadedCard() const;
    cocos2d::CCNode* getGemNode() const { return m_gemNode; }
    int getTrainingKind() const { return m_trainingKind; }
    bool costsApply() const { return m_costsApply; }
    bool isNewMachine() const { return m_newMachine; }
    cocos2d::CCSprite* getHeroBorder() const { return m_heroBorder; }
    cocos2d::CCSprite* getItemBorder() const { return m_itemBorder; }
    cocos2d::CCSprite* getRing(int i) const { return i == 1 ? m_ring1 : m_ring2; }
    CGameMsgboxLayer* getStarUpDialog() const { return m_starUpDialog; }
    cocos2d::CCNode* getEquipmentBar() const { return m_equipmentBar; }
    CGameNormalButton* getOneKeyButton() const { return m_oneKeyButton; }
    cocos2d::CCArray* getOneKeyList() const { return m_oneKeyList; }
    cocos2d::CCArray* getSavedCardList() const { return m_savedCardList; }
    cocos2d::CCNode* getResultPanel() const { return m_resultPanel; }
    cocos2d::CCNode* getResultCardNode() const { return m_resultCard; }

private:
    void showHeroBorder();
    void showItemBorder();
    void showRings();
    cocos2d::CCParticleSystem* trailOf(cocos2d::CCSprite* border);
    Gem* gemInSlot() const;
    // The gem lying in the slot gives its one back to its stack in the list.
    void returnGemToStack();
    void setSavedCardList(cocos2d::CCArray* cards);
    void setTrainingCard(HomeTrainingCard* card);
    // Refusals of the start checks: touches and the busy flag go back.
    void releaseStart();
    void sendFightScoreIfGrouped(HomeCard* card);
    // The fight score of the collection's first group, which the server keeps; 0 without groups.
    static int firstGroupFightScore();
    void addEquipPlace(int part, EquipCard* piece, bool worn, const cocos2d::CCPoint& at);
    void closeStarUpDialog();

    CGameMsgboxLayer* m_starUpDialog = nullptr;  // not owned: a child of the list panel's parent
    cocos2d::CCNode* m_equipmentBar = nullptr;
    CGameNormalButton* m_oneKeyButton = nullptr;
    cocos2d::CCNode* m_gemNode = nullptr;
    bool m_heroHandled = false;
    cocos2d::CCPoint m_heroSlotPosition;
    cocos2d::CCSprite* m_heroBorder = nullptr;
    cocos2d::CCSprite* m_itemBorder = nullptr;
    cocos2d::CCSprite* m_ring1 = nullptr;
    cocos2d::CCSprite* m_ring2 = nullptr;
    HomeTrainingCard* m_trainingCard = nullptr;  // retained
    bool m_costsApply = true;
    int m_trainingKind = kLevelTraining;
    cocos2d::CCArray* m_savedCardList = nullptr;  // retained
    cocos2d::CCNode* m_resultPanel = nullptr;
    HomeScene* m_homeScreen;  // not retained: it owns the home area that owns this panel
    bool m_newMachine = false;
    cocos2d::CCDictionary* m_upgradeReplyData = nullptr;  // retained
    cocos2d::CCArray* m_oneKeyList = nullptr;             // retained
    int m_equipmentCount = 0;
    int m_cardCount = 0;
};
