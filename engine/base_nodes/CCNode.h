#pragma once
#include "CCProtocols.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCCamera;
class CCGLProgram;
class CCAction;
class CCActionManager;
class CCScheduler;
class CCTouch;
class CCRGBAProtocol;

enum {
    kCCNodeTagInvalid = -1,
};

enum {
    kCCNodeOnEnter,
    kCCNodeOnExit,
    kCCNodeOnEnterTransitionDidFinish,
    kCCNodeOnExitTransitionDidStart,
    kCCNodeOnCleanup
};

// The base of everything in the scene graph: a transform relative to the parent, children
// ordered by z and by order of arrival, and the node's own actions and scheduled selectors.
// A node only runs its actions and selectors while it is part of a running scene.
class CCNode : public CCObject {
public:
    CCNode();
    ~CCNode() override;

    static CCNode* create();
    virtual bool init();
    const char* description();

    // --- Properties ---
    virtual void setZOrder(int zOrder);
    virtual void _setZOrder(int z) { m_nZOrder = z; }
    virtual int getZOrder() { return m_nZOrder; }
    virtual void setVertexZ(float vertexZ) { m_fVertexZ = vertexZ; }
    virtual float getVertexZ() { return m_fVertexZ; }

    virtual void setScaleX(float fScaleX);
    virtual float getScaleX() { return m_fScaleX; }
    virtual void setScaleY(float fScaleY);
    virtual float getScaleY() { return m_fScaleY; }
    virtual void setScale(float scale);
    virtual void setScale(float fScaleX, float fScaleY);
    // The uniform scale; meaningless when scale X and Y differ (X is returned).
    virtual float getScale() { return m_fScaleX; }

    virtual void setPosition(const CCPoint& position);
    virtual const CCPoint& getPosition() { return m_obPosition; }
    virtual void setPosition(float x, float y) { setPosition(CCPoint(x, y)); }
    virtual void getPosition(float* x, float* y) { *x = m_obPosition.x, *y = m_obPosition.y; }
    virtual void setPositionX(float x) { setPosition(CCPoint(x, m_obPosition.y)); }
    virtual float getPositionX() { return m_obPosition.x; }
    virtual void setPositionY(float y) { setPosition(CCPoint(m_obPosition.x, y)); }
    virtual float getPositionY() { return m_obPosition.y; }

    virtual void setSkewX(float fSkewX);
    virtual float getSkewX() { return m_fSkewX; }
    virtual void setSkewY(float fSkewY);
    virtual float getSkewY() { return m_fSkewY; }

    // The anchor is a normalised point of the content: (0,0) bottom left, (1,1) top right.
    virtual void setAnchorPoint(const CCPoint& anchorPoint);
    virtual const CCPoint& getAnchorPoint() { return m_obAnchorPoint; }
    virtual const CCPoint& getAnchorPointInPoints() { return m_obAnchorPointInPoints; }

    virtual void setContentSize(const CCSize& contentSize);
    virtual const CCSize& getContentSize() const { return m_obContentSize; }

    virtual void setVisible(bool visible) { m_bVisible = visible; }
    virtual bool isVisible() { return m_bVisible; }

    // Degrees, clockwise. Rotation sets both the X and the Y rotation.
    virtual void setRotation(float fRotation);
    virtual float getRotation() { return m_fRotationX; }
    virtual void setRotationX(float fRotationX);
    virtual float getRotationX() { return m_fRotationX; }
    virtual void setRotationY(float fRotationY);
    virtual float getRotationY() { return m_fRotationY; }

    virtual void setOrderOfArrival(unsigned int uOrderOfArrival) { m_uOrderOfArrival = uOrderOfArrival; }
    virtual unsigned int getOrderOfArrival() { return m_uOrderOfArrival; }

    // When set, the position is that of the bottom-left corner whatever the anchor (layers, scenes).
    virtual void ignoreAnchorPointForPosition(bool ignore);
    virtual bool isIgnoreAnchorPointForPosition() { return m_bIgnoreAnchorPointForPosition; }

    // --- Children and parent ---
    virtual void addChild(CCNode* child);
    virtual void addChild(CCNode* child, int zOrder);
    virtual void addChild(CCNode* child, int zOrder, int tag);
    // First child with the tag, or null.
    virtual CCNode* getChildByTag(int tag);
    virtual CCArray* getChildren() { return m_pChildren; }
    virtual unsigned int getChildrenCount() const;
    virtual void setParent(CCNode* parent) { m_pParent = parent; }
    virtual CCNode* getParent() { return m_pParent; }

    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(CCNode* child);
    virtual void removeChild(CCNode* child, bool cleanup);
    virtual void removeChildByTag(int tag);
    virtual void removeChildByTag(int tag, bool cleanup);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    // A reordered child goes after the children of the same z (it arrives again).
    virtual void reorderChild(CCNode* child, int zOrder);
    // Sorts by z, then by order of arrival; done lazily before a visit.
    virtual void sortAllChildren();

