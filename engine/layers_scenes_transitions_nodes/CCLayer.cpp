/*
 * Provides window-sized layers that join touch and accelerometer input while on stage, and
 * coloured layers drawn as a four-corner strip. Input flags are only remembered while a layer is
 * not running; onEnter does the registering and onExit undoes it. Coloured layers keep corner
 * positions and corner colours in two arrays, which draw reads without computing anything further.
 * Changes of size refill the first, and changes of colour, opacity or gradient refill the second
 * through updateColor, which the gradient replaces with its own blend.
 */
#include "layers_scenes_transitions_nodes/CCLayer.h"

#include "support/ccCreate.h"

#include <cmath>

#include "CCDirector.h"
#include "CCRenderer.h"
#include "platform/CCAccelerometer.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

NS_CC_BEGIN

// --- CCLayer ---

CCLayer::CCLayer() {
    // The position then places the lower-left corner, while scaling and rotation still turn about
    // the centre set by the anchor below.
    m_bIgnoreAnchorPointForPosition = true;
    setAnchorPoint(ccp(0.5f, 0.5f));
}

CCLayer::~CCLayer() = default;

bool CCLayer::init() {
    // The window size is read once here; a later change of it does not resize the layer.
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    m_bTouchEnabled = m_bAccelerometerEnabled = m_bKeypadEnabled = false;
    return true;
}

CCLayer* CCLayer::create() {
    CCLayer* p = new CCLayer();
    return ccAutoreleased(p, p->init());
}

bool CCLayer::ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent) {
    CC_UNUSED_PARAM(pTouch);
    CC_UNUSED_PARAM(pEvent);
    // In targeted mode true claims the touch, so its later move and end events come to this layer.
    // A subclass that wants only some touches has to override this.
    return true;
}

void CCLayer::registerWithTouchDispatcher() {
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    if (!dispatcher) return;
    // The standard delegate receives touches in batches and takes no swallow flag, so
    // m_bSwallowsTouches matters only in targeted mode.
    if (m_eTouchMode == kCCTouchesAllAtOnce)
        dispatcher->addStandardDelegate(this, m_nTouchPriority);
    else
        dispatcher->addTargetedDelegate(this, m_nTouchPriority, m_bSwallowsTouches);
}

void CCLayer::setTouchEnabled(bool enabled) {
    if (m_bTouchEnabled == enabled) return;
    m_bTouchEnabled = enabled;
    // Off stage the flag alone is enough, because onEnter reads it and registers then.
    if (!m_bRunning) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else if (CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher()) {
        dispatcher->removeDelegate(this);
    }
}

void CCLayer::reregister() {
    // A changed registration takes effect by registering again, as the engine does.
    if (!m_bTouchEnabled) return;
    // Turning off first gets past the equality test in setTouchEnabled. The callers store the new
    // mode, priority or swallow flag beforehand, so the second call registers with it; off stage
    // both calls only flip the flag.
    setTouchEnabled(false);
    setTouchEnabled(true);
}

void CCLayer::setTouchMode(ccTouchesMode mode) {
    if (m_eTouchMode == mode) return;
    m_eTouchMode = mode;
    reregister();
}

void CCLayer::setTouchPriority(int priority) {
    if (m_nTouchPriority == priority) return;
    m_nTouchPriority = priority;
    reregister();
}

void CCLayer::setSwallowsTouches(bool swallows) {
    if (m_bSwallowsTouches == swallows) return;
    m_bSwallowsTouches = swallows;
    reregister();
}

void CCLayer::setAccelerometerEnabled(bool enabled) {
    if (enabled == m_bAccelerometerEnabled) return;
    m_bAccelerometerEnabled = enabled;
    if (m_bRunning) CCAccelerometer::sharedAccelerometer()->setDelegate(enabled ? this : nullptr);
}

void CCLayer::setAccelerometerInterval(double interval) {
    // The interval is not stored: a call made while the layer is disabled or off stage has no
    // effect and must be repeated once it is running.
    if (m_bAccelerometerEnabled && m_bRunning)
        CCAccelerometer::sharedAccelerometer()->setAccelerometerInterval(float(interval));
}

void CCLayer::onEnter() {
    // CCNode::onEnter enters the children, so this layer registers ahead of any layers among them.
    // It registers directly because setTouchEnabled(true) would return early with the flag already
    // set.
    if (m_bTouchEnabled) registerWithTouchDispatcher();
    CCNode::onEnter();
    if (m_bAccelerometerEnabled) CCAccelerometer::sharedAccelerometer()->setDelegate(this);
}

void CCLayer::onExit() {
    if (m_bTouchEnabled)
        if (CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher())
            dispatcher->removeDelegate(this);
    // Only the layer that holds the accelerometer lets it go.
    CCAccelerometer* accelerometer = CCAccelerometer::sharedAccelerometer();
    // When another layer has entered and taken the accelerometer before this one exits, clearing
    // it here would cut off the newcomer.
    if (m_bAccelerometerEnabled && accelerometer->getDelegate() == this) accelerometer->setDelegate(nullptr);
    CCNode::onExit();
}

