#pragma once
// The one place through which the game changes scenes. It mirrors the director's scene stack, runs
// one fade transition at a time, and carries one shared set of overlays (status bar, dimmers,
// loading indicator, dialogs, tutorial guide, timers) onto whichever scene is current.
#include <vector>

#include "cocos2d.h"
#include "services/OverlayService.h"

class CGameSceneFadeLayer;
class CGameTimerLayer;
class CGameLoadingLayer;
class CGameTalkingLayer;
class CGameDialogLayer;
class CGameErrDialogLayer;
class CGameFloatNoticeLayer;
class CGameLevelUpLayer;
class CGamePlayerInfoLayer;
class FTUEScene;
class FTUEData;
class TQWebView;
class WebViewCallBackObject;

class CGameSceneManager : public cocos2d::CCObject {
public:
    // One flag per overlay that can show; the transition flag also tells that a transition runs.
    enum Flag {
        kTransition,
        kBlocker,
        kDimmer,
        kLevelUp,
        kLoading,
        kTalk,
        kMessageBox,
        kDownload,
        kGuide,
        kErrorDimmer,
        kErrorDialog,
        kFlagCount
    };

    static CGameSceneManager* getInstance();
    static void purge();
    // The manager if one exists, without creating it.
    static CGameSceneManager* existingInstance();

    void update(float dt) override;

    // Scenes.
    void setRootScene(cocos2d::CCScene* scene);
    void replaceScene(cocos2d::CCScene* scene, float fade);
    void pushScene(cocos2d::CCScene* scene, float fade);
    void popScene(float fade);
    void popToRootScene(float fade);
    void replaceRootScene(cocos2d::CCScene* scene, float fade);
    static CGamePlayerInfoLayer* sharedPlayerInfoLayer();
    // The title screen is the client's; it installs its maker at start-up (the installer keeps
    // ownership). Null without one.
    class WelcomeSceneMaker {
    public:
        virtual ~WelcomeSceneMaker() = default;
        virtual cocos2d::CCScene* welcomeScene() = 0;
    };
    static void setWelcomeSceneMaker(WelcomeSceneMaker* maker);
    static cocos2d::CCScene* createWelcomeScene();
    CGamePlayerInfoLayer* getPlayerInfoLayer() const { return m_playerInfoLayer; }

    // Timers.
    void addTimer(int id, float totalSeconds, cocos2d::CCObject* finishTarget,
                  cocos2d::SEL_CallFunc finishCallback, float tickSeconds = 0,
                  cocos2d::CCObject* tickTarget = nullptr, cocos2d::SEL_CallFunc tickCallback = nullptr);
    void removeTimer(int id);

    // Overlays. "Once" entry points return false, and do nothing, while their overlay shows.
    bool showLoading();
    void hideLoading();
    bool blockTouches();
    void unblockTouches();
    bool showLevelUp(int firstLevel, int lastLevel, cocos2d::CCObject* target,
                     cocos2d::SEL_CallFunc callback);
    bool showTalking(const char* key, int flag, cocos2d::CCObject* lineTarget,
                     cocos2d::SEL_CallFunc lineCallback, cocos2d::CCObject* endTarget,
                     cocos2d::SEL_CallFunc endCallback);
    bool showTextMessage(const char* text);
    bool showMessageBox(const char* message, const char* title, const char* text1,
                        cocos2d::SEL_MenuHandler callback1, cocos2d::CCObject* target1, const char* text2,
                        cocos2d::SEL_MenuHandler callback2, cocos2d::CCObject* target2, const char* text3,
                        cocos2d::SEL_MenuHandler callback3, cocos2d::CCObject* target3, int titleFontSize);
    bool showMessageBoxTwoButtons(const char* message, const char* title, const char* text1,
                                  cocos2d::SEL_MenuHandler callback1, cocos2d::CCObject* target1,
                                  const char* text2, cocos2d::SEL_MenuHandler callback2,
                                  cocos2d::CCObject* target2, int titleFontSize);
    // The "reload the game?" box: OK returns to the login screen, cancel calls the caller.
    bool showReloadGameBox(cocos2d::SEL_MenuHandler cancelCallback, cocos2d::CCObject* cancelTarget);
    bool showErrorCode(int code);
    void showFloatNotice(const char* text, FloatNotice kind);
    bool showFTUEGuide(FTUEData* step, const cocos2d::CCPoint& point);
    void hideFTUEGuide();
    // Hidden: loads the address in a view outside the screen (tracker calls); otherwise opens the
    // web notice popup over the running scene.
    void openWebView(const char* address, bool hidden);
    void releaseWebView(float dt);
    TQWebView* getHiddenWebView() const { return m_webView; }
    void resetMessageBoxFlag() { m_showing[kMessageBox] = false; }
    void resetErrorDialogFlag() { m_showing[kErrorDialog] = false; }
    void resetTalkingFlag() { m_showing[kTalk] = false; }
    void resetLevelUpFlag() { m_showing[kLevelUp] = false; }
    // The closings the boxes report (MessageBoxClosed, ErrorDialogClosed, LevelUpClosed).
    void onMessageBoxClosed(cocos2d::CCObject*) { resetMessageBoxFlag(); }
    void onErrorDialogClosed(cocos2d::CCObject*) { resetErrorDialogFlag(); }
    void onLevelUpClosed(cocos2d::CCObject*) { resetLevelUpFlag(); }