    // --- Tag and user data ---
    virtual int getTag() const { return m_nTag; }
    virtual void setTag(int nTag) { m_nTag = nTag; }
    virtual void* getUserData() { return m_pUserData; }
    virtual void setUserData(void* pUserData) { m_pUserData = pUserData; }
    virtual CCObject* getUserObject() { return m_pUserObject; }
    virtual void setUserObject(CCObject* pUserObject);  // retained

    // The node's own camera, created on first use.
    virtual CCCamera* getCamera();
    // The camera if one was made (the renderer applies only those).
    CCCamera* getCameraIfCreated() const { return m_pCamera; }

    // The program the node's own drawing uses (retained); null leaves the choice to the
    // renderer, which picks one for plain colour or textures.
    virtual CCGLProgram* getShaderProgram() { return m_pShaderProgram; }
    virtual void setShaderProgram(CCGLProgram* program);

    // Cleared on a node to make the game's touch widgets below it refuse new touches.
    void setChildrenTouchEnabled(bool enabled) { m_bChildrenTouchEnabled = enabled; }
    bool isChildrenTouchEnabled() const { return m_bChildrenTouchEnabled; }

    // --- Life cycle ---
    virtual bool isRunning() { return m_bRunning; }
    // Called when the node joins a running scene (or when a transition into it starts);
    // the node enters first, then its children.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    // Called when the node leaves a running scene; pauses its actions and selectors.
    virtual void onExit();
    // Stops every action and selector, of this node and of all its children.
    virtual void cleanup();

    // --- Drawing hooks ---
    // Children of negative z first, then this node's draw, then the others (equal z by arrival).
    virtual void visit();
    virtual void draw() {}
    // Applies this node's transform to the renderer (nothing headless).
    virtual void transform();
    virtual void transformAncestors();
    CCRect boundingBox();

    // --- Actions ---
    virtual void setActionManager(CCActionManager* actionManager);
    virtual CCActionManager* getActionManager() { return m_pActionManager; }
    CCAction* runAction(CCAction* action);
    void stopAllActions();
    void stopAction(CCAction* action);
    void stopActionByTag(int tag);
    CCAction* getActionByTag(int tag);
    unsigned int numberOfRunningActions();

    // --- Scheduler ---
    virtual void setScheduler(CCScheduler* scheduler);
    virtual CCScheduler* getScheduler() { return m_pScheduler; }
    bool isScheduled(SEL_SCHEDULE selector);
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors();
    void resumeSchedulerAndActions();
    void pauseSchedulerAndActions();
    void update(float delta) override { CC_UNUSED_PARAM(delta); }

    // --- Transforms ---
    virtual CCAffineTransform nodeToParentTransform();
    virtual CCAffineTransform parentToNodeTransform();
    virtual CCAffineTransform nodeToWorldTransform();
    virtual CCAffineTransform worldToNodeTransform();

    CCPoint convertToNodeSpace(const CCPoint& worldPoint);
    CCPoint convertToWorldSpace(const CCPoint& nodePoint);
    // The AR forms measure node coordinates from the anchor point.
    CCPoint convertToNodeSpaceAR(const CCPoint& worldPoint);
    CCPoint convertToWorldSpaceAR(const CCPoint& nodePoint);
    CCPoint convertTouchToNodeSpace(CCTouch* touch);
    CCPoint convertTouchToNodeSpaceAR(CCTouch* touch);

protected:
    void childrenAlloc();
    void insertChild(CCNode* child, int z);
    void detachChild(CCNode* child, bool doCleanup);
    // Calls one life-cycle step on a snapshot of the children, so a child may leave meanwhile.
    void forEachChild(void (CCNode::*step)());
    void setTransformDirty() { m_bTransformDirty = m_bInverseDirty = true; }

    float m_fRotationX = 0, m_fRotationY = 0;
    float m_fScaleX = 1, m_fScaleY = 1;
    float m_fVertexZ = 0;
    CCPoint m_obPosition;
    float m_fSkewX = 0, m_fSkewY = 0;
    CCPoint m_obAnchorPointInPoints;
    CCPoint m_obAnchorPoint;
    CCSize m_obContentSize;

    CCAffineTransform m_sTransform;
    CCAffineTransform m_sInverse;

