/*
 * Keeps the registered touch delegates in two sorted lists, targeted and standard, and walks each
 * batch of touches through them. Each delegate is wrapped in a reference-counted handler holding
 * its priority, its registration order and, when targeted, the touches it has claimed. While
 * touches() runs, m_bLocked is set and the lists keep their contents and order: changes go to
 * m_pending and removed handlers are only flagged. When the outermost dispatch ends,
 * applyPending() replays the queue in the order the calls were made.
 */
#include "touch_dispatcher/CCTouchDispatcher.h"

#include <algorithm>

#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchTaken.h"

NS_CC_BEGIN

namespace {
TouchTakenCallback g_touchTaken;
}  // namespace

void setTouchTakenCallback(TouchTakenCallback callback) { g_touchTaken = std::move(callback); }
// The reference is to the live callback, so a caller that means to restore it must copy it before
// setting another.
const TouchTakenCallback& getTouchTakenCallback() { return g_touchTaken; }

// --- Handlers ---

CCTouchHandler::~CCTouchHandler() {
    // Balances the retain in initWithDelegate. The cast reads the delegate itself, so even one
    // that is not a CCObject must still exist when its handler is destroyed.
    if (CCObject* obj = dynamic_cast<CCObject*>(m_pDelegate)) obj->release();
}

bool CCTouchHandler::initWithDelegate(CCTouchDelegate* pDelegate, int nPriority) {
    m_pDelegate = pDelegate;
    // The engine keeps a registered delegate alive until it is removed.
    if (CCObject* obj = dynamic_cast<CCObject*>(pDelegate)) obj->retain();
    m_nPriority = nPriority;
    return true;
}

CCStandardTouchHandler* CCStandardTouchHandler::handlerWithDelegate(CCTouchDelegate* pDelegate,
                                                                    int nPriority) {
    auto* h = new CCStandardTouchHandler();
    h->initWithDelegate(pDelegate, nPriority);
    h->autorelease();
    return h;
}

CCTargetedTouchHandler* CCTargetedTouchHandler::handlerWithDelegate(CCTouchDelegate* pDelegate, int nPriority,
                                                                    bool bSwallow) {
    auto* h = new CCTargetedTouchHandler();
    h->initWithDelegate(pDelegate, nPriority);
    h->m_bSwallowsTouches = bSwallow;
    h->autorelease();
    return h;
}

// --- Dispatcher ---

CCTouchDispatcher::~CCTouchDispatcher() {
    // Of the queued changes only an Add carries a handler, and the queue owns one reference to it.
    for (auto& change : m_pending)
        if (change.handler) change.handler->release();
    m_pending.clear();
    forceRemoveAllDelegates();
}

bool CCTouchDispatcher::init() {
    m_bDispatchEvents = true;
    return true;
}

// Skips handlers flagged as removed, so a delegate removed during a dispatch counts as absent
// although its handler is still in the list. The caller gets no reference of its own.
CCTouchHandler* CCTouchDispatcher::findHandler(CCTouchDelegate* pDelegate) {
    for (auto* list : {&m_targetedHandlers, &m_standardHandlers})
        for (CCTouchHandler* h : *list)
            if (h->m_pDelegate == pDelegate && !h->m_bRemoved) return h;
    return nullptr;
}

bool CCTouchDispatcher::willBeRegistered(CCTouchDelegate* pDelegate) {
    // The state once the queued changes are applied.
    bool registered = false;
    // Flagged handlers count here, unlike in findHandler, because their queued Remove is replayed
    // below. A registered delegate that is removed and added again in one dispatch goes true, then
    // false, so the add is queued; a second add finds true and is ignored.
    for (auto* list : {&m_targetedHandlers, &m_standardHandlers})
        for (CCTouchHandler* h : *list)
            if (h->m_pDelegate == pDelegate) registered = true;
    for (const PendingChange& c : m_pending) {
        // Tested before the delegate is compared, since a RemoveAll entry has a null delegate and
        // concerns everyone.
        if (c.kind == PendingChange::RemoveAll) registered = false;
        if (c.delegate != pDelegate) continue;
        if (c.kind == PendingChange::Add) registered = true;
        if (c.kind == PendingChange::Remove) registered = false;
    }
    return registered;
}