void CCLayer::onEnterTransitionDidFinish() {
    // There is one accelerometer delegate and the last setter wins. Another layer may have taken
    // it during a transition, so it is claimed again at the end.
    if (m_bAccelerometerEnabled) CCAccelerometer::sharedAccelerometer()->setDelegate(this);
    CCNode::onEnterTransitionDidFinish();
}

// --- CCLayerRGBA ---

CCLayerRGBA* CCLayerRGBA::create() {
    CCLayerRGBA* p = new CCLayerRGBA();
    return ccAutoreleased(p, p->init());
}

bool CCLayerRGBA::init() {
    if (!CCLayer::init()) return false;
    resetRGBA();
    return true;
}

// --- CCLayerColor ---

CCLayerColor* CCLayerColor::create() {
    CCLayerColor* p = new CCLayerColor();
    return ccAutoreleased(p, p->init());
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color) {
    CCLayerColor* p = new CCLayerColor();
    return ccAutoreleased(p, p->initWithColor(color));
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color, GLfloat width, GLfloat height) {
    CCLayerColor* p = new CCLayerColor();
    return ccAutoreleased(p, p->initWithColor(color, width, height));
}

bool CCLayerColor::init() {
    CCSize s = CCDirector::sharedDirector()->getWinSize();
    return initWithColor(ccc4(0, 0, 0, 0), s.width, s.height);
}

bool CCLayerColor::initWithColor(const ccColor4B& color) {
    CCSize s = CCDirector::sharedDirector()->getWinSize();
    return initWithColor(color, s.width, s.height);
}

bool CCLayerColor::initWithColor(const ccColor4B& color, GLfloat w, GLfloat h) {
    // Goes first because the base init sets the window size and resets the colour state, which
    // would overwrite the values assigned below.
    if (!CCLayerRGBA::init()) return false;
    m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    // Assigned directly instead of through setColor and setOpacity, so the corner colours are not
    // refreshed until updateColor is called below.
    _displayedColor = _realColor = ccc3(color.r, color.g, color.b);
    _displayedOpacity = _realOpacity = color.a;
    setContentSize(CCSize(w, h));
    updateColor();
    return true;
}

void CCLayerColor::setContentSize(const CCSize& size) {
    // Corners run lower left, lower right, upper left, upper right, the order the triangle strip
    // in draw relies on. Corner 0 is the origin and is not written here. The base init also
    // reaches this override, first with the window size.
    m_pSquareVertices[1].x = size.width;
    m_pSquareVertices[2].y = size.height;
    m_pSquareVertices[3].x = size.width;
    m_pSquareVertices[3].y = size.height;
    CCLayerRGBA::setContentSize(size);
}

void CCLayerColor::changeWidthAndHeight(GLfloat w, GLfloat h) {
    setContentSize(CCSize(w, h));
}
void CCLayerColor::changeWidth(GLfloat w) {
    setContentSize(CCSize(w, m_obContentSize.height));
}
void CCLayerColor::changeHeight(GLfloat h) {
    setContentSize(CCSize(m_obContentSize.width, h));
}

void CCLayerColor::updateColor() {
    // Uses the displayed values, which include what the parents pass down, scaled from 0-255 to
    // 0-1: an opacity of 128 becomes about 0.502.
    ccColor4F c = {_displayedColor.r / 255.0f, _displayedColor.g / 255.0f, _displayedColor.b / 255.0f,
                   _displayedOpacity / 255.0f};
    for (ccColor4F& corner : m_pSquareColors) corner = c;
}

void CCLayerColor::setColor(const ccColor3B& color) {
    // The base call must come first, since it changes the displayed colour that updateColor copies
    // to the corners.
    CCLayerRGBA::setColor(color);
    updateColor();
}

void CCLayerColor::setOpacity(GLubyte opacity) {
    CCLayerRGBA::setOpacity(opacity);
    updateColor();
}

void CCLayerColor::updateDisplayedColor(const ccColor3B& parentColor) {
    // Without this override a parent's colour change would reach the displayed colour but not the
    // corners that are drawn.
    CCLayerRGBA::updateDisplayedColor(parentColor);
    updateColor();
}

