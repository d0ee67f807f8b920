#pragma once
#include <unordered_map>
#include <vector>

#include "cocoa/CCObject.h"
#include "cocoa/CCSet.h"

NS_CC_BEGIN

class CCAction;
class CCNode;

// Runs the actions of every target; the director's scheduler updates it each frame before any
// other update. Targets and actions are retained while they run. Actions may be added or
// removed (also the running one, also all of a target) from inside an action's step; an action
// added during an update first steps on the next one.
class CCActionManager : public CCObject {
public:
    CCActionManager() = default;
    ~CCActionManager() override;

    void addAction(CCAction* pAction, CCNode* pTarget, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(CCObject* pTarget);
    void removeAction(CCAction* pAction);
    void removeActionByTag(unsigned int tag, CCObject* pTarget);
    // The first action of the target with the tag, or null.
    CCAction* getActionByTag(unsigned int tag, CCObject* pTarget);
    unsigned int numberOfRunningActionsInTarget(CCObject* pTarget);

    void pauseTarget(CCObject* pTarget);
    void resumeTarget(CCObject* pTarget);
    CCSet* pauseAllRunningActions();
    void resumeTargets(CCSet* targetsToResume);

    void update(float dt) override;

private:
    struct Element {
        CCObject* target;
        std::vector<CCAction*> actions;  // null slots are actions removed during an update
        bool paused;
        bool dead;
    };
    Element* find(const CCObject* target);
    void removeSlot(Element* element, size_t index);
    void deleteElement(Element* element);
    void sweep();

    std::vector<Element*> m_elements;  // in order of first action
    std::unordered_map<const CCObject*, Element*> m_index;
    std::vector<CCAction*> m_fresh;  // added during the current update: not stepped in it
    bool m_bLocked = false;
};

NS_CC_END
