#pragma once
// The status bar shared by every scene.
#include "cocos2d.h"

class CGamePlayerInfoLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(CGamePlayerInfoLayer);

    // Moves the bar's items out of sight without animation.
    void hideItemsImmediately() { m_itemsHidden = true; }
    // Removes the open help notice, if any.
    void removeInfoFrame();
    bool itemsHidden() const { return m_itemsHidden; }

private:
    bool m_itemsHidden = false;
    cocos2d::CCNode* m_infoFrame = nullptr;
};
