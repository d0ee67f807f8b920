#pragma once
// The crafting machines of the three professions (5 gem, 6 rune, 7 potion recipes): one machine
// each, differing in art, animations and a few tutorial details; the crafting itself is the
// machine base's. A recipe dragged from the list stays in the list: the machine holds a copy of
// its card until the production is done.
#include "home/MachineBase.h"

class MachineRecipe : public MachineBase {
public:
    static constexpr int kFullHintTag = 707;
    static constexpr int kAmbientTag = 1001;
    static constexpr int kSlotFrameTag = 100;

    // The recipe type a machine type lists: 5 gem recipes (1), 6 rune (3), 7 potion (2).
    static int recipeTypeOf(int machineType);

    void onEnter() override;
    cocos2d::CCNode* acceptDrop(cocos2d::CCNode* node, HomeCardDelegate* item, int index,
                                const cocos2d::CCPoint& point, cocos2d::CCPoint* outPosition) override;
    // A recipe lying in the machine stays until it is crafted: a second one flies back.
    cocos2d::CCNode* takeMachineItem(cocos2d::CCNode*, HomeCardDelegate*, int, const cocos2d::CCPoint&) override {
        return nullptr;
    }
    void onDropFinished(cocos2d::CCNode* node) override;
    void afterProduction() override;
    void afterFinish() override;
    void showFullHint() override;
    void hideFullHint(const cocos2d::CCPoint* point) override;
    void showEmptyState() override {}
    void showWorkingState() override {}
    void showFullState() override {}
    std::string getTitle() override;
    void refreshList() override;

    void onInfoStepDone(cocos2d::CCObject* sender);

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
    // Where a dropped recipe card lands: the node it joins and the card's world position.
    virtual cocos2d::CCNode* dropTarget(cocos2d::CCNode* card, cocos2d::CCPoint* outPosition) = 0;
    // The machine's full hint lies in the node it returns, at its z.
    virtual cocos2d::CCNode* hintParent(int* z, cocos2d::CCPoint* at);
    virtual bool dragStepMayStart() { return true; }
    void addAmbient(const char* plist);
};

class MachineRecipeGem : public MachineRecipe {
public:
    static MachineRecipeGem* create(HomeMachine* record, int machineType) { return build<MachineRecipeGem>(record, machineType); }
    bool initWithMachine(HomeMachine* record, int machineType) override;
    cocos2d::CCPoint getDropPoint() override;
    void showEmptyState() override;
    void showWorkingState() override;
    void showFullState() override;

    cocos2d::CCSprite* getMachineSprite() const { return m_machineSprite; }
    cocos2d::CCParticleSystem* getFirstFire() const { return m_fire1; }
    cocos2d::CCParticleSystem* getSecondFire() const { return m_fire2; }

protected:
    cocos2d::CCNode* dropTarget(cocos2d::CCNode* card, cocos2d::CCPoint* outPosition) override;
    cocos2d::CCNode* hintParent(int* z, cocos2d::CCPoint* at) override;
    bool dragStepMayStart() override;

private:
    // Each fire is made on first use, below the machine's centre.
    cocos2d::CCParticleSystem* fire(cocos2d::CCParticleSystem*& slot, const char* plist, float depth);

    cocos2d::CCSprite* m_machineSprite = nullptr;
    cocos2d::CCParticleSystem* m_fire1 = nullptr;
    cocos2d::CCParticleSystem* m_fire2 = nullptr;
};

class MachineRecipeRune : public MachineRecipe {
public:
    static MachineRecipeRune* create(HomeMachine* record, int machineType) { return build<MachineRecipeRune>(record, machineType); }
    bool initWithMachine(HomeMachine* record, int machineType) override;
    void onEnter() override;
    cocos2d::CCPoint getDropPoint() override;
    void afterProduction() override;
    void afterFinish() override;

    // Circles 4, 2 and 3 turn forever; circle 1 stays. A new spin replaces a running one.
    void spinCircles();
    void stopCircles();
    // The border under the circles, in its normal or its full form.
    void setBorder(bool full);
    cocos2d::CCSprite* getCircle(int n) const { return n >= 1 && n <= 4 ? m_circles[n - 1] : nullptr; }
    cocos2d::CCSprite* getBorder() const { return m_border; }

protected:
    cocos2d::CCNode* dropTarget(cocos2d::CCNode* card, cocos2d::CCPoint* outPosition) override;

private:
    cocos2d::CCSprite* m_circles[4] = {};
    cocos2d::CCSprite* m_border = nullptr;
};

class MachineRecipePotion : public MachineRecipe {
public:
    static MachineRecipePotion* create(HomeMachine* record, int machineType) {
        return build<MachineRecipePotion>(record, machineType);
    }
    bool initWithMachine(HomeMachine* record, int machineType) override;
    void onEnter() override;
    cocos2d::CCPoint getDropPoint() override;

protected:
    cocos2d::CCNode* dropTarget(cocos2d::CCNode* card, cocos2d::CCPoint* outPosition) override;
    cocos2d::CCNode* hintParent(int* z, cocos2d::CCPoint* at) override;

private:
    cocos2d::CCSprite* m_doorBackground = nullptr;
    cocos2d::CCSprite* m_leftDoor = nullptr;
    cocos2d::CCSprite* m_rightDoor = nullptr;
    cocos2d::CCSprite* m_slotFrame = nullptr;
};
