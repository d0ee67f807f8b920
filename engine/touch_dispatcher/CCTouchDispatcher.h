#pragma once
#include <vector>

#include "cocoa/CCObject.h"
#include "cocoa/CCSet.h"
#include "touch_dispatcher/CCTouchDelegateProtocol.h"

NS_CC_BEGIN

class CCTouch;
class CCEvent;

enum {
    CCTOUCHBEGAN,
    CCTOUCHMOVED,
    CCTOUCHENDED,
    CCTOUCHCANCELLED,
    ccTouchMax,
};

// What the view hands its touches to.
class EGLTouchDelegate {
public:
    virtual ~EGLTouchDelegate() = default;
    virtual void touchesBegan(CCSet* touches, CCEvent* pEvent) = 0;
    virtual void touchesMoved(CCSet* touches, CCEvent* pEvent) = 0;
    virtual void touchesEnded(CCSet* touches, CCEvent* pEvent) = 0;
    virtual void touchesCancelled(CCSet* touches, CCEvent* pEvent) = 0;
};

// A registration of a delegate with the dispatcher.
class CCTouchHandler : public CCObject {
public:
    ~CCTouchHandler() override;
    CCTouchDelegate* getDelegate() { return m_pDelegate; }
    int getPriority() const { return m_nPriority; }
    void setPriority(int nPriority) { m_nPriority = nPriority; }
    bool isRemoved() const { return m_bRemoved; }

protected:
    friend class CCTouchDispatcher;
    bool initWithDelegate(CCTouchDelegate* pDelegate, int nPriority);

    CCTouchDelegate* m_pDelegate = nullptr;  // retained when it is an engine object
    int m_nPriority = 0;
    unsigned m_uOrder = 0;  // order of registration, for equal priorities
    bool m_bRemoved = false;
};

class CCStandardTouchHandler : public CCTouchHandler {
public:
    static CCStandardTouchHandler* handlerWithDelegate(CCTouchDelegate* pDelegate, int nPriority);
};

class CCTargetedTouchHandler : public CCTouchHandler {
public:
    static CCTargetedTouchHandler* handlerWithDelegate(CCTouchDelegate* pDelegate, int nPriority,
                                                       bool bSwallow);
    bool isSwallowsTouches() const { return m_bSwallowsTouches; }
    void setSwallowsTouches(bool bSwallowsTouches) { m_bSwallowsTouches = bSwallowsTouches; }
    CCSet* getClaimedTouches() { return &m_claimedTouches; }

protected:
    friend class CCTouchDispatcher;
    bool m_bSwallowsTouches = false;
    CCSet m_claimedTouches;
};

// Hands touches to delegates. Targeted delegates are asked first, lowest priority number
// first (equal priorities: the later registration first); one that claims a touch in
// ccTouchBegan gets that touch's moves, end or cancel, and a swallowing claimer hides the
// touch from the delegates after it. Standard delegates then get the remaining touches as a
// set. A delegate is registered once (duplicates are ignored). Adding, removing and
// removeAllDelegates are safe while dispatching: removed delegates are not asked again at
// once, the list itself changes after the dispatch.
class CCTouchDispatcher : public CCObject, public EGLTouchDelegate {
public:
    CCTouchDispatcher() = default;
    ~CCTouchDispatcher() override;
    bool init();

    bool isDispatchEvents() const { return m_bDispatchEvents; }
    void setDispatchEvents(bool bDispatchEvents) { m_bDispatchEvents = bDispatchEvents; }

    void addStandardDelegate(CCTouchDelegate* pDelegate, int nPriority);
    void addTargetedDelegate(CCTouchDelegate* pDelegate, int nPriority, bool bSwallowsTouches);
    void removeDelegate(CCTouchDelegate* pDelegate);
    void removeAllDelegates();
    // Moves a registered delegate to a new priority.
    void setPriority(int nPriority, CCTouchDelegate* pDelegate);
    CCTouchHandler* findHandler(CCTouchDelegate* pDelegate);

    void touches(CCSet* pTouches, CCEvent* pEvent, unsigned int uIndex);
    void touchesBegan(CCSet* touches, CCEvent* pEvent) override;
    void touchesMoved(CCSet* touches, CCEvent* pEvent) override;
    void touchesEnded(CCSet* touches, CCEvent* pEvent) override;
    void touchesCancelled(CCSet* touches, CCEvent* pEvent) override;

    // The targeted delegates in the order they are asked, less those removed meanwhile.
    std::vector<CCTouchDelegate*> targetedDelegates() const;
    // While set, touches go to this targeted delegate alone, as if no other were registered (the
    // mouse wheel's short drags reach only the list under the pointer). Null: to all again.
    void setOnlyDelegate(CCTouchDelegate* pDelegate) { m_pOnlyDelegate = pDelegate; }

    unsigned int targetedHandlerCount() const { return unsigned(m_targetedHandlers.size()); }
    unsigned int standardHandlerCount() const { return unsigned(m_standardHandlers.size()); }

private:
    struct PendingChange {
        enum Kind { Add, Remove, RemoveAll, Priority } kind;
        CCTouchHandler* handler;  // Add: the new handler (retained)
        CCTouchDelegate* delegate;
        int priority;
        bool targeted;
    };
    void addHandler(CCTouchHandler* handler, bool targeted);
    void forceRemoveDelegate(CCTouchDelegate* pDelegate);
    void forceRemoveAllDelegates();
    void forceSetPriority(int nPriority, CCTouchDelegate* pDelegate);
    void rearrangeHandlers(std::vector<CCTouchHandler*>& handlers);
    bool willBeRegistered(CCTouchDelegate* pDelegate);
    void applyPending();

    std::vector<CCTouchHandler*> m_targetedHandlers;
    std::vector<CCTouchHandler*> m_standardHandlers;
    std::vector<PendingChange> m_pending;
    unsigned m_uNextOrder = 0;
    bool m_bLocked = false;
    bool m_bDispatchEvents = true;
    CCTouchDelegate* m_pOnlyDelegate = nullptr;
};

NS_CC_END
