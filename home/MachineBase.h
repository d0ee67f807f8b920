#pragma once
// The base of the home's machine panels (training, the recipe machines, the journey): an operate
// panel with a start button, a description board, a details panel about the card lying in the
// machine and, for machines with a record, a job table of up to four places whose running jobs
// can be finished early for cash or collected, and whose first locked place can be bought.
#include <string>

#include "cocos-ext.h"
#include "home/HomeOperateLayer.h"
#include "services/OverlayService.h"

class CGameButton;
class CGameMsgboxLayer;
class EquipCard;
class Recipe;
class CGamePVPUnpackChooseButton;
class HomeMachine;
class NewTableView;

class MachineBase : public HomeOperateLayer, public cocos2d::extension::CCTableViewDataSource {
public:
    static constexpr int kMaxJobs = 4;
    static constexpr int kJobButtonTagBase = 1000;
    static const cocos2d::CCSize kJobCellSize;
    enum Tag {
        kStartTopTag = 9,
        kStartCircleTag = 10,
        kStartSelectedTag = 110,
        kEffectTags = 500,
        kJobLightTag = 99,
    };
    // The recipe info panel: the level, required level and coin labels of its head, the row of
    // material slot k at kInfoMaterialRowTag + k with its held and needed counts.
    enum InfoTag {
        kInfoLevelTag = 1,
        kInfoRequiredTag = 2,
        kInfoCoinTag = 3,
        kInfoMaterialRowTag = 10,
        kInfoHeldTag = 1,
        kInfoNeededTag = 2,
    };

    MachineBase();
    ~MachineBase() override;

    // Job table data source.
    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int index) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

    bool canDragItem(cocos2d::extension::CCTableViewCell* cell, int index) override;
    cocos2d::CCNode* getDragLayer(int* zOrder) override;
    virtual bool canStart() { return true; }
    virtual void startProduction();
    virtual void finishJob(cocos2d::CCObject* button, cocos2d::CCObject* job);
    virtual void afterProduction() {}
    virtual void afterFinish() {}
    virtual void showFullHint() = 0;
    // Removes the hint; subclasses then offer a place purchase for the touch point.
    virtual void hideFullHint(const cocos2d::CCPoint* point) = 0;
    virtual void onSlotBought() {}
    virtual cocos2d::CCPoint getDropPoint() = 0;
    virtual bool initWithMachine(HomeMachine* record, int machineType);
    virtual void showItemInfo(bool slideIn);
    virtual void showEmptyState() = 0;
    virtual void showWorkingState() = 0;
    virtual void showFullState() = 0;
    std::string getTitle() override = 0;
    virtual void refreshList() {}
    virtual void showEmptyHint() {}
    virtual void hideEmptyHint() {}

    void onEnter() override;
    void onExit() override;
    bool shouldStartDrag(NewTableView* table, cocos2d::extension::CCTableViewCell* cell,
                         const cocos2d::CCPoint& point) override;
    bool dropped(NewTableView* table, cocos2d::CCNode* node, const cocos2d::CCPoint& point) override;
    cocos2d::CCNode* acceptDrop(cocos2d::CCNode* node, HomeCardDelegate* item, int index,
                                const cocos2d::CCPoint& point, cocos2d::CCPoint* outPosition) override;
    cocos2d::CCNode* takeMachineItem(cocos2d::CCNode* node, HomeCardDelegate* item, int index,
                                     const cocos2d::CCPoint& point) override;
    void setHeldItem(cocos2d::CCNode* node) override;
    void onDropFinished(cocos2d::CCNode* node) override;
    MaterialLayer* getListLayer() override;
    bool canSwap() override { return false; }

    void addJob(cocos2d::CCObject* item);
    void clearJob();
    void resetStartButton();
    void selectStartButton();
    void hideItemInfo();
    void playJobLight(int place);
    void refreshJobs(float dt);

    // The start button's three callbacks.
    void onStartPressed(cocos2d::CCObject* sender);
    void onStartReleasedOutside(cocos2d::CCObject* sender);
    void onStartClicked(cocos2d::CCObject* sender);

    // The job cells' buttons.
    void onSpeedUpTapped(cocos2d::CCObject* button);
    void onFinishTapped(cocos2d::CCObject* button);
    void confirmSpeedUp(cocos2d::CCObject* button);
    void cancelSpeedUp(cocos2d::CCObject* button);
    // The purchase offer of the first locked place: from its button, or from a hint with the
    // touch point.
    void onBuySlotTapped(bool fromButton, const cocos2d::CCPoint& point);
    void onBuySlotButton(cocos2d::CCObject* button);
    void onBuySlotClose(cocos2d::CCObject* sender);
    void onBuySlotConfirm(cocos2d::CCObject* sender);
    void onBuySlotResponse(cocos2d::CCObject* reply);

    // Crafting: the replies of a production and of a job finished early, and the completion box.
    void onProductionResponse(cocos2d::CCObject* reply);
    void onFinishResponse(cocos2d::CCObject* reply);
    void onResultOpened(cocos2d::CCNode* box);
    void onResultClosed(cocos2d::CCObject* sender);
    CGameMsgboxLayer* getResultBox() const { return m_resultBox; }
    cocos2d::CCNode* getResultCard() const { return m_resultCard; }

    HomeMachine* getMachine() const { return m_machine; }
    int getMachineType() const { return m_machineType; }
    CGameButton* getStartButton() const { return m_startButton; }
    cocos2d::CCNode* getInfoBoard() const { return m_infoBoard; }
    cocos2d::CCNode* getDetailsPanel() const { return m_detailsPanel; }
    NewTableView* getJobTable() const { return m_jobTable; }
    cocos2d::CCArray* getJobList() const { return m_jobList; }
    CGameMsgboxLayer* getSpeedUpBox() const { return m_speedUpBox; }
    CGamePVPUnpackChooseButton* getCheckButton() const { return m_checkButton; }
    int getTappedIndex() const { return m_tappedIndex; }