    // Read-outs for the game and its tests.
    bool isShowing(Flag flag) const { return m_showing[flag]; }
    bool isTransitionRunning() const { return m_showing[kTransition]; }
    const std::vector<cocos2d::CCScene*>& getSceneStack() const { return m_stack; }
    CGameSceneFadeLayer* getTransitionLayer() const { return m_fadeLayer; }
    CGameSceneFadeLayer* getBlockerLayer() const { return m_blockLayer; }
    CGameSceneFadeLayer* getDimmerLayer() const { return m_dimLayer; }
    CGameSceneFadeLayer* getErrorDimmerLayer() const { return m_errorDimLayer; }
    CGameTimerLayer* getTimerLayer() const { return m_timerLayer; }
    CGameLoadingLayer* getLoadingLayer() const { return m_loadingLayer; }
    CGameLevelUpLayer* getLevelUpLayer() const { return m_levelUpLayer; }
    CGameTalkingLayer* getTalkingLayer() const { return m_talkingLayer; }
    CGameDialogLayer* getMessageBox() const { return m_messageBox; }
    CGameFloatNoticeLayer* getFloatNoticeLayer() const { return m_floatNoticeLayer; }
    FTUEScene* getGuideLayer() const { return m_guideLayer; }
    CGameErrDialogLayer* getErrorDialog() const { return m_errorDialog; }

private:
    CGameSceneManager();
    ~CGameSceneManager() override;
    bool init();
    void tearDown();

    // An overlay in attach order, with its depth and, for those that show, its touch priority.
    struct Overlay {
        cocos2d::CCLayer* layer;
        int depth;
        int priority;
        int flag;  // -1: always attached, no touches of the manager's
    };
    void attachOverlays(cocos2d::CCScene* scene);
    void detachOverlays();
    void registerTouches(cocos2d::CCLayer* layer, int priority);
    void unregisterTouches(cocos2d::CCLayer* layer);
    bool showOnce(Flag flag);
    void observeClosings();
    void forgetClosings();
    int priorityOf(Flag flag) const;
    cocos2d::CCLayer* layerOf(Flag flag) const;

    void startFadeIn(cocos2d::SEL_CallFunc switchStep);
    void fadeOutThenFinish();
    void switchReplace();
    void switchPush();
    void switchPop();
    void switchPopToRoot();
    void finishTransition();
    void closeInfoFrame();
    void followDimmer(Flag dimmer, bool wanted);
    void onAndroidBack(cocos2d::CCObject* sender);
    void dropWebView();

    CGameSceneFadeLayer* m_fadeLayer = nullptr;
    CGameSceneFadeLayer* m_blockLayer = nullptr;
    CGameSceneFadeLayer* m_dimLayer = nullptr;
    CGameTimerLayer* m_timerLayer = nullptr;
    CGameLevelUpLayer* m_levelUpLayer = nullptr;
    CGameLoadingLayer* m_loadingLayer = nullptr;
    CGameTalkingLayer* m_talkingLayer = nullptr;
    CGameDialogLayer* m_messageBox = nullptr;
    CGameFloatNoticeLayer* m_floatNoticeLayer = nullptr;
    FTUEScene* m_guideLayer = nullptr;
    CGameSceneFadeLayer* m_errorDimLayer = nullptr;
    CGameErrDialogLayer* m_errorDialog = nullptr;
    CGamePlayerInfoLayer* m_playerInfoLayer = nullptr;
    std::vector<Overlay> m_overlays;

    bool m_showing[kFlagCount] = {};
    cocos2d::CCScene* m_pendingScene = nullptr;
    std::vector<cocos2d::CCScene*> m_stack;
    float m_fadeDuration = 0;
    TQWebView* m_webView = nullptr;
    WebViewCallBackObject* m_webViewCallback = nullptr;
};