// Sorts by rising priority number, then by falling registration order. Handlers with (priority,
// order) of (0, 1), (0, 2) and (-1, 3) end up as (-1, 3), (0, 2), (0, 1).
void CCTouchDispatcher::rearrangeHandlers(std::vector<CCTouchHandler*>& handlers) {
    std::stable_sort(handlers.begin(), handlers.end(), [](const CCTouchHandler* a, const CCTouchHandler* b) {
        if (a->m_nPriority != b->m_nPriority) return a->m_nPriority < b->m_nPriority;
        return a->m_uOrder > b->m_uOrder;
    });
}

// The list takes its own reference, because the factories return autoreleased handlers. The order
// number has to be given before sorting, which uses it to break ties.
void CCTouchDispatcher::addHandler(CCTouchHandler* handler, bool targeted) {
    if (findHandler(handler->m_pDelegate)) return;
    handler->retain();
    handler->m_uOrder = ++m_uNextOrder;
    auto& list = targeted ? m_targetedHandlers : m_standardHandlers;
    list.push_back(handler);
    rearrangeHandlers(list);
}

void CCTouchDispatcher::addStandardDelegate(CCTouchDelegate* pDelegate, int nPriority) {
    if (!pDelegate) return;
    if (m_bLocked) {
        if (willBeRegistered(pDelegate)) return;
        CCTouchHandler* h = CCStandardTouchHandler::handlerWithDelegate(pDelegate, nPriority);
        // The queue needs its own reference, as the autoreleased handler could otherwise be gone
        // before applyPending() runs. The handler in turn keeps a CCObject delegate alive until
        // then.
        h->retain();
        m_pending.push_back({PendingChange::Add, h, pDelegate, nPriority, false});
        return;
    }
    addHandler(CCStandardTouchHandler::handlerWithDelegate(pDelegate, nPriority), false);
}

void CCTouchDispatcher::addTargetedDelegate(CCTouchDelegate* pDelegate, int nPriority,
                                            bool bSwallowsTouches) {
    if (!pDelegate) return;
    if (m_bLocked) {
        if (willBeRegistered(pDelegate)) return;
        CCTouchHandler* h =
            CCTargetedTouchHandler::handlerWithDelegate(pDelegate, nPriority, bSwallowsTouches);
        h->retain();
        m_pending.push_back({PendingChange::Add, h, pDelegate, nPriority, true});
        return;
    }
    addHandler(CCTargetedTouchHandler::handlerWithDelegate(pDelegate, nPriority, bSwallowsTouches), true);
}

void CCTouchDispatcher::forceRemoveDelegate(CCTouchDelegate* pDelegate) {
    for (auto* list : {&m_targetedHandlers, &m_standardHandlers}) {
        for (auto it = list->begin(); it != list->end(); ++it) {
            if ((*it)->m_pDelegate == pDelegate) {
                CCTouchHandler* h = *it;
                // Erased before the release, which may destroy the handler and with it the
                // delegate; a destructor that calls back into the dispatcher then finds the list
                // already in order. Returning at once also avoids using the invalidated iterator.
                list->erase(it);
                h->release();
                return;
            }
        }
    }
}

void CCTouchDispatcher::removeDelegate(CCTouchDelegate* pDelegate) {
    if (!pDelegate) return;
    if (m_bLocked) {
        // Not asked again during this dispatch; gone from the lists after it.
        for (auto* list : {&m_targetedHandlers, &m_standardHandlers})
            for (CCTouchHandler* h : *list)
                if (h->m_pDelegate == pDelegate) h->m_bRemoved = true;
        // Queued even if no handler matched, because the delegate may have an Add waiting from
        // earlier in this dispatch, which this entry then undoes.
        m_pending.push_back({PendingChange::Remove, nullptr, pDelegate, 0, false});
        return;
    }
    forceRemoveDelegate(pDelegate);
}

// Empties both lists before releasing anything, so a delegate destructor that calls back cannot
// disturb the loop.
void CCTouchDispatcher::forceRemoveAllDelegates() {
    std::vector<CCTouchHandler*> all;
    all.swap(m_targetedHandlers);
    all.insert(all.end(), m_standardHandlers.begin(), m_standardHandlers.end());
    m_standardHandlers.clear();
    for (CCTouchHandler* h : all) h->release();
}

