/*
 * Keeps one Element per target, in a list that sets the stepping order and in a hash map for
 * lookup, and drives the actions from update. While update runs, m_bLocked is set and a removal
 * only nulls its slot or marks the element dead, so the loop indexes stay valid; sweep then
 * compacts the slots and deletes the emptied elements. Outside an update a removal erases at once
 * and may delete the element, so an Element pointer must be looked up again after removeSlot.
 */
#include "actions/CCActionManager.h"

#include <algorithm>

#include "actions/CCAction.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

CCActionManager::~CCActionManager() {
    // Unlocked, so that the removals below erase and delete at once instead of leaving null slots.
    m_bLocked = false;
    removeAllActions();
    sweep();
}

// May return an element marked dead: it stays indexed until the next sweep.
CCActionManager::Element* CCActionManager::find(const CCObject* target) {
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : it->second;
}

// The paused argument counts only for a new or revived element; a target with live actions keeps
// its current state.
void CCActionManager::addAction(CCAction* pAction, CCNode* pTarget, bool paused) {
    if (!pAction || !pTarget) return;
    Element* element = find(pTarget);
    if (!element) {
        element = new Element{pTarget, {}, paused, false};
        pTarget->retain();
        m_elements.push_back(element);
        m_index[pTarget] = element;
    } else if (element->dead) {
        // An element emptied earlier in the same update is still listed; reviving it saves it from
        // the sweep and keeps its place in the order.
        element->dead = false;
        element->paused = paused;
    }
    if (std::find(element->actions.begin(), element->actions.end(), pAction) != element->actions.end()) {
        CCLogLevel(LogLevel::Warning, "CCActionManager: action already running");
        return;
    }
    pAction->retain();
    element->actions.push_back(pAction);
    if (m_bLocked) m_fresh.push_back(pAction);
    pAction->startWithTarget(pTarget);
}

void CCActionManager::removeSlot(Element* element, size_t index) {
    CCAction* action = element->actions[index];
    // If B of the slots A, B, C is removed during A's step, the list becomes A, null, C and update
    // still finds C at index 2.
    if (m_bLocked) {
        element->actions[index] = nullptr;
    } else {
        element->actions.erase(element->actions.begin() + long(index));
    }
    action->release();
    // Also true for an empty list, so one test serves the locked and the unlocked case.
    if (std::all_of(element->actions.begin(), element->actions.end(), [](CCAction* a) { return !a; })) {
        element->dead = true;
        if (!m_bLocked) sweep();
    }
}

void CCActionManager::removeAllActions() {
    // Gathered first, because a removal outside an update can sweep and so change m_elements.
    std::vector<CCObject*> targets;
    for (Element* e : m_elements)
        if (!e->dead) targets.push_back(e->target);
    for (CCObject* t : targets) removeAllActionsFromTarget(t);
}

void CCActionManager::removeAllActionsFromTarget(CCObject* pTarget) {
    Element* element = find(pTarget);
    if (!element || element->dead) return;
    // Deleting the element releases the target, perhaps for the last time, while the loop still
    // needs the pointer for find.
    pTarget->retain();
    for (size_t i = element->actions.size(); i-- > 0;) {
        // As in the engine, removed actions are not stopped: stop() runs only when one ends.
        if (!element->actions[i]) continue;
        removeSlot(element, i);
        element = find(pTarget);
        if (!element) break;
    }
    pTarget->release();
}

void CCActionManager::removeAction(CCAction* pAction) {
    if (!pAction) return;
    Element* element = find(pAction->getOriginalTarget());
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] == pAction) {
            removeSlot(element, i);
            return;
        }
    }
}

// Removes the first match only; other actions with the same tag go on.
void CCActionManager::removeActionByTag(unsigned int tag, CCObject* pTarget) {
    Element* element = find(pTarget);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        CCAction* a = element->actions[i];
        if (a && a->getTag() == int(tag)) {
            removeSlot(element, i);
            return;
        }
    }
}

CCAction* CCActionManager::getActionByTag(unsigned int tag, CCObject* pTarget) {
    Element* element = find(pTarget);
    if (!element) return nullptr;
    for (CCAction* a : element->actions)
        if (a && a->getTag() == int(tag)) return a;
    return nullptr;
}

unsigned int CCActionManager::numberOfRunningActionsInTarget(CCObject* pTarget) {
    Element* element = find(pTarget);
    if (!element) return 0;
    return unsigned(
        std::count_if(element->actions.begin(), element->actions.end(), [](CCAction* a) { return a; }));
}

void CCActionManager::pauseTarget(CCObject* pTarget) {
    if (Element* e = find(pTarget)) e->paused = true;
}

void CCActionManager::resumeTarget(CCObject* pTarget) {
    if (Element* e = find(pTarget)) e->paused = false;
}

// The set holds only the targets paused by this call, so passing it to resumeTargets leaves those
// paused earlier as they were.
CCSet* CCActionManager::pauseAllRunningActions() {
    CCSet* set = CCSet::create();
    for (Element* e : m_elements) {
        if (e->dead || e->paused) continue;
        e->paused = true;
        set->addObject(e->target);
    }
    return set;
}

void CCActionManager::resumeTargets(CCSet* targetsToResume) {
    if (!targetsToResume) return;
    for (CCObject* obj : *targetsToResume) resumeTarget(obj);
}

void CCActionManager::deleteElement(Element* element) {
    // Erased before the release, which may destroy the target that serves as the key.
    m_index.erase(element->target);
    element->target->release();
    delete element;
}

void CCActionManager::sweep() {
    std::vector<Element*> dead;
    for (Element* e : m_elements) {
        e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
        if (e->dead || e->actions.empty()) dead.push_back(e);
    }
    if (dead.empty()) return;
    m_elements.erase(std::remove_if(m_elements.begin(), m_elements.end(),
                                    [](Element* e) { return e->dead || e->actions.empty(); }),
                     m_elements.end());
    for (Element* e : dead) deleteElement(e);
}

void CCActionManager::update(float dt) {
    m_bLocked = true;
    // Fixed before the loop: elements appended by a step wait for the next update.
    size_t elementCount = m_elements.size();
    for (size_t e = 0; e < elementCount; ++e) {
        Element* element = m_elements[e];
        if (element->paused || element->dead) continue;
        for (size_t i = 0; i < element->actions.size(); ++i) {
            CCAction* action = element->actions[i];
            if (!action) continue;
            if (!m_fresh.empty() && std::find(m_fresh.begin(), m_fresh.end(), action) != m_fresh.end())
                continue;
            // Keeps the action alive through step, isDone and stop, even if one of them removes
            // it.
            action->retain();
            action->step(dt);
            // The step may have removed the action (or all of the target's) already.
            if (i < element->actions.size() && element->actions[i] == action && action->isDone()) {
                action->stop();
                // Checked again because stop may itself have removed the action.
                if (i < element->actions.size() && element->actions[i] == action) removeSlot(element, i);
            }
            action->release();
            if (element->paused || element->dead) break;
        }
    }
    m_fresh.clear();
    m_bLocked = false;
    sweep();
}

NS_CC_END
