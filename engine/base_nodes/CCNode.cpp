/*
 * Implements the scene graph's tree, its life cycle, drawing order and coordinate conversions. A
 * parent owns its children through a retained array, while a child points back to its parent
 * without retaining it. Enter, exit and cleanup steps run down the tree over snapshots, and
 * m_bRunning decides whether new children enter at once and whether new actions and selectors
 * start paused. Property setters only mark the transform dirty; the matrix and its inverse are
 * rebuilt when next asked for. Sorting is deferred in the same way, until a visit needs the order.
 */
#include "base_nodes/CCNode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "CCCamera.h"
#include "CCDirector.h"
#include "CCRenderer.h"
#include "CCScheduler.h"
#include "actions/CCAction.h"
#include "actions/CCActionManager.h"
#include "shaders/CCGLProgram.h"
#include "touch_dispatcher/CCTouch.h"

NS_CC_BEGIN

namespace {
// Children added or reordered later sort after earlier ones of the same z.
unsigned int s_globalOrderOfArrival = 1;
}  // namespace

// Each node starts with the director's shared action manager and scheduler. They are retained, so
// they stay valid for the node's whole life even if the director lets go of them.
CCNode::CCNode() : m_sTransform(CCAffineTransformIdentity), m_sInverse(CCAffineTransformIdentity) {
    CCDirector* director = CCDirector::sharedDirector();
    m_pActionManager = director->getActionManager();
    CC_SAFE_RETAIN(m_pActionManager);
    m_pScheduler = director->getScheduler();
    CC_SAFE_RETAIN(m_pScheduler);
}

void CCNode::setShaderProgram(CCGLProgram* program) {
    // Retaining first matters when the same program is set again: releasing first could destroy it
    // if this node held the last reference.
    CC_SAFE_RETAIN(program);
    CC_SAFE_RELEASE(m_pShaderProgram);
    m_pShaderProgram = program;
}

CCNode::~CCNode() {
    CC_SAFE_RELEASE(m_pActionManager);
    CC_SAFE_RELEASE(m_pScheduler);
    CC_SAFE_RELEASE(m_pCamera);
    CC_SAFE_RELEASE(m_pShaderProgram);
    CC_SAFE_RELEASE(m_pUserObject);
    if (m_pChildren) {
        // Children may outlive this node if someone else retains them, so their back pointers are
        // cleared before the array lets go. No exit or cleanup step runs here.
        for (CCObject* obj : m_pChildren->items()) static_cast<CCNode*>(obj)->m_pParent = nullptr;
        m_pChildren->release();
    }
}

CCNode* CCNode::create() {
    CCNode* pRet = new CCNode();
    if (pRet->init()) {
        pRet->autorelease();
        return pRet;
    }
    delete pRet;
    return nullptr;
}

bool CCNode::init() {
    return true;
}

// The buffer is shared by all nodes, so the next call on any node overwrites the returned text.
const char* CCNode::description() {
    static char buf[64];
    snprintf(buf, sizeof buf, "<CCNode | Tag = %d>", m_nTag);
    return buf;
}

// With a parent, reorderChild also gives the node a new arrival number. Setting the z it already
// has therefore still moves it behind its siblings of that z.
void CCNode::setZOrder(int z) {
    _setZOrder(z);
    if (m_pParent) m_pParent->reorderChild(this, z);
}

void CCNode::setScaleX(float s) {
    m_fScaleX = s;
    setTransformDirty();
}

void CCNode::setScaleY(float s) {
    m_fScaleY = s;
    setTransformDirty();
}

void CCNode::setScale(float s) {
    setScale(s, s);
}

void CCNode::setScale(float sx, float sy) {
    m_fScaleX = sx;
    m_fScaleY = sy;
    setTransformDirty();
}

void CCNode::setPosition(const CCPoint& p) {
    m_obPosition = p;
    setTransformDirty();
}

