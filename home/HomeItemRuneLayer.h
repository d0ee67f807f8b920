#pragma once
// The rune panel of the home screen (kind 2): a hero card dragged from the list onto the hero
// slot shows its seven equipment slots (the equipment panel) and the property panel; the list
// then offers the equipment and weapons the hero may use. Every list drag of a piece goes to the
// equipment panel; moving the hero back into the list gives the list its hero cards again.
#include "home/HomeOperateLayer.h"

class HomeCard;
class RuneListLayer;

class HomeItemRuneLayer : public HomeOperateLayer {
public:
    static constexpr int kAmbientTag = 1001;

    static HomeItemRuneLayer* create();
    HomeItemRuneLayer();
    ~HomeItemRuneLayer() override;
    bool init() override;
    void onEnter() override;

    bool shouldStartDrag(NewTableView* table, cocos2d::extension::CCTableViewCell* cell,
                         const cocos2d::CCPoint& point) override;
    void dragMoved(NewTableView* table, cocos2d::CCNode* node, const cocos2d::CCPoint& point) override;
    bool dropped(NewTableView* table, cocos2d::CCNode* node, const cocos2d::CCPoint& point) override;
    bool canTouch() override;
    bool onCardMoveEnded(cocos2d::CCNode* node, const cocos2d::CCPoint& point, bool isStart) override;
    // A placed hero whose move ended back on its slot takes up its equipment again.
    void moveReturned() override;
    cocos2d::CCNode* acceptDrop(cocos2d::CCNode* node, HomeCardDelegate* item, int index, const cocos2d::CCPoint& point,
                                cocos2d::CCPoint* outPosition) override;
    cocos2d::CCNode* takeMachineItem(cocos2d::CCNode*, HomeCardDelegate*, int, const cocos2d::CCPoint&) override {
        return nullptr;
    }
    void setHeldItem(cocos2d::CCNode* node) override;
    MaterialLayer* getListLayer() override { return homeListPanel(); }
    bool canSwap() override { return false; }
    bool canTakeOff() override { return true; }
    bool canDragItem(cocos2d::extension::CCTableViewCell*, int) override { return m_heldCard == nullptr; }
    std::string getTitle() override;
    cocos2d::CCNode* getDragLayer(int* zOrder) override;

    bool isTouchOnEquipmentSlot(cocos2d::CCTouch* touch);
    // A touch on an equipment slot stays on the rune screen.
    bool ownsTouchBeside(cocos2d::CCTouch* touch, cocos2d::CCNode*) override { return isTouchOnEquipmentSlot(touch); }
    // Hands the list its items again with the comparison option.
    void refreshItemList(bool comparison);
    void returnHeroToList(cocos2d::CCNode* card);
    void onRuneTutorial(cocos2d::CCObject* sender);

    RuneListLayer* getEquipmentPanel() const { return m_equipmentPanel; }
    HomeCard* getHero() const { return m_hero; }
    const cocos2d::CCPoint& getHeroSlotPoint() const { return m_heroSlotPoint; }
    cocos2d::CCNode* getPropertyPanel();

private:
    void buildPropertyPanel();
    // The hero's usable equipment, then its weapons, shown with the comparisons.
    void showHeroItems();

    RuneListLayer* m_equipmentPanel = nullptr;
    cocos2d::CCPoint m_heroSlotPoint;
    cocos2d::CCArray* m_savedHeroes = nullptr;  // retained
    HomeCard* m_hero = nullptr;
};