void CCTouchDispatcher::removeAllDelegates() {
    if (m_bLocked) {
        for (auto* list : {&m_targetedHandlers, &m_standardHandlers})
            for (CCTouchHandler* h : *list) h->m_bRemoved = true;
        // Its place in the queue matters: adds queued before it are undone, those queued after it
        // stay.
        m_pending.push_back({PendingChange::RemoveAll, nullptr, nullptr, 0, false});
        return;
    }
    forceRemoveAllDelegates();
}

// The registration order is kept. If A registered before B and is moved to B's priority, B is
// still asked first. The return must follow the sort, which has reordered the vector being looped
// over.
void CCTouchDispatcher::forceSetPriority(int nPriority, CCTouchDelegate* pDelegate) {
    for (auto* list : {&m_targetedHandlers, &m_standardHandlers}) {
        for (CCTouchHandler* h : *list) {
            if (h->m_pDelegate == pDelegate) {
                h->m_nPriority = nPriority;
                rearrangeHandlers(*list);
                return;
            }
        }
    }
}

void CCTouchDispatcher::setPriority(int nPriority, CCTouchDelegate* pDelegate) {
    if (!pDelegate) return;
    if (m_bLocked) {
        // Sorting now would shift the indexes touches() is walking by, so a delegate could be
        // skipped or asked twice. The new priority counts from the next outermost dispatch.
        m_pending.push_back({PendingChange::Priority, nullptr, pDelegate, nPriority, false});
        return;
    }
    forceSetPriority(nPriority, pDelegate);
}

void CCTouchDispatcher::applyPending() {
    std::vector<PendingChange> pending;
    // The queue is moved out first, since releasing handlers can run delegate code that calls back
    // here and would change the vector during the loop.
    pending.swap(m_pending);
    for (PendingChange& c : pending) {
        switch (c.kind) {
            case PendingChange::Add:
                addHandler(c.handler, c.targeted);
                // Drops the queue's reference. addHandler has taken its own, or has ignored the
                // handler as a duplicate, which this release may then destroy.
                c.handler->release();
                break;
            case PendingChange::Remove:
                forceRemoveDelegate(c.delegate);
                break;
            case PendingChange::RemoveAll:
                forceRemoveAllDelegates();
                break;
            case PendingChange::Priority:
                forceSetPriority(c.priority, c.delegate);
                break;
        }
    }
}

