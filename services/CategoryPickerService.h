#pragma once
// The sort picker above the lists of cards and items, and the sort it names.
#include "cocos2d_base.h"
#include "services/CGameIntCallback.h"

// The picker's option sets.
enum class CategoryOptions : int { ItemBags = 1, HeroCards = 2, Equipment = 3 };

// The categories a list is sorted by; 6 to 11 put the equipment of parts 1 to 6 first.
enum class SortCategory : int {
    None = 0,
    Newest = 1,
    Rarity = 2,
    Gem = 3,
    Equip = 4,
    Material = 5,
    EquipHead = 6,
    EquipRing = 11,
    Weapon = 12,
};

class CategoryPickerService {
public:
    virtual ~CategoryPickerService() = default;
    // The picker of an option set (null without one), calling the target with the chosen
    // category's number; its option set changed; a list sorted by a category.
    virtual cocos2d::CCNode* createCategoryTab(CategoryOptions options, int touchPriority, cocos2d::CCObject* target,
                                               SEL_IntHandler selector) = 0;
    virtual void setCategoryTabType(cocos2d::CCNode* picker, CategoryOptions options) = 0;
    virtual void sortByCategory(cocos2d::CCArray* items, SortCategory category) = 0;
};
