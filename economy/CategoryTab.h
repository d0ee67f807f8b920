#pragma once
// The drop-down picker above every list of cards and items that can be re-ordered: a label
// button with the current choice and a row of options sliding out of it. Choosing an option
// hands its category id to the owner, which orders its list with sortCardsByCategory.
#include <vector>

#include "cocos2d.h"
#include "services/CGameIntCallback.h"

class CGameNormalButton;
class ColorBGLayer;
class HomeCardDelegate;

// Category ids, shared by the picker, the sort and every owner.
enum CardCategory {
    kCategoryNewest = 1,
    kCategoryRarity = 2,
    kCategoryGem = 3,
    kCategoryEquip = 4,
    kCategoryMaterial = 5,
    kCategoryEquipHead = 6,  // 6 to 11: equipment for parts 1 to 6 first
    kCategoryEquipRing = 11,
    kCategoryWeapon = 12,
};

class CategoryTab : public cocos2d::CCLayer {
public:
    // Option sets: 1 item bags, 2 hero cards, 3 equipment; any other has none.
    static const std::vector<int>& optionsOf(int type);
    static const char* textKeyOf(int category);

    static CategoryTab* create(int type, int touchPriority);
    bool init(int type);
    void setCategoryType(int type);
    void setSelectCallback(cocos2d::CCObject* target, SEL_IntHandler selector);
    void setOpen(bool open);

    bool isOpen() const { return m_open; }
    int getSelectedId() const { return m_selectedId; }
    int getCategoryType() const { return m_type; }
    CGameNormalButton* getLabelButton() const { return m_label; }
    cocos2d::CCArray* getOptions() const { return m_options; }
    ColorBGLayer* getStrip() const { return m_strip; }
    ~CategoryTab() override;

    void onLabelTapped(cocos2d::CCObject* sender);
    void onOptionTapped(cocos2d::CCObject* sender);
    void onSlideFinished();

private:
    int m_touchPriority = 0;
    int m_type = 0;
    bool m_open = false;
    int m_selectedId = kCategoryRarity;
    CGameNormalButton* m_label = nullptr;
    ColorBGLayer* m_strip = nullptr;
    cocos2d::CCArray* m_options = nullptr;
    cocos2d::CCObject* m_target = nullptr;  // not retained
    SEL_IntHandler m_selector = nullptr;
};

// True when a may stay before b under the category.
bool compareCardsByCategory(HomeCardDelegate* a, HomeCardDelegate* b, int category);
// Re-orders the items in place by the passes the lists have always made: each visited pair is
// exchanged unless the compare keeps it, so pairs that compare false both ways swap too.
void sortCardsByCategory(cocos2d::CCArray* items, int category);
