/*
 * Opens an address by a plain HTTP GET and turns the outcome into web page events. TQWebView makes
 * its TQWebView_Linux on the first showWebView() call and passes the callback on; the native
 * object asks the callback for leave, sends the request and reports from onLoaded(). The m_shown
 * flag guards the whole path: new addresses and late replies are dropped while it is false.
 */
#include "TQWebView.h"

USING_NS_CC;
USING_NS_CC_EXT;

void TQWebView_Linux::showWebView(float x, float y, float width, float height) {
    if (m_shown) {
        CCLog("You can't show an existing webview");
        return;
    }
    m_shown = true;
    m_frame = CCRectMake(x, y, width, height);
}

std::string TQWebView_Linux::decodedAddress(const char* address) {
    std::string out;
    for (const char* p = address ? address : ""; *p; ++p) {
        auto hex = [](char c) {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        // A percent sign not followed by two hex digits is copied as it is. "%2F" gives 2 * 16 +
        // 15 = 47, a slash. At the end of the string p[1] is the terminator, so the test stops
        // before p[2] is read.
        if (*p == '%' && hex(p[1]) >= 0 && hex(p[2]) >= 0) {
            out += static_cast<char>(hex(p[1]) * 16 + hex(p[2]));
            p += 2;
        } else {
            out += *p;
        }
    }
    return out;
}

std::string TQWebView_Linux::loggableAddress(const char* address) {
    std::string s = address ? address : "";
    // Tracker addresses carry the player's and the device's identifiers in their query.
    size_t cut = s.find_first_of("?#");
    if (cut != std::string::npos) s.erase(cut);
    return s;
}

void TQWebView_Linux::updateURL(const char* address) {
    if (!m_shown || !address) return;
    // Stored before the callback can refuse, so getURL() also returns a refused address.
    m_url = address;
    if (m_callback && !m_callback->shouldStartLoad(decodedAddress(address).c_str())) return;
    // No page is drawn here: the address is fetched so its server sees the visit.
    CCLog("TQWebView: opening %s", loggableAddress(address).c_str());
    CCHttpRequest* request = new CCHttpRequest();
    request->setRequestType(CCHttpRequest::kHttpGet);
    request->setUrl(address);
    request->setResponseCallback(this, httpresponse_selector(TQWebView_Linux::onLoaded));
    // The shared client's own time-outs apply; they are its users' common setting.
    CCHttpClient::getInstance()->send(request);
    // The client retains a sent request, so this only gives up the reference from new.
    request->release();
    if (m_callback) m_callback->didStartLoad();
}

void TQWebView_Linux::removeWebView() {
    m_shown = false;
    m_callback = nullptr;
}

void TQWebView_Linux::onLoaded(CCHttpClient*, CCHttpResponse* response) {
    if (!m_shown || !m_callback) return;
    // A missing response counts as code 0 and is reported as a failure.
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
        m_native->removeWebView();
        m_native->release();
    }
}

void TQWebView::showWebView(const char* address, float x, float y, float width, float height) {
    if (!m_native) {
        m_native = new TQWebView_Linux();
        m_native->setCallback(m_callback);
    }
    // Read before showWebView() sets the flag: a second call while shown loads nothing and keeps
    // the first frame.
    bool alreadyShown = m_native->isShown();
    m_native->showWebView(x, y, width, height);
    if (!alreadyShown) m_native->updateURL(address);
}

void TQWebView::setCallback(TQWebView_Callback* callback) {
    m_callback = callback;
    if (m_native) m_native->setCallback(callback);
}