void CCNode::setSkewX(float s) {
    m_fSkewX = s;
    setTransformDirty();
}

void CCNode::setSkewY(float s) {
    m_fSkewY = s;
    setTransformDirty();
}

void CCNode::setAnchorPoint(const CCPoint& point) {
    if (point.equals(m_obAnchorPoint)) return;
    m_obAnchorPoint = point;
    // The anchor in points depends on both size and anchor, so setContentSize derives it again as
    // well. A 200 by 100 node with anchor (0.5, 0.5) gets (100, 50).
    m_obAnchorPointInPoints = ccp(m_obContentSize.width * point.x, m_obContentSize.height * point.y);
    setTransformDirty();
}

void CCNode::setContentSize(const CCSize& size) {
    if (size.equals(m_obContentSize)) return;
    m_obContentSize = size;
    m_obAnchorPointInPoints = ccp(size.width * m_obAnchorPoint.x, size.height * m_obAnchorPoint.y);
    setTransformDirty();
}

void CCNode::setRotation(float r) {
    m_fRotationX = m_fRotationY = r;
    setTransformDirty();
}

void CCNode::setRotationX(float r) {
    m_fRotationX = r;
    setTransformDirty();
}

void CCNode::setRotationY(float r) {
    m_fRotationY = r;
    setTransformDirty();
}

// Affects only how the position is read when the matrix is built; the stored position and anchor
// stay as they are.
void CCNode::ignoreAnchorPointForPosition(bool ignore) {
    if (ignore == m_bIgnoreAnchorPointForPosition) return;
    m_bIgnoreAnchorPointForPosition = ignore;
    setTransformDirty();
}

void CCNode::setUserObject(CCObject* obj) {
    CC_SAFE_RETAIN(obj);
    CC_SAFE_RELEASE(m_pUserObject);
    m_pUserObject = obj;
}

CCCamera* CCNode::getCamera() {
    // The node owns this reference from new and releases it in the destructor.
    if (!m_pCamera) m_pCamera = new CCCamera();
    return m_pCamera;
}

// --- Children ---

void CCNode::childrenAlloc() {
    m_pChildren = CCArray::createWithCapacity(4);
    // The array comes back autoreleased, so without this retain it would vanish when the pool
    // drains.
    m_pChildren->retain();
}

unsigned int CCNode::getChildrenCount() const {
    return m_pChildren ? m_pChildren->count() : 0;
}

void CCNode::addChild(CCNode* child) {
    // The shorter overloads all end in the three-argument one, so a subclass need override only
    // that to see every child added. A null child is passed on for it to report.
    addChild(child, child ? child->m_nZOrder : 0, child ? child->m_nTag : 0);
}

void CCNode::addChild(CCNode* child, int zOrder) {
    addChild(child, zOrder, child ? child->m_nTag : 0);
}

void CCNode::addChild(CCNode* child, int zOrder, int tag) {
    if (!child) {
        CCLogLevel(LogLevel::Warning, "CCNode::addChild: child is null");
        return;
    }
    if (child->m_pParent) {
        // Adding a node twice would leave two parents holding it: refuse, as the engine asserts.
        CCLogLevel(LogLevel::Warning, "CCNode::addChild: child already added");
        return;
    }
    if (!m_pChildren) childrenAlloc();
    insertChild(child, zOrder);
    child->m_nTag = tag;
    // The parent is set before the enter steps so that the child's handlers can already reach it.
    child->setParent(this);
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    // A child joining a running node has missed the parent's own enter steps, so it gets both
    // here. Otherwise it waits for the parent's onEnter.
    if (m_bRunning) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void CCNode::insertChild(CCNode* child, int z) {
    // The child is simply appended; the flag makes the next visit put it in its place. _setZOrder
    // stores the z without triggering a reorder.
    m_bReorderChildDirty = true;
    m_pChildren->addObject(child);
    child->_setZOrder(z);
}

CCNode* CCNode::getChildByTag(int tag) {
    if (!m_pChildren) return nullptr;
    // Looks at direct children only. When several share a tag, the first in the array wins, and
    // sorting can change which one that is.
    for (CCObject* obj : m_pChildren->items()) {
        CCNode* node = static_cast<CCNode*>(obj);
        if (node->m_nTag == tag) return node;
    }
    return nullptr;
}

void CCNode::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void CCNode::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node can be destroyed by the call; the
    // caller must not use it afterwards without a retain of its own.
    if (m_pParent) m_pParent->removeChild(this, cleanup);
}

