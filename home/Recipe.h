#pragma once
// One row of the static table Recipe: what a recipe machine produces (always an equipment
// piece) against coins, materials and time, for profession experience.
#include <vector>

#include "home/model/HomeCardDelegate.h"

// What one ingredient slot needs and what the collection holds of it.
struct MaterialRequirement {
    int materialId = 0;
    int materialType = 0;
    std::string name = "no name";
    std::string iconPath;
    int needed = 0;
    int held = 0;
    int rarity = 0;
};

class Recipe : public ProgressDelegate {
public:
    // The 17 values in the column order of the query by id.
    Recipe(int cardId, const std::vector<int>& row);
    Recipe(int cardId, int recipeId);

    // The profession experience of one production, with the potion in effect.
    int getExp() const;
    // An ingredient as an item of the collection, owned by the caller; null for types
    // outside 1 to 4.
    HomeCardDelegate* getIngredientItem(int materialType, int materialId) const;
    // Equipment ingredients (types 1 to 3) are held as the equipment entry of that card id.
    void getMaterialRequirement(MaterialRequirement& out, int slot) const;
    // Ingredient slot 1, 2 or 3 as it stands in the row; zeros for another slot.
    void getIngredient(int slot, int& type, int& id, int& count) const;

    int getRecipeId() const { return m_recipeId; }
    int getRecipeType() const { return m_recipeType; }
    int getRecipeTypeId() const { return m_recipeTypeId; }
    // The equipment type the recipe produces.
    int getTypeId() const { return m_typeId; }
    int getUnlockExp() const { return m_unlockExp; }
    int getPart() const { return m_part; }

    std::string getIconPath(bool big) const override;
    std::string getName() const override;
    std::string getDetail() const override;

    void startTimer() override;
    void updateTimer() override;
    int getCoinCost() const override { return m_coinCost; }
    void setCoinCost(int coins) override { m_coinCost = coins; }
    // A recipe keeps no total time of its own: the remaining time it was last given.
    float getTimeCost() const override { return m_timeGiven; }
    int getDustCost() const override { return m_dustCost; }
    void setDustCost(int dust) override { m_dustCost = dust; }
    int getStartTime() const override { return m_startTime; }
    float getRemainingTime() const override;
    void setRemainingTime(float seconds) override;
    std::string getStripIcon() const override { return "ItemUI/Equip/a_item_eq_001_small"; }
    bool getStateFlag() const override { return m_finished; }
    void setStateFlag(bool finished) override { m_finished = finished; }

private:
    struct Ingredient {
        int type = 0, id = 0, count = 0;
    };
    void fill(const std::vector<int>& row);

    int m_recipeId = 0;
    int m_exp = 0;
    int m_recipeType = 0;
    int m_recipeTypeId = 0;
    int m_unlockExp = 0;
    Ingredient m_ingredients[3];
    int m_typeId = 0;
    int m_coinCost = 0;
    int m_dustCost = 0;
    float m_remaining = 1.0f;
    float m_timeGiven = 1.0f;
    bool m_finished = false;
    int m_startTime = 0;
    int m_part = 0;
};
