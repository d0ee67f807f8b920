#pragma once
// The commander picker of the commander choice: portraits side by side, the selected one wide
// (768) and the others as narrow strips (160) cut around each portrait's crop centre, 15 apart.
// A tap on a strip selects it.
#include <vector>

#include "cocos2d.h"

class CGameCommanderList : public cocos2d::CCLayer {
public:
    static CGameCommanderList* create(int count, const int* commanderIds, const float* cropCentres,
                                      int touchPriority);
    bool initWithCommanders(int count, const int* commanderIds, const float* cropCentres, int touchPriority);

    // Negative while nothing is selected.
    int getSelectedId() const;
    int getSelectedIndex() const { return m_selected; }
    void selectIndex(int index, float duration);
    // Selects the middle portrait, animated over 0.3 s.
    void playIntro();

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    // The portrait strips' left edges for a selection, relative to the list's centre.
    void layout(float duration);

    std::vector<int> m_ids;
    std::vector<float> m_crops;
    std::vector<cocos2d::CCNode*> m_strips;  // children
    int m_selected = -1;
    int m_touchPriority = 0;
};