void CCNode::removeChild(CCNode* child) {
    removeChild(child, true);
}

void CCNode::removeChild(CCNode* child, bool cleanup) {
    if (!m_pChildren || !child) return;
    // Keeps a node that belongs to another parent from being sent through exit and cleanup here.
    if (m_pChildren->containsObject(child)) detachChild(child, cleanup);
}

void CCNode::removeChildByTag(int tag) {
    removeChildByTag(tag, true);
}

void CCNode::removeChildByTag(int tag, bool cleanup) {
    CCNode* child = getChildByTag(tag);
    if (child)
        removeChild(child, cleanup);
    else
        CCLogLevel(LogLevel::Debug, "cocos2d: removeChildByTag(tag = %d): child not found!", tag);
}

void CCNode::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void CCNode::removeAllChildrenWithCleanup(bool cleanup) {
    if (!m_pChildren || m_pChildren->count() == 0) return;
    // Detach from a private list: exit handlers may touch this node's children.
    CCArray* children = m_pChildren;
    // The old array, kept alive by this retain, holds the children until the loop is done. A child
    // added by a handler lands in the fresh array and survives, and a handler that removes a
    // sibling finds it no longer listed, so that sibling does not exit twice.
    children->retain();
    m_pChildren->release();
    m_pChildren = nullptr;
    childrenAlloc();
    for (CCObject* obj : children->items()) {
        CCNode* child = static_cast<CCNode*>(obj);
        if (m_bRunning) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        // Cleared only after the exit and cleanup steps, whose handlers may still ask for their
        // parent.
        child->setParent(nullptr);
    }
    children->release();
}

void CCNode::detachChild(CCNode* child, bool doCleanup) {
    // Removing the child from the array may drop its last other reference; this one keeps it valid
    // until the end of the function.
    child->retain();
    if (m_bRunning) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (doCleanup) child->cleanup();
    child->setParent(nullptr);
    if (m_pChildren) m_pChildren->removeObject(child);
    child->release();
}

void CCNode::reorderChild(CCNode* child, int zOrder) {
    if (!child) return;
    m_bReorderChildDirty = true;
    // The new number is higher than those handed out before, which puts the child last among
    // equals. With siblings A, B and C all at z 0, reordering A to 0 gives B, C, A.
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    child->_setZOrder(zOrder);
}

void CCNode::sortAllChildren() {
    if (!m_bReorderChildDirty || !m_pChildren) return;
    // Sorts the array in place, so getChildren and getChildByTag see the new order too.
    std::stable_sort(m_pChildren->items().begin(), m_pChildren->items().end(), [](CCObject* a, CCObject* b) {
        CCNode* l = static_cast<CCNode*>(a);
        CCNode* r = static_cast<CCNode*>(b);
        if (l->m_nZOrder != r->m_nZOrder) return l->m_nZOrder < r->m_nZOrder;
        return l->m_uOrderOfArrival < r->m_uOrderOfArrival;
    });
    m_bReorderChildDirty = false;
}

// --- Life cycle ---

