#pragma once
// The category picker: no picker is made; sorts are recorded with their category.
#include <string>

#include "services/CategoryPickerService.h"
#include "support/recording/CallLog.h"

namespace recording {

class CategoryPicker : public CategoryPickerService, public Recorder {
public:
    using Recorder::Recorder;
    cocos2d::CCNode* createCategoryTab(CategoryOptions, int, cocos2d::CCObject*, SEL_IntHandler) override {
        return nullptr;
    }
    void setCategoryTabType(cocos2d::CCNode*, CategoryOptions) override {}
    void sortByCategory(cocos2d::CCArray*, SortCategory category) override {
        note("sortByCategory", std::to_string(int(category)));
    }
};

}  // namespace recording
