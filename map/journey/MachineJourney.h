#pragma once
// The hero journey's machine panel of the home base (kind 4, machine type 8). A hero card dragged
// onto the machine resumes its journey, or becomes the start card of a new one: cards of the same
// hero and rarity are then dragged onto the sacrifice slot until enough lie there, and the start
// button starts it. The mountain on the right shows the journey's path, the list beside it the
// active tasks; once the last task is finished the card rises one rarity and waits to be collected.
#include "home/MachineBase.h"
#include "map/journey/CGameHeroJourneyManager.h"

class HomeCard;

class MachineJourney : public MachineBase, public JourneyFinishListener {
public:
    enum Tag {
        kBackgroundTag = 0,
        kPlatformTag = 1,
        kMountainGroupTag = 2,
        kMountainTag = 3,
        kHeroPreviewTag = 4,
        kPathTag = 5,
        kMachineGroupTag = 100,
        kMachineTag = 101,
        kProgressBarTag = 102,
        kProgressTextTag = 103,
        kEmptyHintTag = 104,
        kEmptyBorderTag = 105,
        kEmptyEffectTag = 106,
        kSacrificeMachineTag = 107,
        kSacrificeImageTag = 108,
        kSacrificeCountTag = 109,
        kStartReadyTag = 110,
        kStartDisabledTag = 111,
        kStartPreviewTag = 112,
        kHeroCellTag = 113,
        kNewCardTag = 114,
        kSacrificeHolderTag = 115,
        kFlareSlowTag = 116,
        kFlareFastTag = 117,
        kFullHintTag = 707,
        kEntryTagBase = 200,
        kStepTagBase = 10,
    };
    static constexpr int kOwnTouchPriority = -1000;
    // The 24 step positions of the mountain image (x from its left edge, y from its top).
    static constexpr int kPathSteps = 24;
    static const cocos2d::CCPoint kStepPositions[kPathSteps];

    // The home machine type of the journey machine.
    static constexpr int kMachineType = 8;
    static MachineJourney* create(HomeMachine* record, int machineType);
    MachineJourney();
    ~MachineJourney() override;

    bool initWithMachine(HomeMachine* record, int machineType) override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    void ccTouchEnded(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    void ccTouchCancelled(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}

    // The home panels' drag and drop.
    bool shouldStartDrag(NewTableView* table, cocos2d::extension::CCTableViewCell* cell,
                         const cocos2d::CCPoint& point) override;
    bool dropped(NewTableView* table, cocos2d::CCNode* node, const cocos2d::CCPoint& point) override;
    bool onCardMoveEnded(cocos2d::CCNode* node, const cocos2d::CCPoint& point, bool isStart) override;
    cocos2d::CCNode* acceptDrop(cocos2d::CCNode* node, HomeCardDelegate* item, int index,
                                const cocos2d::CCPoint& point, cocos2d::CCPoint* outPosition) override;
    cocos2d::CCNode* takeMachineItem(cocos2d::CCNode* node, HomeCardDelegate* item, int index,
                                     const cocos2d::CCPoint& point) override;
    // A card has landed on the panel (onCardPlaced) and the base panel holds it (onCardDropped).
    void onDropFinished(cocos2d::CCNode* node) override;
    void setHeldItem(cocos2d::CCNode* node) override;
    void onCardPlaced(cocos2d::CCNode* node);
    void onCardDropped(cocos2d::CCNode* node);
    bool canSwap() override { return false; }
    bool canTakeOff() override { return true; }
    void showFullHint() override {}
    void hideFullHint(const cocos2d::CCPoint* point) override;
    cocos2d::CCPoint getDropPoint() override { return getMachineSlotPoint(); }
    cocos2d::CCPoint getMachineSlotPoint() const;
    void showEmptyState() override {}
    void showWorkingState() override {}
    void showFullState() override {}
    void showEmptyHint() override { showEmptySlotHint(); }
    void showItemInfo(bool) override {}
    std::string getTitle() override { return {}; }
    virtual void startFinalTutorialStep(cocos2d::CCObject* sender);

    // Choosing, starting and cancelling.
    void showEmptySlotHint();
    void fadeEmptySlotHint();
    void enterSacrificeMode();
    void leaveSacrificeMode();
    void refreshSacrificeCount();
    void saveAndRefresh();
    void onStartConfirmed(cocos2d::CCObject* sender);
    void onStartHeroResponse(cocos2d::CCObject* reply);
    void onCancelConfirmed(cocos2d::CCObject* sender);
    void onCancelDeclined(cocos2d::CCObject* sender);
    // The list panel offers the cards that may travel; done runs once it has reloaded.
    void showJourneyCandidates(cocos2d::SEL_CallFunc done = nullptr);
    void onCancelSaved(cocos2d::CCObject* reply);
    void onStartCardLeft();

    // The path, the progress and the task list.
    void setPathForHero(HomeCard* card);
    void refreshProgress();
    void hideProgress();
    void showPath();
    void removePath(bool scrollHome);
    void scrollPathToNextStep();
    void onPathScrolled();
    void showTaskList();
    void hideTaskList();
    void onTaskListTapped(const cocos2d::CCPoint& location);
    void onTapSettled(float dt);
    void onProgressSaved(cocos2d::CCObject* reply);
    void onTaskFinished(int index) override;

    // The level-up after the last task.
    void requestLevelUp();
    void onUpLevelResponse(cocos2d::CCObject* reply);
    void showFlares();
    void showUpgradedCard();
    void onUpgradedCardShown();
    void collectNewCard();

    int getPathStart() const { return m_pathStart; }
    int getPathStride() const { return m_pathStride; }
    bool isTouchClaimed() const { return m_touchClaimed; }
    bool isNewCardWaiting() const { return m_newCardWaiting; }
    HomeCard* getUpgradedCard() const { return m_upgradedCard; }
    // The resting place of task entry k.
    cocos2d::CCPoint entryRestingPlace(int k) const;
    // Where the mountain group rests to show a step position.
    cocos2d::CCPoint mountainPlaceForStep(int position) const;

private:
    void buildLayout();
    void buildMachineGroup();
    void buildSacrificeMachine(cocos2d::CCNode* machineGroup);
    cocos2d::CCNode* slotHint(int tag);
    void claimTouches();
    void releaseTouches();
    void setUpgradedCard(HomeCard* card);
    void holdNode(cocos2d::CCNode* node, const cocos2d::CCPoint& point);
    void putHeldNodeBack();
    void removeEntries();
    cocos2d::CCSize mountainSize() const;

    cocos2d::CCPoint m_platformPoint;
    cocos2d::CCPoint m_mountainHome;
    cocos2d::CCPoint m_heroSlotPoint;
    cocos2d::CCPoint m_sacrificeSlotPoint;
    int m_pathStart = 0;
    int m_pathStride = 0;
    cocos2d::CCNode* m_heldNode = nullptr;  // retained while a confirmation is open
    cocos2d::CCPoint m_heldPoint;
    HomeCard* m_upgradedCard = nullptr;  // retained
    bool m_touchClaimed = false;
    bool m_newCardWaiting = false;
};
