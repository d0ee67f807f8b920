#pragma once
// The crafting machines of the three professions (5 gem, 6 rune, 7 potion recipes): one machine
// each, differing in art; the crafting itself is the machine base's. Their art, hints and
// production grow here.
#include "home/MachineBase.h"

class MachineRecipe : public MachineBase {
public:
    void showFullHint() override {}
    void hideFullHint(const cocos2d::CCPoint* point) override;
    cocos2d::CCPoint getDropPoint() override;
    void showEmptyState() override {}
    void showWorkingState() override {}
    void showFullState() override {}
    std::string getTitle() override { return {}; }

protected:
    template <typename T>
    static T* build(HomeMachine* record, int machineType) {
        auto* machine = new T();
        if (!machine->initWithMachine(record, machineType)) {
            delete machine;
            return nullptr;
        }
        machine->autorelease();
        return machine;
    }
};

class MachineRecipeGem : public MachineRecipe {
public:
    static MachineRecipeGem* create(HomeMachine* record, int machineType) { return build<MachineRecipeGem>(record, machineType); }
};

class MachineRecipeRune : public MachineRecipe {
public:
    static MachineRecipeRune* create(HomeMachine* record, int machineType) { return build<MachineRecipeRune>(record, machineType); }
};

class MachineRecipePotion : public MachineRecipe {
public:
    static MachineRecipePotion* create(HomeMachine* record, int machineType) {
        return build<MachineRecipePotion>(record, machineType);
    }
};
