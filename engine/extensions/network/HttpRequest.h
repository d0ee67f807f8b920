/*
 * Carries one HTTP request's settings from the sender to the shared client, and later to the reply
 * handler, which can read them back. The URL, body, tag and headers are copied in, so the sender's
 * buffers may go away after each call, while the user data stays a plain pointer that this class
 * never frees.
 */
#pragma once
#include <string>
#include <vector>

#include "cocos2d.h"

NS_CC_EXT_BEGIN

class CCHttpClient;
class CCHttpResponse;
// The macro casts a subclass's method to this base type, so the target passed along with it must
// really be an object of that subclass.
typedef void (CCObject::*SEL_HttpResponse)(CCHttpClient* client, CCHttpResponse* response);
#define httpresponse_selector(_SELECTOR) (cocos2d::extension::SEL_HttpResponse)(&_SELECTOR)

// One request for the shared HTTP client. The response callback's target is retained for the
// request's lifetime; the caller's pair is only carried along for whoever handles the reply and is
// never retained, since that hold belongs to the sender.
class CCHttpRequest : public CCObject {
protected:
    CCObject* _pCallerTarget = nullptr;
    SEL_CallFuncO _pCallerSelector = nullptr;

public:
    enum HttpRequestType { kHttpGet, kHttpPost, kHttpPut, kHttpDelete, kHttpUnkown };

    CCHttpRequest() = default;
    ~CCHttpRequest() override;

    virtual CCObject* getCallerTarget() { return _pCallerTarget; }
    virtual void setCallerTarget(CCObject* target) { _pCallerTarget = target; }
    virtual SEL_CallFuncO getCallerSelector() { return _pCallerSelector; }
    virtual void setCallerSelector(SEL_CallFuncO selector) { _pCallerSelector = selector; }

    void setRequestType(HttpRequestType type) { _requestType = type; }
    HttpRequestType getRequestType() const { return _requestType; }

    void setUrl(const char* url) { _url = url ? url : ""; }
    const char* getUrl() const { return _url.c_str(); }

    void setRequestData(const char* buffer, unsigned int len) {
        // A null buffer gives an empty range whatever len says, so (null, 5) clears the body. Zero
        // bytes are kept like any others.
        _requestData.assign(buffer, buffer + (buffer ? len : 0));
    }
    // Null for an empty body. Otherwise it points into the vector without a closing zero, so read
    // it with getRequestDataSize() and not after the next setRequestData().
    char* getRequestData() { return _requestData.empty() ? nullptr : _requestData.data(); }
    int getRequestDataSize() const { return int(_requestData.size()); }

    void setTag(const char* tag) { _tag = tag ? tag : ""; }
    const char* getTag() const { return _tag.c_str(); }

    void setUserData(void* pUserData) { _pUserData = pUserData; }
    void* getUserData() const { return _pUserData; }

    void setResponseCallback(CCObject* pTarget, SEL_HttpResponse pSelector);
    CCObject* getTarget() const { return _pTarget; }
    SEL_HttpResponse getSelector() const { return _pSelector; }

    void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
    const std::vector<std::string>& getHeaders() const { return _headers; }

protected:
    HttpRequestType _requestType = kHttpUnkown;
    std::string _url;
    std::vector<char> _requestData;
    std::string _tag;
    CCObject* _pTarget = nullptr;
    SEL_HttpResponse _pSelector = nullptr;
    void* _pUserData = nullptr;
    std::vector<std::string> _headers;
};

NS_CC_EXT_END
