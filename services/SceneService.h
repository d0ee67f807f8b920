#pragma once
// The scene stack and the session around it.
namespace cocos2d {
class CCScene;
}  // namespace cocos2d

class SceneService {
public:
    virtual ~SceneService() = default;
    virtual void pushScene(cocos2d::CCScene* scene, float fade) = 0;
    virtual void popScene(float fade) = 0;
    virtual void popToRootScene(float fade) = 0;
    // Whether a scene change still fades: a push or pop asked for meanwhile is dropped.
    virtual bool transitionRunning() { return false; }
    // Whether a player is logged in and playing; a new automatic login; leaving the game for the
    // login screen, which loginScene makes.
    virtual bool inGame() = 0;
    virtual void autoLogin() = 0;
    virtual void leaveGame() = 0;
    virtual cocos2d::CCScene* loginScene() = 0;
};
