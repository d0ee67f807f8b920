#pragma once
#include <string>
#include <vector>

#include "cocoa/CCGeometry.h"
#include "cocoa/CCSet.h"

NS_CC_BEGIN

class EGLTouchDelegate;
class CCTouch;
class CCPlatformWindow;

enum ResolutionPolicy {
    // The whole design area fills the frame, stretched.
    kResolutionExactFit,
    // The frame is filled without distortion; part of the design area may be cut.
    kResolutionNoBorder,
    // The whole design area shows without distortion; borders may remain.
    kResolutionShowAll,
    // The design height is kept; the design width follows the frame's aspect ratio.
    kResolutionFixedHeight,
    // The design width is kept; the design height follows the frame's aspect ratio.
    kResolutionFixedWidth,
    kResolutionUnKnown,
};

enum CCTouchPhase { kCCTouchPhaseBegan, kCCTouchPhaseMoved, kCCTouchPhaseEnded, kCCTouchPhaseCancelled };

// The window the engine draws into: the frame (screen pixels), the design resolution the game
// lays out in, the scale between them, the scissor box and the touches the platform reports.
// Headless it is state only; touches are injected through handleTouches* or queueTouch. In a
// desktop window the window's mouse and keyboard come in as well, before the queued touches.
class CCEGLView {
public:
    static CCEGLView* sharedOpenGLView();

    // Ends the view: the shared view is deleted and the next sharedOpenGLView makes a new one.
    void end();
    bool isOpenGLReady() { return true; }
    void swapBuffers() {}
    void setIMEKeyboardState(bool bOpen) { CC_UNUSED_PARAM(bOpen); }

    const CCSize& getFrameSize() const { return m_obScreenSize; }
    void setFrameSize(float width, float height);
    // The part of the design area that shows on the frame, and where it starts.
    CCSize getVisibleSize() const;
    CCPoint getVisibleOrigin() const;
    void setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy);
    const CCSize& getDesignResolutionSize() const { return m_obDesignResolutionSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_eResolutionPolicy; }

    void setTouchDelegate(EGLTouchDelegate* pDelegate) { m_pDelegate = pDelegate; }
    EGLTouchDelegate* getTouchDelegate() const { return m_pDelegate; }

    // The desktop window the frames go to (not owned; null headless). Its size is the frame.
    void setPlatformWindow(CCPlatformWindow* window);
    CCPlatformWindow* getPlatformWindow() const { return m_pWindow; }

    // Points are design units; they are turned into frame pixels with the scale and viewport.
    void setViewPortInPoints(float x, float y, float w, float h);
    void setScissorInPoints(float x, float y, float w, float h);
    void setScissorEnabled(bool enabled) { m_bScissorEnabled = enabled; }
    bool isScissorEnabled() const { return m_bScissorEnabled; }
    // The scissor box in design units.
    CCRect getScissorRect() const;
    // The scissor box in frame pixels, as it would go to the GPU.
    const CCRect& getScissorBoxInPixels() const { return m_obScissorBox; }

    void setViewName(const char* pszViewName) { m_szViewName = pszViewName ? pszViewName : ""; }
    const char* getViewName() const { return m_szViewName.c_str(); }

    // Touches from the platform, in frame pixels from the top left; ids are the platform's.
    // At most 5 touches are tracked at once; each gets the lowest free CCTouch id.
    void handleTouchesBegin(int num, int ids[], float xs[], float ys[]);
    void handleTouchesMove(int num, int ids[], float xs[], float ys[]);
    void handleTouchesEnd(int num, int ids[], float xs[], float ys[]);
    void handleTouchesCancel(int num, int ids[], float xs[], float ys[]);

    // Queues one touch event for the next frame (the director polls before it updates).
    void queueTouch(CCTouchPhase phase, int id, float x, float y);
    void pollInputEvents();

    const CCRect& getViewPortRect() const { return m_obViewPortRect; }
    float getScaleX() const { return m_fScaleX; }
    float getScaleY() const { return m_fScaleY; }

private:
    CCEGLView();
    ~CCEGLView();
    void updateDesignResolution();
    void getSetOfTouchesEndOrCancel(CCSet& set, int num, int ids[], float xs[], float ys[]);
    int slotFor(int platformId) const;
    void setTouchFromFrame(CCTouch* touch, int slot, float x, float y);

    static constexpr int kMaxTouches = 5;
    struct QueuedTouch {
        CCTouchPhase phase;
        int id;
        float x, y;
    };

    EGLTouchDelegate* m_pDelegate = nullptr;
    CCPlatformWindow* m_pWindow = nullptr;
    CCSize m_obScreenSize;
    CCSize m_obDesignResolutionSize;
    CCRect m_obViewPortRect;
    CCRect m_obScissorBox;
    bool m_bScissorEnabled = false;
    std::string m_szViewName;
    float m_fScaleX = 1, m_fScaleY = 1;
    ResolutionPolicy m_eResolutionPolicy = kResolutionUnKnown;
    CCTouch* m_pTouches[kMaxTouches] = {};
    int m_touchIds[kMaxTouches] = {};
    std::vector<QueuedTouch> m_queue;
};

NS_CC_END
