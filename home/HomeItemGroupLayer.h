#pragma once
// The group panel of the home screen (kind 0, and kind 10 for the PvP group): where the player
// arranges a group of ten cards. Its rows and their saving grow here; it keeps no group list yet,
// so leaving it has nothing to save.
#include "home/HomeOperateLayer.h"

class HomeItemGroupLayer : public HomeOperateLayer {
public:
    static HomeItemGroupLayer* create(int kind);
    bool init(int kind);

    int getKind() const { return m_kind; }
    // Whether the panel shows a group list that must be saved before the home turns away.
    bool hasGroupList() const { return false; }
    // Saves the group list, then calls back (at once without a list).
    void saveGroup(cocos2d::CCObject* target, cocos2d::SEL_CallFunc done);

    bool canDragItem(cocos2d::extension::CCTableViewCell*, int) override { return false; }
    std::string getTitle() override { return {}; }
    cocos2d::CCNode* acceptDrop(cocos2d::CCNode*, HomeCardDelegate*, int, const cocos2d::CCPoint&,
                                cocos2d::CCPoint*) override {
        return nullptr;
    }
    cocos2d::CCNode* takeMachineItem(cocos2d::CCNode*, HomeCardDelegate*, int, const cocos2d::CCPoint&) override {
        return nullptr;
    }
    void setHeldItem(cocos2d::CCNode* node) override { m_heldCard = node; }
    MaterialLayer* getListLayer() override { return homeListPanel(); }
    bool canSwap() override { return true; }

private:
    int m_kind = 0;
};