    CCCamera* m_pCamera = nullptr;
    CCGLProgram* m_pShaderProgram = nullptr;
    int m_nZOrder = 0;
    CCArray* m_pChildren = nullptr;
    CCNode* m_pParent = nullptr;
    int m_nTag = kCCNodeTagInvalid;
    void* m_pUserData = nullptr;
    CCObject* m_pUserObject = nullptr;

    CCScheduler* m_pScheduler = nullptr;
    CCActionManager* m_pActionManager = nullptr;

    bool m_bRunning = false;
    bool m_bTransformDirty = true;
    bool m_bInverseDirty = true;
    bool m_bVisible = true;
    bool m_bIgnoreAnchorPointForPosition = false;
    bool m_bReorderChildDirty = false;
    bool m_bChildrenTouchEnabled = true;
    unsigned int m_uOrderOfArrival = 0;
};

// Cascade helpers: the colour and opacity a child of the node inherits (white and opaque
// unless the node cascades), and the push of a displayed value down to RGBA children.
ccColor3B ccParentCascadeColor(CCNode* parent);
GLubyte ccParentCascadeOpacity(CCNode* parent);
void ccCascadeColorToChildren(CCNode* node, const ccColor3B& color);
void ccCascadeOpacityToChildren(CCNode* node, GLubyte opacity);

// Colour and opacity on top of a node class, passed down to children that opt in (cascade).
// The displayed values are the node's own multiplied by what its parent passes down.
template <class Base>
class CCRGBAMixin : public Base, public CCRGBAProtocol {
public:
    using Base::addChild;
    void addChild(CCNode* child, int zOrder, int tag) override {
        Base::addChild(child, zOrder, tag);
        // A child joining a faded or tinted parent takes the parent's look at once.
        CCRGBAProtocol* item = dynamic_cast<CCRGBAProtocol*>(child);
        if (!item || !child || child->getParent() != this) return;
        if (_cascadeColorEnabled) item->updateDisplayedColor(_displayedColor);
        if (_cascadeOpacityEnabled) item->updateDisplayedOpacity(_displayedOpacity);
    }

    GLubyte getOpacity() override { return _realOpacity; }
    GLubyte getDisplayedOpacity() override { return _displayedOpacity; }
    void setOpacity(GLubyte opacity) override {
        // What a cascading parent passes down holds whoever changes last, parent or child.
        _displayedOpacity = _realOpacity = opacity;
        updateDisplayedOpacity(ccParentCascadeOpacity(this->m_pParent));
    }
    void updateDisplayedOpacity(GLubyte parentOpacity) override {
        _displayedOpacity = GLubyte(_realOpacity * parentOpacity / 255.0);
        if (_cascadeOpacityEnabled) ccCascadeOpacityToChildren(this, _displayedOpacity);
    }
    bool isCascadeOpacityEnabled() override { return _cascadeOpacityEnabled; }
    void setCascadeOpacityEnabled(bool enabled) override { _cascadeOpacityEnabled = enabled; }

    const ccColor3B& getColor() override { return _realColor; }
    const ccColor3B& getDisplayedColor() override { return _displayedColor; }
    void setColor(const ccColor3B& color) override {
        _displayedColor = _realColor = color;
        updateDisplayedColor(ccParentCascadeColor(this->m_pParent));
    }
    void updateDisplayedColor(const ccColor3B& parentColor) override {
        _displayedColor.r = GLubyte(_realColor.r * parentColor.r / 255.0);
        _displayedColor.g = GLubyte(_realColor.g * parentColor.g / 255.0);
        _displayedColor.b = GLubyte(_realColor.b * parentColor.b / 255.0);
        if (_cascadeColorEnabled) ccCascadeColorToChildren(this, _displayedColor);
    }
    bool isCascadeColorEnabled() override { return _cascadeColorEnabled; }
    void setCascadeColorEnabled(bool enabled) override { _cascadeColorEnabled = enabled; }

    void setOpacityModifyRGB(bool bValue) override { CC_UNUSED_PARAM(bValue); }
    bool isOpacityModifyRGB() override { return false; }

protected:
    void resetRGBA() {
        _displayedOpacity = _realOpacity = 255;
        _displayedColor = _realColor = ccWHITE;
        _cascadeOpacityEnabled = _cascadeColorEnabled = false;
    }

    GLubyte _displayedOpacity = 255, _realOpacity = 255;
    ccColor3B _displayedColor = {255, 255, 255}, _realColor = {255, 255, 255};
    bool _cascadeColorEnabled = false, _cascadeOpacityEnabled = false;
};

class CCNodeRGBA : public CCRGBAMixin<CCNode> {
public:
    static CCNodeRGBA* create();
    bool init() override;
};

NS_CC_END