void CCNode::forEachChild(void (CCNode::*step)()) {
    if (!m_pChildren || m_pChildren->count() == 0) return;
    // The retains keep every child in the snapshot valid even if a handler removes and releases
    // it. Children added during the walk are not in the snapshot; addChild enters them itself if
    // this node is running.
    std::vector<CCNode*> snapshot;
    snapshot.reserve(m_pChildren->count());
    for (CCObject* obj : m_pChildren->items()) {
        obj->retain();
        snapshot.push_back(static_cast<CCNode*>(obj));
    }
    for (CCNode* child : snapshot) {
        // A child removed by an earlier sibling's handler has already had its exit.
        if (child->m_pParent == this) (child->*step)();
    }
    for (CCNode* child : snapshot) child->release();
}

void CCNode::onEnter() {
    // Set before the children enter, so a child added by one of their handlers is entered by
    // addChild and not missed. The node's own actions and selectors resume last, once the subtree
    // has entered.
    m_bRunning = true;
    forEachChild(&CCNode::onEnter);
    resumeSchedulerAndActions();
}

void CCNode::onEnterTransitionDidFinish() {
    forEachChild(&CCNode::onEnterTransitionDidFinish);
}

void CCNode::onExitTransitionDidStart() {
    forEachChild(&CCNode::onExitTransitionDidStart);
}

void CCNode::onExit() {
    // Actions and selectors are paused, not removed, so a node that enters again carries on with
    // them; cleanup is what drops them. Clearing m_bRunning before the children exit means a child
    // added by their handlers is not entered.
    pauseSchedulerAndActions();
    m_bRunning = false;
    forEachChild(&CCNode::onExit);
}

void CCNode::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    forEachChild(&CCNode::cleanup);
}

// --- Drawing hooks ---

void CCNode::visit() {
    // An invisible node hides its whole subtree, since its children are never visited.
    if (!m_bVisible) return;
    CCRenderer* renderer = CCDirector::sharedDirector()->getRenderer();
    // Matched by popNode at the end, so a return added in between would leave the renderer's stack
    // unbalanced.
    if (renderer) renderer->pushNode(this);
    transform();
    unsigned i = 0;
    if (m_pChildren && m_pChildren->count() > 0) {
        sortAllChildren();
        auto& items = m_pChildren->items();
        // The index carries over to the second loop, which starts at the first child whose z is
        // not negative. With z values -1, 0 and 2 the order is -1, this node, 0, 2.
        for (; i < items.size(); ++i) {
            CCNode* child = static_cast<CCNode*>(items[i]);
            if (child->m_nZOrder >= 0) break;
            child->visit();
        }
        draw();
        for (; i < items.size(); ++i) static_cast<CCNode*>(items[i])->visit();
    } else {
        draw();
    }
    if (renderer) renderer->popNode(this);
}

void CCNode::transform() {
    if (CCRenderer* renderer = CCDirector::sharedDirector()->getRenderer()) renderer->applyTransform(this);
}

void CCNode::transformAncestors() {
    if (m_pParent) {
        // Recurses to the root first, so transforms are applied from the outermost ancestor
        // inwards. The node's own is left to the caller.
        m_pParent->transformAncestors();
        m_pParent->transform();
    }
}

// The result is in the parent's coordinates and encloses the transformed content. A 100 by 50 node
// at (10, 20) with anchor (0, 0) and scale 2 gives origin (10, 20) and size 200 by 100.
CCRect CCNode::boundingBox() {
    CCRect rect(0, 0, m_obContentSize.width, m_obContentSize.height);
    return CCRectApplyAffineTransform(rect, nodeToParentTransform());
}

// --- Actions ---

void CCNode::setActionManager(CCActionManager* actionManager) {
    if (actionManager == m_pActionManager) return;
    // Running actions belong to the old manager and are not carried over, so they are stopped
    // while it is still reachable.
    stopAllActions();
    CC_SAFE_RETAIN(actionManager);
    CC_SAFE_RELEASE(m_pActionManager);
    m_pActionManager = actionManager;
}

CCAction* CCNode::runAction(CCAction* action) {
    if (!action || !m_pActionManager) return action;
    // On a node that is not running the action is added paused, and onEnter resumes it.
    m_pActionManager->addAction(action, this, !m_bRunning);
    return action;
}

