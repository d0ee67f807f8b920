#pragma once
// The group panel of the home screen (kind 0, and kind 10 for the PvP group): the background and
// row stripes, and the rows of the group (GroupListLayer) that list cards are dragged into. The
// home group is the collection's first group; the PvP group is built from the PvP card pool for
// this screen alone.
#include "home/HomeOperateLayer.h"

class Group;
class GroupListLayer;

class HomeItemGroupLayer : public HomeOperateLayer {
public:
    static HomeItemGroupLayer* create(int kind);
    bool init(int kind);

    int getKind() const { return m_kind; }
    GroupListLayer* getGroupList() const { return m_groupList; }
    // Whether the panel shows a group list that must be saved before the home turns away.
    bool hasGroupList() const { return m_groupList != nullptr; }
    // Saves the group list, then calls back (at once without a list).
    void saveGroup(cocos2d::CCObject* target, cocos2d::SEL_CallFunc done);

    // A list card dragged over the panel and let go there goes to the group's rows.
    void dragMoved(NewTableView* table, cocos2d::CCNode* node, const cocos2d::CCPoint& point) override;
    bool dropped(NewTableView* table, cocos2d::CCNode* node, const cocos2d::CCPoint& point) override;
    bool canTouch() override;
    bool canDragItem(cocos2d::extension::CCTableViewCell*, int) override { return true; }
    std::string getTitle() override { return {}; }
    cocos2d::CCNode* acceptDrop(cocos2d::CCNode*, HomeCardDelegate*, int, const cocos2d::CCPoint&,
                                cocos2d::CCPoint*) override {
        return nullptr;
    }
    cocos2d::CCNode* takeMachineItem(cocos2d::CCNode*, HomeCardDelegate*, int, const cocos2d::CCPoint&) override {
        return nullptr;
    }
    void setHeldItem(cocos2d::CCNode*) override {}
    MaterialLayer* getListLayer() override { return homeListPanel(); }
    bool canSwap() override { return true; }
    bool canTakeOff() override { return false; }
    cocos2d::CCNode* getDragLayer(int* zOrder) override;

private:
    int m_kind = 0;
    GroupListLayer* m_groupList = nullptr;  // a child
};