void CCTouchDispatcher::touches(CCSet* pTouches, CCEvent* pEvent, unsigned int uIndex) {
    if (!pTouches || pTouches->count() == 0) return;
    // A delegate may start another dispatch from its callback. The inner one sees the lock already
    // set, restores it as it was and leaves the queue to the outer one.
    bool wasLocked = m_bLocked;
    m_bLocked = true;
    retain();  // a delegate may purge the director, and this dispatcher with it

    // Touches that nobody swallowed go on to the standard delegates.
    CCSet* remaining = pTouches->mutableCopy();
    // The loop runs over a retained copy, so touches stay valid and the iteration holds even if a
    // delegate changes pTouches or drops a touch.
    std::vector<CCObject*> touchList(pTouches->begin(), pTouches->end());
    for (CCObject* t : touchList) t->retain();

    // Touches that began and that no targeted delegate claimed (only while someone is told).
    std::vector<CCTouch*> unclaimed;
    for (CCObject* obj : touchList) {
        CCTouch* touch = static_cast<CCTouch*>(obj);
        bool taken = false;
        for (size_t i = 0; i < m_targetedHandlers.size(); ++i) {
            auto* h = static_cast<CCTargetedTouchHandler*>(m_targetedHandlers[i]);
            if (h->m_bRemoved || (m_pOnlyDelegate && h->m_pDelegate != m_pOnlyDelegate)) continue;
            bool claimed = false;
            if (uIndex == CCTOUCHBEGAN) {
                claimed = h->m_pDelegate->ccTouchBegan(touch, pEvent);
                // A delegate that removes itself inside ccTouchBegan and still answers true gets
                // no claim recorded, but its swallowing below still applies.
                if (claimed && !h->m_bRemoved) h->m_claimedTouches.addObject(touch);
                if (claimed && !taken && g_touchTaken) g_touchTaken(touch, h->m_pDelegate);
                taken = taken || claimed;
            } else if (h->m_claimedTouches.containsObject(touch)) {
                claimed = true;
                if (uIndex == CCTOUCHMOVED) {
                    h->m_pDelegate->ccTouchMoved(touch, pEvent);
                } else {
                    // The claim is ended before the delegate is told; touchList still holds the
                    // touch during the call.
                    h->m_claimedTouches.removeObject(touch);
                    if (uIndex == CCTOUCHENDED)
                        h->m_pDelegate->ccTouchEnded(touch, pEvent);
                    else
                        h->m_pDelegate->ccTouchCancelled(touch, pEvent);
                }
            }
            // Applies to every phase, so moves and ends of a swallowed touch are hidden as well. A
            // claimer that does not swallow lets the loop go on, and later delegates may claim the
            // same touch too.
            if (claimed && h->m_bSwallowsTouches) {
                remaining->removeObject(touch);
                break;
            }
        }
        if (uIndex == CCTOUCHBEGAN && !taken && g_touchTaken) unclaimed.push_back(touch);
    }

    if (remaining->count() > 0 && !m_pOnlyDelegate) {
        for (size_t i = 0; i < m_standardHandlers.size(); ++i) {
            CCTouchHandler* h = m_standardHandlers[i];
            if (h->m_bRemoved) continue;
            switch (uIndex) {
                case CCTOUCHBEGAN:
                    h->m_pDelegate->ccTouchesBegan(remaining, pEvent);
                    // A touch claimed without swallowing is in remaining but not in unclaimed, so
                    // standard delegates receive it without being reported. The callback is tested
                    // again because a delegate may have cleared it meanwhile.
                    if (g_touchTaken)
                        for (CCTouch* touch : unclaimed) g_touchTaken(touch, h->m_pDelegate);
                    break;
                case CCTOUCHMOVED:
                    h->m_pDelegate->ccTouchesMoved(remaining, pEvent);
                    break;
                case CCTOUCHENDED:
                    h->m_pDelegate->ccTouchesEnded(remaining, pEvent);
                    break;
                case CCTOUCHCANCELLED:
                    h->m_pDelegate->ccTouchesCancelled(remaining, pEvent);
                    break;
            }
        }
    }

    for (CCObject* t : touchList) t->release();
    remaining->release();
    m_bLocked = wasLocked;
    // The lock must be restored first, so that calls made by delegates during the replay act at
    // once. release() comes last because it may destroy this dispatcher.
    if (!m_bLocked) applyPending();
    release();
}

// During a dispatch this leaves out delegates whose adding is still queued. The pointers are not
// retained for the caller.
std::vector<CCTouchDelegate*> CCTouchDispatcher::targetedDelegates() const {
    std::vector<CCTouchDelegate*> delegates;
    for (CCTouchHandler* h : m_targetedHandlers)
        if (!h->m_bRemoved) delegates.push_back(h->m_pDelegate);
    return delegates;
}

void CCTouchDispatcher::touchesBegan(CCSet* touches, CCEvent* pEvent) {
    // Touches that arrive while dispatching is off are dropped, not kept for later; the three
    // methods below do the same.
    if (m_bDispatchEvents) this->touches(touches, pEvent, CCTOUCHBEGAN);
}

void CCTouchDispatcher::touchesMoved(CCSet* touches, CCEvent* pEvent) {
    if (m_bDispatchEvents) this->touches(touches, pEvent, CCTOUCHMOVED);
}

void CCTouchDispatcher::touchesEnded(CCSet* touches, CCEvent* pEvent) {
    if (m_bDispatchEvents) this->touches(touches, pEvent, CCTOUCHENDED);
}

void CCTouchDispatcher::touchesCancelled(CCSet* touches, CCEvent* pEvent) {
    if (m_bDispatchEvents) this->touches(touches, pEvent, CCTOUCHCANCELLED);
}

NS_CC_END