protected:
    void buildStartButton();
    void buildInfoBoard();
    // The visuals of the record's job count: full, working or empty.
    void showStateOfRecord();
    bool jobTableShown(int index);
    void closeSpeedUpBox();
    void setTappedButton(cocos2d::CCObject* button);
    // The VIP place limit of the machine and the tip kind that names it; false without one.
    bool placeLimit(int& limit, VipTip& tipKind) const;
    // The recipe lying in the machine, or null.
    Recipe* heldRecipe();
    void showRecipeInfo(Recipe* recipe, bool slideIn);
    // What a finished craft shows and refreshes: the box with the product, the slot effect, the
    // profession bar, the counters and the list.
    void showCraftResult(EquipCard* product);
    void refreshAfterCraft();
    void stopCrafting();

    cocos2d::CCSize m_screenSize;
    CGamePVPUnpackChooseButton* m_checkButton = nullptr;
    CGameMsgboxLayer* m_speedUpBox = nullptr;
    HomeMachine* m_machine = nullptr;  // retained
    NewTableView* m_jobTable = nullptr;
    cocos2d::CCArray* m_jobList = nullptr;  // retained
    CGameButton* m_startButton = nullptr;
    cocos2d::CCNode* m_infoBoard = nullptr;
    cocos2d::CCNode* m_detailsPanel = nullptr;
    int m_tappedIndex = -1;
    cocos2d::CCPoint m_tapPosition;
    cocos2d::CCNode* m_resultCard = nullptr;
    cocos2d::CCNode* m_resultBanner = nullptr;
    cocos2d::CCNode* m_resultText = nullptr;
    cocos2d::CCObject* m_finishingJob = nullptr;  // retained until its reply
    CGameMsgboxLayer* m_resultBox = nullptr;
    int m_machineType = 0;
    cocos2d::CCNode* m_tutorialArrow = nullptr;
    bool m_emptyHintAllowed = true;
    bool m_firstPlaceEmpty = false;
};