void CCNode::stopAllActions() {
    if (m_pActionManager) m_pActionManager->removeAllActionsFromTarget(this);
}

void CCNode::stopAction(CCAction* action) {
    if (m_pActionManager) m_pActionManager->removeAction(action);
}

void CCNode::stopActionByTag(int tag) {
    if (m_pActionManager) m_pActionManager->removeActionByTag(tag, this);
}

CCAction* CCNode::getActionByTag(int tag) {
    return m_pActionManager ? m_pActionManager->getActionByTag(tag, this) : nullptr;
}

unsigned int CCNode::numberOfRunningActions() {
    return m_pActionManager ? m_pActionManager->numberOfRunningActionsInTarget(this) : 0;
}

// --- Scheduler ---

void CCNode::setScheduler(CCScheduler* scheduler) {
    if (scheduler == m_pScheduler) return;
    // Everything scheduled on the old scheduler is dropped, not moved; callers must schedule again
    // after the switch.
    unscheduleAllSelectors();
    CC_SAFE_RETAIN(scheduler);
    CC_SAFE_RELEASE(m_pScheduler);
    m_pScheduler = scheduler;
}

bool CCNode::isScheduled(SEL_SCHEDULE selector) {
    return m_pScheduler && m_pScheduler->isScheduled(selector, this);
}

void CCNode::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void CCNode::scheduleUpdateWithPriority(int priority) {
    // Registered as paused while the node is outside a running scene, as in runAction.
    if (m_pScheduler) m_pScheduler->scheduleUpdateForTarget(this, priority, !m_bRunning);
}

void CCNode::unscheduleUpdate() {
    if (m_pScheduler) m_pScheduler->unscheduleUpdateForTarget(this);
}

void CCNode::schedule(SEL_SCHEDULE selector) {
    schedule(selector, 0.0f, kCCRepeatForever, 0.0f);
}

void CCNode::schedule(SEL_SCHEDULE selector, float interval) {
    schedule(selector, interval, kCCRepeatForever, 0.0f);
}

void CCNode::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    // A null selector or negative interval is ignored without a message.
    if (!selector || interval < 0 || !m_pScheduler) return;
    m_pScheduler->scheduleSelector(selector, this, interval, repeat, delay, !m_bRunning);
}

void CCNode::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    // A repeat count of 0 means no further call after the first; an interval of 0 adds no wait
    // beyond the delay.
    schedule(selector, 0.0f, 0, delay);
}

void CCNode::unschedule(SEL_SCHEDULE selector) {
    if (selector && m_pScheduler) m_pScheduler->unscheduleSelector(selector, this);
}

void CCNode::unscheduleAllSelectors() {
    if (m_pScheduler) m_pScheduler->unscheduleAllForTarget(this);
}

void CCNode::resumeSchedulerAndActions() {
    if (m_pScheduler) m_pScheduler->resumeTarget(this);
    if (m_pActionManager) m_pActionManager->resumeTarget(this);
}

void CCNode::pauseSchedulerAndActions() {
    if (m_pScheduler) m_pScheduler->pauseTarget(this);
    if (m_pActionManager) m_pActionManager->pauseTarget(this);
}

// --- Transforms ---

