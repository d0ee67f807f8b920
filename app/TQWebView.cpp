/*
 * Fetches the address over HTTP and tells the callback how the load went; nothing is drawn here.
 * TQWebView creates the native object on the first show, passes the callback on to it and detaches
 * it when destroyed.
 */
#include "app/TQWebView.h"

USING_NS_CC;
USING_NS_CC_EXT;

void TQWebView_Linux::showWebView(float x, float y, float width, float height) {
    // A second show keeps the first frame.
    if (m_shown) {
        CCLog("You can't show an existing webview");
        return;
    }
    m_shown = true;
    m_frame = CCRectMake(x, y, width, height);
}

void TQWebView_Linux::updateURL(const char* address) {
    if (!m_shown || !address) return;
    // The callback can refuse the address; then no request is sent and didStartLoad() is not
    // called.
    if (m_callback && !m_callback->shouldStartLoad(address)) return;
    CCHttpRequest* request = new CCHttpRequest();
    request->setRequestType(CCHttpRequest::kHttpGet);
    request->setUrl(address);
    request->setResponseCallback(this, httpresponse_selector(TQWebView_Linux::onLoaded));
    // The shared client's own time-outs apply; they are its users' common setting.
    CCHttpClient::getInstance()->send(request);
    // The client retains the request in send(), so only the creator's own reference is dropped
    // here.
    request->release();
    if (m_callback) m_callback->didStartLoad();
}

void TQWebView_Linux::removeWebView() {
    m_shown = false;
    m_callback = nullptr;
}

void TQWebView_Linux::onLoaded(CCHttpClient*, CCHttpResponse* response) {
    // The reply may arrive after removeWebView(), which cleared both; it is then ignored.
    if (!m_shown || !m_callback) return;
    // A missing response counts as code 0 and is reported as "HTTP status 0".
    int code = response ? response->getResponseCode() : 0;
    if (response && response->isSucceed() && code < 400) {
        m_callback->didFinishLoad();
        return;
    }
    std::string error = response && *response->getErrorBuffer() ? response->getErrorBuffer()
                                                                : "HTTP status " + std::to_string(code);
    m_callback->didFailLoad(error.c_str());
}

TQWebView* TQWebView::create() {
    TQWebView* v = new TQWebView();
    v->autorelease();
    return v;
}

TQWebView::~TQWebView() {
    if (m_native) {
        // A pending request can keep the native object alive past this release, so it is cut off
        // from the callback first.
        m_native->removeWebView();
        m_native->release();
    }
}

void TQWebView::showWebView(const char* address, float x, float y, float width, float height) {
    if (!m_native) {
        m_native = new TQWebView_Linux();
        // Must come before updateURL(), which asks the callback for permission.
        m_native->setCallback(m_callback);
    }
    // Read before showWebView() sets the flag. A repeated show therefore does not load its
    // address.
    bool alreadyShown = m_native->isShown();
    m_native->showWebView(x, y, width, height);
    if (!alreadyShown) m_native->updateURL(address);
}

void TQWebView::setCallback(TQWebView_Callback* callback) {
    m_callback = callback;
    if (m_native) m_native->setCallback(callback);
}
