#pragma once
// One active journey task in the journey panel's list. Folded it is a bar with the task's short
// name, a "more" tab and the skip (with its gem cost) or finish button; expanded it grows down and
// shows the description and progress, a preview of the hero or material asked for, a button to
// the level asked for, or a hand-in button for materials. The entry's parent is the panel.
#include "cocos2d.h"

class JourneyTask;

class JourneyTaskSprite : public cocos2d::CCNodeRGBA {
public:
    enum Tag {
        kHeaderTag = 0,
        kTopTag = 1,
        kBodyTag = 2,
        kBottomTag = 3,
        kSkipTag = 4,
        kGotoTag = 5,
        kPreviewTag = 6,
        kFinishTag = 7,
        kFoldTag = 8,
        kExtendTag = 9,
        kSeparatorTag = 10,
        kDescriptionTag = 11,
        kSecondGoalTag = 12,
        kThirdGoalTag = 13,
        kProgressTag = 14,
        kCannotSkipTag = 15,
        kHandInTag = 16,
    };
    static constexpr int kButtonPriority = -55;
    // The body's height in expanded rows of (entry height - 20).
    static constexpr int kExpandedRows = 6;

    static JourneyTaskSprite* create(JourneyTask* task);
    ~JourneyTaskSprite() override;

    void refresh();
    void expand(float delay);
    void fold();
    // Folds at once, without animation.
    void collapse();
    bool isExpanded() const { return m_expanded; }
    float getEntryWidth() const { return m_entryWidth; }
    float getEntryHeight() const { return m_entryHeight; }
    JourneyTask* getTask() const { return m_task; }

    void onSkipTapped(cocos2d::CCObject* sender);
    void onFinishTapped(cocos2d::CCObject* sender);
    void onHandInTapped(cocos2d::CCObject* sender);
    void onGotoTapped(cocos2d::CCObject* sender);
    void onSkipConfirmed(cocos2d::CCObject* sender);
    void onHandInFirstConfirmed(cocos2d::CCObject* sender);
    void onHandInSecondConfirmed(cocos2d::CCObject* sender);
    void onHandInThirdConfirmed(cocos2d::CCObject* sender);
    void onSkipResponse(cocos2d::CCObject* reply);
    void onHandInFirstResponse(cocos2d::CCObject* reply);
    void onHandInSecondResponse(cocos2d::CCObject* reply);
    void onHandInThirdResponse(cocos2d::CCObject* reply);

    // The amount being handed in for goal 0, 1 or 2 (0 when none).
    int getHandInAmount(int which) const { return m_amounts[which]; }

private:
    bool initWithTask(JourneyTask* task);
    void buildHeader();
    void buildBody();
    cocos2d::CCNode* addTextLabel(const std::string& text, int tag, float y, const cocos2d::ccColor3B& colour);
    void onExpanded();
    void onFolded();
    // Shows the preview or go-to button of the goal, for tasks other than the final one.
    void showGoal();
    void removeGoal();
    bool goalIncomplete() const;
    // The material, count and progress of goal which (0 for the plain tasks).
    bool goal(int which, int& material, int& count, int& progress) const;
    void setGoalProgress(int which, int value, int force);
    void confirmHandIn(int which);
    void onHandInResponse(int which, cocos2d::CCObject* reply);

    JourneyTask* m_task = nullptr;
    float m_entryWidth = 0;
    float m_entryHeight = 0;
    bool m_expanded = false;
    int m_amounts[3] = {0, 0, 0};
};
