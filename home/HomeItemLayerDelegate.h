#pragma once
// How the home list panel and the home area reach the operate panel on show.
#include <string>

#include "cocos-ext.h"

class HomeItemLayerDelegate {
public:
    // May the list item of this cell be put on the panel.
    virtual bool canDragItem(cocos2d::extension::CCTableViewCell* cell, int index) = 0;
    // Puts the list item on the panel without a drag.
    virtual void useItem(cocos2d::extension::CCTableViewCell* cell, int index) = 0;
    // The panel is idle.
    virtual bool canTouch() = 0;
    // The caption of the use button in the list panel's popup; empty means no button.
    virtual std::string getTitle() = 0;
    // The home area switched to this panel.
    virtual void onPanelShown() {}

protected:
    ~HomeItemLayerDelegate() = default;
};

// One item detail popup at a time on the home screens: true while none is open.
extern bool homePopupFree;