void CCLayerColor::updateDisplayedOpacity(GLubyte parentOpacity) {
    CCLayerRGBA::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

// --- CCLayerGradient ---

CCLayerGradient* CCLayerGradient::create() {
    CCLayerGradient* p = new CCLayerGradient();
    return ccAutoreleased(p, p->init());
}

CCLayerGradient* CCLayerGradient::create(const ccColor4B& start, const ccColor4B& end) {
    CCLayerGradient* p = new CCLayerGradient();
    return ccAutoreleased(p, p->initWithColor(start, end));
}

CCLayerGradient* CCLayerGradient::create(const ccColor4B& start, const ccColor4B& end, const CCPoint& v) {
    CCLayerGradient* p = new CCLayerGradient();
    return ccAutoreleased(p, p->initWithColor(start, end, v));
}

bool CCLayerGradient::init() {
    return initWithColor(ccc4(0, 0, 0, 255), ccc4(0, 0, 0, 255));
}

bool CCLayerGradient::initWithColor(const ccColor4B& start, const ccColor4B& end) {
    // The vector points from start to end, so (0, -1) puts the start colour along the top edge and
    // the end colour along the bottom.
    return initWithColor(start, end, ccp(0, -1));
}

bool CCLayerGradient::initWithColor(const ccColor4B& start, const ccColor4B& end, const CCPoint& v) {
    // These fields are set before the base init because it ends in updateColor, which already
    // reads them.
    m_endColor = ccc3(end.r, end.g, end.b);
    m_cEndOpacity = end.a;
    m_cStartOpacity = start.a;
    m_AlongVector = v;
    m_bCompressedInterpolation = true;
    // The layer's own opacity starts at 255 since the start alpha is kept in m_cStartOpacity.
    // Passing start.a here as well would apply it twice: 128 would give about 0.25 instead of 0.5.
    return CCLayerColor::initWithColor(ccc4(start.r, start.g, start.b, 255));
}

void CCLayerGradient::updateColor() {
    float h = m_AlongVector.getLength();
    // A zero vector has no direction and would divide by zero, so the corners keep their previous
    // colours.
    if (h == 0) return;
    float c = sqrtf(2.0f);
    CCPoint u(m_AlongVector.x / h, m_AlongVector.y / h);
    // Without compression a diagonal vector runs off the corners; compression fits it in.
    if (m_bCompressedInterpolation) {
        // Scales u so that |u.x| + |u.y| equals c, which puts the extreme corners at exactly k = 0
        // and k = 1 for any direction. Unscaled, (0, -1) would run only from about 0.146 to 0.854.
        float h2 = 1 / (fabsf(u.x) + fabsf(u.y));
        u = u * (h2 * c);
    }
    float opacityf = _displayedOpacity / 255.0f;
    // The layer's colour serves as the start colour, so setColor leaves the end colour alone. The
    // layer's opacity multiplies both ends, so setOpacity fades the whole gradient.
    ccColor4F S = {_displayedColor.r / 255.0f, _displayedColor.g / 255.0f, _displayedColor.b / 255.0f,
                   m_cStartOpacity * opacityf / 255.0f};
    ccColor4F E = {m_endColor.r / 255.0f, m_endColor.g / 255.0f, m_endColor.b / 255.0f,
                   m_cEndOpacity * opacityf / 255.0f};
    auto mix = [&](float k) {
        // k: 0 at the start colour, 1 at the end colour.
        return ccColor4F{S.r + (E.r - S.r) * k, S.g + (E.g - S.g) * k, S.b + (E.b - S.b) * k,
                         S.a + (E.a - S.a) * k};
    };
    // Must keep the order of m_pSquareVertices, as result i colours vertex i.
    const CCPoint corners[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        // Gives -0.5 to 0.5. For the vector (1, 1) with compression, the lower-left corner gets k
        // = 0, the upper right 1 and the other two 0.5.
        float along = (corners[i].x * u.x + corners[i].y * u.y) / (2.0f * c);
        m_pSquareColors[i] = mix(0.5f + along);
    }
}

void CCLayerGradient::setEndColor(const ccColor3B& color) {
    m_endColor = color;
    updateColor();
}

void CCLayerGradient::setStartOpacity(GLubyte o) {
    m_cStartOpacity = o;
    updateColor();
}

void CCLayerGradient::setEndOpacity(GLubyte o) {
    m_cEndOpacity = o;
    updateColor();
}

void CCLayerGradient::setVector(const CCPoint& v) {
    m_AlongVector = v;
    updateColor();
}

void CCLayerGradient::setCompressedInterpolation(bool compress) {
    m_bCompressedInterpolation = compress;
    updateColor();
}

void CCLayerColor::draw() {
    CCRenderer* renderer = CCDirector::sharedDirector()->getRenderer();
    if (!renderer) return;
    ccV3F_C4B_T2F corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = {vertex3(m_pSquareVertices[i].x, m_pSquareVertices[i].y, 0),
                      ccc4BFromccc4F(m_pSquareColors[i]), tex2(0, 0)};
    // The strip's triangles 0-1-2 and 1-2-3 cover the rectangle. No texture is passed, so the zero
    // texture coordinates are mere filler and the corner colours alone decide the fill.
    renderer->drawTriangles(nullptr, m_tBlendFunc, corners, 4, GL_TRIANGLE_STRIP);
}

NS_CC_END
