#pragma once
#include "base_nodes/CCNode.h"
#include "platform/CCAccelerometerDelegate.h"
#include "touch_dispatcher/CCTouchDelegateProtocol.h"

NS_CC_BEGIN

typedef enum {
    kCCTouchesAllAtOnce,  // standard delegate: every touch as a set
    kCCTouchesOneByOne,   // targeted delegate: one touch at a time, claimed in ccTouchBegan
} ccTouchesMode;

class CCKeypadDelegate {
public:
    virtual ~CCKeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

// A full-window node that can receive touches (while it runs and its touch flag is set),
// accelerometer and keypad events.
class CCLayer : public CCNode,
                public CCTouchDelegate,
                public CCAccelerometerDelegate,
                public CCKeypadDelegate {
public:
    CCLayer();
    ~CCLayer() override;
    bool init() override;
    static CCLayer* create();

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

    void didAccelerate(CCAcceleration* pAccelerationValue) override { CC_UNUSED_PARAM(pAccelerationValue); }

    // The layer answers true by default: override to claim only the touches it wants.
    bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent) override;

    // Registers the layer with the director's dispatcher in its touch mode and priority;
    // called on enter when touches are enabled. Override for another registration.
    virtual void registerWithTouchDispatcher();

    virtual bool isTouchEnabled() { return m_bTouchEnabled; }
    virtual void setTouchEnabled(bool value);
    virtual void setTouchMode(ccTouchesMode mode);
    virtual int getTouchMode() { return m_eTouchMode; }
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority() { return m_nTouchPriority; }
    // Whether a claimed touch is hidden from the delegates after this one (one-by-one mode).
    virtual void setSwallowsTouches(bool swallows);
    virtual bool isSwallowsTouches() { return m_bSwallowsTouches; }

    virtual bool isAccelerometerEnabled() { return m_bAccelerometerEnabled; }
    // While running and enabled the layer is the accelerometer's delegate.
    virtual void setAccelerometerEnabled(bool value);
    virtual void setAccelerometerInterval(double interval);
    virtual bool isKeypadEnabled() { return m_bKeypadEnabled; }
    virtual void setKeypadEnabled(bool value) { m_bKeypadEnabled = value; }

protected:
    void reregister();

    bool m_bTouchEnabled = false;
    bool m_bAccelerometerEnabled = false;
    bool m_bKeypadEnabled = false;
    bool m_bSwallowsTouches = true;
    bool m_bRegistered = false;
    int m_nTouchPriority = 0;
    ccTouchesMode m_eTouchMode = kCCTouchesAllAtOnce;
};

class CCLayerRGBA : public CCRGBAMixin<CCLayer> {
public:
    static CCLayerRGBA* create();
    bool init() override;
};

// A layer filled with one colour (drawn by the renderer; state only headless).
class CCLayerColor : public CCLayerRGBA, public CCBlendProtocol {
public:
    static CCLayerColor* create();
    static CCLayerColor* create(const ccColor4B& color);
    static CCLayerColor* create(const ccColor4B& color, GLfloat width, GLfloat height);
    bool init() override;
    virtual bool initWithColor(const ccColor4B& color);
    virtual bool initWithColor(const ccColor4B& color, GLfloat width, GLfloat height);

    void setContentSize(const CCSize& size) override;
    void changeWidth(GLfloat w);
    void changeHeight(GLfloat h);
    void changeWidthAndHeight(GLfloat w, GLfloat h);

    void setColor(const ccColor3B& color) override;
    void setOpacity(GLubyte opacity) override;
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    void updateDisplayedOpacity(GLubyte parentOpacity) override;
    ccBlendFunc getBlendFunc() override { return m_tBlendFunc; }
    void setBlendFunc(ccBlendFunc blendFunc) override { m_tBlendFunc = blendFunc; }
    void draw() override;

    // Corner colours in drawing order (bottom left, bottom right, top left, top right).
    const ccColor4F* getSquareColors() const { return m_pSquareColors; }
    const ccVertex2F* getSquareVertices() const { return m_pSquareVertices; }

protected:
    virtual void updateColor();

    ccBlendFunc m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    ccVertex2F m_pSquareVertices[4] = {};
    ccColor4F m_pSquareColors[4] = {};
};

// A layer with a linear gradient from a start colour to an end colour along a vector.
class CCLayerGradient : public CCLayerColor {
public:
    static CCLayerGradient* create();
    static CCLayerGradient* create(const ccColor4B& start, const ccColor4B& end);
    static CCLayerGradient* create(const ccColor4B& start, const ccColor4B& end, const CCPoint& v);
    bool init() override;
    virtual bool initWithColor(const ccColor4B& start, const ccColor4B& end);
    virtual bool initWithColor(const ccColor4B& start, const ccColor4B& end, const CCPoint& v);
    using CCLayerColor::initWithColor;

    const ccColor3B& getStartColor() { return _realColor; }
    void setStartColor(const ccColor3B& color) { setColor(color); }
    const ccColor3B& getEndColor() { return m_endColor; }
    void setEndColor(const ccColor3B& color);
    GLubyte getStartOpacity() { return m_cStartOpacity; }
    void setStartOpacity(GLubyte o);
    GLubyte getEndOpacity() { return m_cEndOpacity; }
    void setEndOpacity(GLubyte o);
    const CCPoint& getVector() { return m_AlongVector; }
    void setVector(const CCPoint& v);
    // With compressed interpolation the whole gradient shows for non-cardinal vectors.
    void setCompressedInterpolation(bool bCompressedInterpolation);
    bool isCompressedInterpolation() { return m_bCompressedInterpolation; }

protected:
    void updateColor() override;

    ccColor3B m_endColor = {0, 0, 0};
    GLubyte m_cStartOpacity = 255;
    GLubyte m_cEndOpacity = 255;
    CCPoint m_AlongVector = CCPoint(0, -1);
    bool m_bCompressedInterpolation = true;
};

NS_CC_END
