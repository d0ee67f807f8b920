#pragma once
// The full-screen window with a row of tabs that the notice pages, the head chooser, the task
// window and the events window share: it dims the screen, slides its panel in from the left,
// reports tab choices and closing to its owner, and slides the owner's content node by whole
// screen widths so that page k of a row of pages comes into view.
#include <vector>

#include "cocos2d.h"

class CGameNormalButton;

// Tab indices are 1-based.
class CGameGeneralNoticeFrameLayerDelegate {
public:
    // The content slide to a tab has ended.
    virtual void onTabShown(int index) = 0;
    // A tab has been chosen; called before the frame switches to it.
    virtual void onTabSelected(int index) = 0;
    // The close button started the closing; index is the current tab.
    virtual void onCloseClicked(int index) = 0;
    // The closing slide has ended; the frame removes itself right after.
    virtual void onFrameClosed() = 0;

protected:
    ~CGameGeneralNoticeFrameLayerDelegate() = default;
};

class CGameGeneralNoticeFrameLayer : public cocos2d::CCLayer {
public:
    static constexpr const char* kCloseStep = "kFTUE_Tip_Task_2";

    // Title mode 1: dictionaries with a "title"; 2: the strings themselves. Panel height -1 is the
    // visible height less 120, tab height -1 is 60. Button mode 1: close alone, centred; 2: close
    // and the green action button.
    static CGameGeneralNoticeFrameLayer* createWithTitles(cocos2d::CCArray* titles, int touchPriority,
                                                          float panelHeight, float tabHeight, int buttonMode,
                                                          int titleMode);
    // Tab i (from 1) titled by the localised text of the format filled with i.
    static CGameGeneralNoticeFrameLayer* createWithTitleFormat(int tabCount, const char* titleKeyFormat,
                                                               int touchPriority, float panelHeight,
                                                               float tabHeight, int buttonMode, int titleMode);

    void setContent(cocos2d::CCNode* node, const cocos2d::CCPoint& position);
    void setDelegate(CGameGeneralNoticeFrameLayerDelegate* delegate) { m_delegate = delegate; }
    void setActionCallback(cocos2d::CCObject* target, cocos2d::SEL_MenuHandler selector);
    void setActionButton(int mode, const char* text, int tag);
    void setSlideContent(bool slide) { m_slideContent = slide; }
    cocos2d::CCArray* getTabButtons() const;
    // position is 0-based and below the tab count.
    void showWithTab(int position);
    void showSideLines(float columnWidth);
    void selectTab(CGameNormalButton* tab, bool animated);

    void onTabButton(cocos2d::CCObject* sender);
    void onClose(cocos2d::CCObject* sender);
    void onActionButton(cocos2d::CCObject* sender);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    int getCurrentTab() const { return m_currentTab; }
    bool isIdle() const { return m_idle; }
    cocos2d::CCNode* getContent() const { return m_content; }
    cocos2d::CCLayer* getPanel() const { return m_panel; }
    cocos2d::CCLayerColor* getDimLayer() const { return m_dim; }
    CGameNormalButton* getCloseButton() const { return m_closeButton; }
    CGameNormalButton* getActionButton() const { return m_actionButton; }
    cocos2d::CCSprite* getUnderline() const { return m_underline; }

private:
    bool initWithTitles(cocos2d::CCArray* titles, int tabCount, const char* titleKeyFormat, int touchPriority,
                        float panelHeight, float tabHeight, int buttonMode, int titleMode);
    CGameNormalButton* makeButton(const char* image, const char* text, cocos2d::SEL_MenuHandler handler);
    void highlight(CGameNormalButton* tab);
    void slideStep(float dt);
    void onShown();
    void onClosed();

    cocos2d::CCSize m_visible;
    cocos2d::CCSprite* m_sideLines[2] = {nullptr, nullptr};
    cocos2d::CCNode* m_content = nullptr;
    cocos2d::CCLayer* m_panel = nullptr;
    cocos2d::CCLayerColor* m_dim = nullptr;
    const char* m_selectedTexture = "SocialUI/s_chat_channel_s.png";
    const char* m_normalTexture = "SocialUI/s_chat_channel_n.png";
    int m_tabCount = 0;
    int m_touchPriority = 0;
    int m_currentTab = 0;
    float m_panelHeight = 0;
    float m_tabHeight = 0;
    float m_remaining = 0;
    float m_targetX = 0;
    bool m_idle = true;
    bool m_sideLinesPending = true;
    bool m_slideContent = true;
    cocos2d::CCSprite* m_underline = nullptr;
    CGameNormalButton* m_selectedTab = nullptr;
    cocos2d::CCObject* m_actionTarget = nullptr;
    cocos2d::SEL_MenuHandler m_actionSelector = nullptr;
    CGameGeneralNoticeFrameLayerDelegate* m_delegate = nullptr;  // not retained
    std::vector<CGameNormalButton*> m_tabs;
    CGameNormalButton* m_closeButton = nullptr;
    CGameNormalButton* m_actionButton = nullptr;
};
