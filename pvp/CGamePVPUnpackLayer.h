#pragma once
// The PvP card draft. The normal arena is fought with 15 heroes drafted from dealt cards: 25
// after a fresh deal, 20 after the first drafting page, 15 when done. Page 0 holds the five kept
// for sure, face up; pages 1 and 2 hold ten cards each under closed card packs. On each drafting
// page the player opens the packs, ticks five of the ten cards and confirms; the server hears the
// remaining list after each page, and after the second the layer closes into the PvP group
// editor.
#include <vector>

#include "cocos2d.h"
#include "home/MoveDelegate.h"

class CGameNormalButton;
class CGamePVPUnpackChooseButton;
class CGamePVPUnpackList;

class CGamePVPUnpackLayer : public cocos2d::CCLayer, public MoveDelegate {
public:
    enum OpenMode { kPacksClosed = -1, kOpeningAll = 0, kAllOpen = 1 };
    static constexpr int kNextButton = 1, kBackButton = 2, kInfoPopupTag = 77;
    static constexpr int kCardsToKeep = 5;
    static constexpr float kScrollSeconds = 0.3f;

    // The layer with its pages built from the player's PvP card list, or null. The caller adds
    // it to the running scene.
    static CGamePVPUnpackLayer* create(int touchPriority);
    ~CGamePVPUnpackLayer() override;
    // Stored for the arena panel; the layer never calls it.
    void setCallback(cocos2d::SEL_CallFunc callback, cocos2d::CCObject* target);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}

    bool shouldStartMove(cocos2d::CCNode*, const cocos2d::CCPoint&) override { return false; }
    void onCardTapped(cocos2d::CCNode* node) override;

    void onPackOpened(cocos2d::CCObject* pack);
    void onChooseClicked(cocos2d::CCObject* box);
    void onButton(cocos2d::CCObject* button);
    void onSetGroupsReply(cocos2d::CCObject* reply);
    void onPageShown();
    // The closed packs of a row of the current page open (0 top, 1 bottom).
    void openPackRow(int row);

    // Reads for tests.
    int getOpenMode() const { return m_openMode; }
    int getOpened() const { return m_opened; }
    int getCurrentPage() const { return m_currentPage; }
    int getViewedPage() const { return m_viewedPage; }
    int getChosen() const { return m_chosen; }
    cocos2d::CCArray* getCells() const { return m_cells; }
    cocos2d::CCArray* getPacks() const { return m_packs; }
    cocos2d::CCArray* getCheckBoxes() const { return m_checkBoxes; }
    cocos2d::CCArray* getIdentifiers() const { return m_identifiers; }
    cocos2d::CCNode* getPageContainer() const { return m_pageContainer; }
    CGameNormalButton* getNextButton() const { return m_nextButton; }
    CGameNormalButton* getBackButton() const { return m_backButton; }
    cocos2d::CCLabelTTF* getDescription() const { return m_description; }
    // The open item detail popup, or null.
    cocos2d::CCNode* getInfoPopup() { return getChildByTag(kInfoPopupTag); }
    float getPackWidth() const { return m_packSize.width; }
    float getGap() const { return m_gap; }

private:
    bool initWithPriority(int touchPriority);
    void buildPages();
    void scrollToPage(int page);
    void startOpenAll();
    void allOpened();
    // The first slot of the current page and one past its last.
    unsigned pageBegin() const;
    unsigned pageEnd() const;
    unsigned packsOnPage() const;
    // How many the page asks to keep: five, or all its cards when it holds fewer.
    int keepTarget() const;
    void applyChoice();
    void sendChoice();
    void setNextButton(const char* labelKey, bool green, bool enabled);
    void setDescription(const char* key);
    void setUntickedBoxesVisible(bool visible);
    CGamePVPUnpackChooseButton* boxAt(unsigned slot) const;
    CGamePVPUnpackList* packAt(unsigned slot) const;

    cocos2d::CCNode* m_tappedCell = nullptr;  // weak
    CGameNormalButton* m_nextButton = nullptr;
    CGameNormalButton* m_backButton = nullptr;
    cocos2d::CCLabelTTF* m_description = nullptr;
    cocos2d::CCLayer* m_pageContainer = nullptr;
    cocos2d::CCArray* m_cards = nullptr;
    cocos2d::CCArray* m_cells = nullptr;
    cocos2d::CCArray* m_checkBoxes = nullptr;
    cocos2d::CCArray* m_packs = nullptr;
    cocos2d::CCArray* m_identifiers = nullptr;
    std::vector<cocos2d::CCNode*> m_keptCells;
    std::vector<cocos2d::CCNode*> m_droppedCells;
    bool m_firstConfirm = true;
    int m_touchPriority = 0;
    cocos2d::CCSize m_winSize;
    int m_openMode = kPacksClosed;
    int m_opened = 0;
    int m_openAllCount = 0;
    // Packs the open-all sequence started on the top row: the bottom row follows once that many
    // (at most two) have finished, so that the sequence ends whatever was opened by hand.
    int m_openAllTarget = 2;
    int m_currentPage = 1;
    int m_viewedPage = 1;
    int m_chosen = 0;
    float m_pageOffset = 0;
    float m_gap = 0;
    cocos2d::CCSize m_packSize;
    cocos2d::SEL_CallFunc m_callback = nullptr;
    cocos2d::CCObject* m_callbackTarget = nullptr;
};
