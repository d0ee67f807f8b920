#pragma once
// The commander picker of the commander choice: a strip of portraits cut from the same big
// pictures. An unselected commander shows a narrow window of its picture (160 wide) around its
// focus, greyed; the selected one shows the whole picture (768) at full brightness. Touching or
// sliding over a portrait selects it; the strip re-arranges itself in a short animation and a
// pulsing border marks the selection once it has ended.
#include <vector>

#include "cocos2d.h"

class CGameCommanderList : public cocos2d::CCNodeRGBA, public cocos2d::CCTargetedTouchDelegate {
public:
    enum Animation { kNone = 0, kOpening = 1, kSelection = 2 };
    static constexpr float kNarrow = 160;
    static constexpr float kWide = 768;
    static constexpr float kGap = 15;
    static constexpr float kStripScale = 0.6f;
    static constexpr float kOpeningTime = 0.3f;
    static constexpr float kSelectionTime = 0.1f;
    static constexpr int kGrey = 120;
    static constexpr int kContainerTag = 0;
    static constexpr int kBorderTag = 1;

    // The centres of the portraits with one of them wide, the row centred on the origin.
    static std::vector<float> layoutFor(int count, int selected);
    // The texture windows of the widening and the narrowing portrait at u (1 at the start of the
    // animation, 0 at its end) for a focus f.
    static cocos2d::CCRect wideningWindow(float focus, float u);
    static cocos2d::CCRect narrowingWindow(float focus, float u);

    // The list keeps copies of the identifiers and focuses.
    static CGameCommanderList* create(int count, const int* commanderIds, const float* focus, int touchPriority);
    bool initWithCommanders(int count, const int* commanderIds, const float* focus, int touchPriority);

    // The commander of the selection, valid once a selection has ended (-1 before).
    int getSelectedId() const;
    int getSelectedIndex() const { return m_selected; }
    // Starts the selection animation of portrait k; a duration of 0 ends it at once.
    void select(int k);
    void selectIndex(int index, float duration);
    // Selects the middle portrait as the opening animation.
    void playIntro();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    int getAnimation() const { return m_animation; }
    cocos2d::CCSprite* getPortrait(int i) const { return m_portraits[size_t(i)]; }
    cocos2d::CCNode* getBorder() const;

private:
    void start(int k, int animation, float duration);
    // The portrait under a point of the container's space, or -1.
    int portraitAt(const cocos2d::CCPoint& point) const;
    void finish();

    int m_animation = kNone;
    float m_remaining = 0;
    float m_duration = 0;
    std::vector<int> m_ids;
    std::vector<float> m_focus;
    std::vector<float> m_startX, m_targetX;
    int m_selected = -1;
    int m_newSelection = -1, m_previousSelection = -1;
    int m_touchPriority = 0;
    std::vector<cocos2d::CCSprite*> m_portraits;  // children of the container
    cocos2d::CCNode* m_container = nullptr;
};
