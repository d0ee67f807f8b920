#pragma once
// The home area: it owns the current operate panel with its border art, turns to the
// neighbouring panel when the player swipes (the panels are faces of a 36-sided drum seen through
// a cylinder camera), and forwards the list panel's questions to the current panel.
#include <string>

#include "cocos2d.h"
#include "home/HomeItemLayerDelegate.h"

class CylinderCamera;
class HomeScene;

class HomeLayer : public cocos2d::CCNode, public HomeItemLayerDelegate, public cocos2d::CCStandardTouchDelegate {
public:
    static constexpr int kPanelTag = 1;
    static constexpr int kTouchPriority = 100;
    static constexpr float kSwipeTop = 300;
    static constexpr float kSwipeStart = 100;
    static constexpr float kStepAngle = 10;
    static constexpr int kSides = 36;
    static constexpr float kFaceWidth = 1324;
    static constexpr float kTurnTime = 0.6f;

    static HomeLayer* create(int kind, HomeScene* homeScene);
    ~HomeLayer() override;
    bool init(int kind, HomeScene* homeScene);

    // The panel of a kind, added with its borders; null for a kind without one.
    cocos2d::CCNode* createOperateLayer(int kind);
    cocos2d::CCNode* getOperateLayer();
    HomeItemLayerDelegate* getOperateDelegate();

    bool canDragItem(cocos2d::extension::CCTableViewCell* cell, int index) override;
    void useItem(cocos2d::extension::CCTableViewCell* cell, int index) override;
    bool canTouch() override;
    std::string getTitle() override;
    void onPanelShown() override;

    void onEnter() override;
    void onExit() override;
    void ccTouchesBegan(cocos2d::CCSet* touches, cocos2d::CCEvent* event) override;
    void ccTouchesMoved(cocos2d::CCSet* touches, cocos2d::CCEvent* event) override;
    void ccTouchesEnded(cocos2d::CCSet* touches, cocos2d::CCEvent* event) override;
    void ccTouchesCancelled(cocos2d::CCSet* touches, cocos2d::CCEvent* event) override;

    // Moves kind to the neighbour when the player may go there.
    bool canSwitchToPrevious();
    bool canSwitchToNext();
    void onSwitchFinished();
    void onGroupSaved();

    // The angle of a drag of dx points across the home width, clamped to the maximum.
    static float dragAngle(float maximum, float dx, float homeWidth);
    static float maximumDragAngle(float homeWidth);

    int getKind() const { return m_kind; }
    bool isDragging() const { return m_dragging; }
    bool isSwitching() const { return m_switching; }
    // A swipe is turning the panels.
    bool isTurning() const { return m_dragging || m_switching; }
    float getMaximumDragAngle() const { return m_maxDragAngle; }
    float getHomeWidth() const { return m_homeWidth; }
    CylinderCamera* getStaticCamera() const { return m_staticCamera; }
    cocos2d::CCNode* getIncomingPanel() const { return m_previousPanel ? m_previousPanel : m_nextPanel; }

private:
    void addBorders(cocos2d::CCNode* panel, int kind);
    void endDrag();
    void startNextRotation(float fromAngle);
    float currentDragAngle() const;

    float m_maxDragAngle = 0;
    float m_stepAngle = kStepAngle;
    float m_homeWidth = 0;
    bool m_dragging = false;
    float m_startX = -1;
    int m_trackedTouch = -1;
    float m_currentX = -1;
    bool m_switching = false;
    int m_kind = 0;
    cocos2d::CCNode* m_currentPanel = nullptr;
    cocos2d::CCNode* m_previousPanel = nullptr;
    cocos2d::CCNode* m_nextPanel = nullptr;
    CylinderCamera* m_staticCamera = nullptr;  // retained
    cocos2d::CCAction* m_incomingRotation = nullptr;
    float m_pendingAngle = 0;
    float m_pendingStep = 0;
    HomeScene* m_homeScreen = nullptr;
    bool m_registered = false;
};
