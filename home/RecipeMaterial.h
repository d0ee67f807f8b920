#pragma once
// A crafting material (item type 4), read from Material by its material id; recipes consume it.
#include "home/model/HomeCardDelegate.h"

class RecipeMaterial : public HomeCardDelegate {
public:
    RecipeMaterial(int materialId, int count);

    std::string getIconPath(bool big) const override;
    std::string getName() const override;
    std::string getDetail() const override;
    // The recipe type of the first recipe that uses the material; 0 when none does.
    int getRecipeType() const { return m_recipeType; }

private:
    int m_recipeType = 0;
};
