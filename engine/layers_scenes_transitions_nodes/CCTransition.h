#pragma once
#include "cocoa/ccTypes.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

NS_CC_BEGIN

typedef enum {
    kCCTransitionOrientationLeftOver = 0,
    kCCTransitionOrientationRightOver = 1,
    kCCTransitionOrientationUpOver = 0,
    kCCTransitionOrientationDownOver = 1,
} tOrientation;

// A scene that shows the change from the running scene to a new one over a duration, then
// replaces itself with the new scene. Touches are off while it runs.
class CCTransitionScene : public CCScene {
public:
    CCTransitionScene() = default;
    ~CCTransitionScene() override;

    static CCTransitionScene* create(float t, CCScene* scene);
    virtual bool initWithDuration(float t, CCScene* scene);

    void draw() override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

    // Ends the transition: restores both scenes and hands over to the new one.
    void finish();
    // Hides the old scene and shows the new one (the middle of a fade).
    void hideOutShowIn();

    CCScene* getInScene() { return m_pInScene; }
    CCScene* getOutScene() { return m_pOutScene; }
    float getDuration() { return m_fDuration; }

protected:
    virtual void sceneOrder();
    void setNewScene(float dt);

    CCScene* m_pInScene = nullptr;
    CCScene* m_pOutScene = nullptr;
    float m_fDuration = 0;
    bool m_bIsInSceneOnTop = true;
    bool m_bIsSendCleanupToScene = false;
};

// A transition with an orientation (which side the new scene comes from).
class CCTransitionSceneOriented : public CCTransitionScene {
public:
    static CCTransitionSceneOriented* create(float t, CCScene* scene, tOrientation orientation);
    virtual bool initWithDuration(float t, CCScene* scene, tOrientation orientation);
    using CCTransitionScene::initWithDuration;

protected:
    tOrientation m_eOrientation = kCCTransitionOrientationLeftOver;
};

// Fades the old scene out to a colour, then the new scene in from it.
class CCTransitionFade : public CCTransitionScene {
public:
    static CCTransitionFade* create(float duration, CCScene* scene, const ccColor3B& color);
    static CCTransitionFade* create(float duration, CCScene* scene);
    virtual bool initWithDuration(float t, CCScene* scene, const ccColor3B& color);
    bool initWithDuration(float t, CCScene* scene) override;

    void onEnter() override;
    void onExit() override;

protected:
    ccColor4B m_tColor = {0, 0, 0, 0};
};

// The new scene slides in from the left over the old one (and the other sides).
class CCTransitionMoveInL : public CCTransitionScene {
public:
    static CCTransitionMoveInL* create(float t, CCScene* scene);
    void onEnter() override;

protected:
    virtual void initScenes();
    virtual CCPoint startOffset();
};

class CCTransitionMoveInR : public CCTransitionMoveInL {
public:
    static CCTransitionMoveInR* create(float t, CCScene* scene);

protected:
    CCPoint startOffset() override;
};

class CCTransitionMoveInT : public CCTransitionMoveInL {
public:
    static CCTransitionMoveInT* create(float t, CCScene* scene);

protected:
    CCPoint startOffset() override;
};

class CCTransitionMoveInB : public CCTransitionMoveInL {
public:
    static CCTransitionMoveInB* create(float t, CCScene* scene);

protected:
    CCPoint startOffset() override;
};

NS_CC_END