CCAffineTransform CCNode::nodeToParentTransform() {
    if (m_bTransformDirty) {
        // position * rotation-and-scale * skew * (-anchor): the anchor is the pivot, and with
        // ignoreAnchorPointForPosition the position places the bottom-left corner instead.
        float x = m_obPosition.x, y = m_obPosition.y;
        // With the flag set, adding the anchor here cancels its subtraction below. At position 200
        // with an anchor of 50 points, the left edge lands at 200 instead of 150.
        if (m_bIgnoreAnchorPointForPosition) {
            x += m_obAnchorPointInPoints.x;
            y += m_obAnchorPointInPoints.y;
        }
        float cx = 1, sx = 0, cy = 1, sy = 0;
        if (m_fRotationX != 0 || m_fRotationY != 0) {
            // Negated because rotation is given clockwise while sine and cosine turn
            // counterclockwise.
            float radiansX = -CC_DEGREES_TO_RADIANS(m_fRotationX);
            float radiansY = -CC_DEGREES_TO_RADIANS(m_fRotationY);
            cx = cosf(radiansX), sx = sinf(radiansX);
            cy = cosf(radiansY), sy = sinf(radiansY);
        }
        // The Y rotation turns the x axis and the X rotation the y axis, so different values shear
        // the node. At 90 degrees for both and scale 1, the four factors are 0, -1, 1, 0, which
        // takes (1, 0) to (0, -1): a clockwise turn.
        CCAffineTransform rs =
            CCAffineTransformMake(cy * m_fScaleX, sy * m_fScaleX, -sx * m_fScaleY, cx * m_fScaleY, x, y);
        CCAffineTransform local =
            CCAffineTransformMake(1, 0, 0, 1, -m_obAnchorPointInPoints.x, -m_obAnchorPointInPoints.y);
        if (m_fSkewX != 0 || m_fSkewY != 0) {
            CCAffineTransform skew = CCAffineTransformMake(1.0f, tanf(CC_DEGREES_TO_RADIANS(m_fSkewY)),
                                                           tanf(CC_DEGREES_TO_RADIANS(m_fSkewX)), 1.0f, 0, 0);
            // Concatenation applies its first argument first, so the skew acts after the anchor
            // has moved to the origin and leaves the anchor in place.
            local = CCAffineTransformConcat(local, skew);
        }
        m_sTransform = CCAffineTransformConcat(local, rs);
        // Only this flag is cleared; the inverse has its own and stays dirty until
        // parentToNodeTransform rebuilds it.
        m_bTransformDirty = false;
    }
    return m_sTransform;
}

CCAffineTransform CCNode::parentToNodeTransform() {
    if (m_bInverseDirty) {
        m_sInverse = CCAffineTransformInvert(nodeToParentTransform());
        m_bInverseDirty = false;
    }
    return m_sInverse;
}

// Not cached, because a change to an ancestor does not mark its descendants dirty. The node's own
// matrix applies first, then each parent's up to the root.
CCAffineTransform CCNode::nodeToWorldTransform() {
    CCAffineTransform t = nodeToParentTransform();
    for (CCNode* p = m_pParent; p; p = p->getParent())
        t = CCAffineTransformConcat(t, p->nodeToParentTransform());
    return t;
}

CCAffineTransform CCNode::worldToNodeTransform() {
    return CCAffineTransformInvert(nodeToWorldTransform());
}

CCPoint CCNode::convertToNodeSpace(const CCPoint& worldPoint) {
    return CCPointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

CCPoint CCNode::convertToWorldSpace(const CCPoint& nodePoint) {
    return CCPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

CCPoint CCNode::convertToNodeSpaceAR(const CCPoint& worldPoint) {
    // For a 100 by 50 node anchored at its centre, the world point over that centre converts to
    // (50, 25) and comes out as (0, 0).
    return convertToNodeSpace(worldPoint) - m_obAnchorPointInPoints;
}

CCPoint CCNode::convertToWorldSpaceAR(const CCPoint& nodePoint) {
    return convertToWorldSpace(nodePoint + m_obAnchorPointInPoints);
}

CCPoint CCNode::convertTouchToNodeSpace(CCTouch* touch) {
    // The touch is dereferenced unchecked, so it must not be null.
    return convertToNodeSpace(touch->getLocation());
}

CCPoint CCNode::convertTouchToNodeSpaceAR(CCTouch* touch) {
    return convertToNodeSpaceAR(touch->getLocation());
}

NS_CC_END
