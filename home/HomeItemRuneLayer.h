#pragma once
// The rune panel of the home screen (kind 2): a hero placed here shows and changes its equipment.
// Its slots grow here; until then it takes no card.
#include "home/HomeOperateLayer.h"

class HomeItemRuneLayer : public HomeOperateLayer {
public:
    static HomeItemRuneLayer* create();
    bool init() override;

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
    bool canSwap() override { return false; }
};
