#pragma once
// The game's web view. This platform has no native browser view: the "native" object loads the
// address with the engine's HTTP client and reports the page's events to the callback, which is
// what the game's users of the view (tracker calls, notices) rely on.
#include <string>

#include "cocos-ext.h"
#include "cocos2d.h"

class TQWebView_Callback {
public:
    virtual ~TQWebView_Callback() = default;
    virtual bool shouldStartLoad(const char* address) = 0;
    virtual void didStartLoad() = 0;
    virtual void didFinishLoad() = 0;
    virtual void didFailLoad(const char* error) = 0;
};

// The platform side: one page per object.
class TQWebView_Linux : public cocos2d::CCObject {
public:
    void setCallback(TQWebView_Callback* callback) { m_callback = callback; }
    void showWebView(float x, float y, float width, float height);
    void updateURL(const char* address);
    // Forgets the page and the callback: a reply still on its way calls nobody.
    void removeWebView();

    bool isShown() const { return m_shown; }
    const cocos2d::CCRect& getFrame() const { return m_frame; }
    // The last address asked for, as given.
    const std::string& getURL() const { return m_url; }

    // The address with its percent escapes decoded, as the page's callback is given it.
    static std::string decodedAddress(const char* address);
    // What the log may show of an address: scheme, host and path, never the query.
    static std::string loggableAddress(const char* address);

private:
    void onLoaded(cocos2d::extension::CCHttpClient* client, cocos2d::extension::CCHttpResponse* response);

    TQWebView_Callback* m_callback = nullptr;  // not owned
    bool m_shown = false;
    cocos2d::CCRect m_frame;
    std::string m_url;
};

class TQWebView : public cocos2d::CCObject {
public:
    static TQWebView* create();
    ~TQWebView() override;

    // Frame in points, relative to the engine's view.
    void showWebView(const char* address, float x, float y, float width, float height);
    void setCallback(TQWebView_Callback* callback);
    TQWebView_Linux* getNativeView() const { return m_native; }
    bool isShown() const { return m_native && m_native->isShown(); }

private:
    TQWebView_Linux* m_native = nullptr;
    TQWebView_Callback* m_callback = nullptr;
};
