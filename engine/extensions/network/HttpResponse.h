/*
 * Gathers the outcome of one request: the success flag, status code, header and body bytes and
 * error text. Whoever performs the transfer fills it through the setters, and the callback reads
 * it through the getters. The request stays reachable from here, so its tag and user data can be
 * read as well.
 */
#pragma once
#include <string>
#include <vector>

#include "network/HttpRequest.h"

NS_CC_EXT_BEGIN

// The reply to one request: it holds the request, and copies the caller's pair from it when made
// so that the reply handler finds the screen that asked.
class CCHttpResponse : public CCObject {
protected:
    CCObject* _pCallerTarget = nullptr;
    SEL_CallFuncO _pCallerSelector = nullptr;

public:
    explicit CCHttpResponse(CCHttpRequest* request);
    ~CCHttpResponse() override;

    virtual CCObject* getCallerTarget() { return _pCallerTarget; }
    virtual void setCallerTarget(CCObject* target) { _pCallerTarget = target; }
    virtual SEL_CallFuncO getCallerSelector() { return _pCallerSelector; }
    virtual void setCallerSelector(SEL_CallFuncO selector) { _pCallerSelector = selector; }

    CCHttpRequest* getHttpRequest() const { return _pHttpRequest; }
    bool isSucceed() const { return _succeed; }
    // Points at the reply's own bytes, so changes show in the reply and the pointer ends with it.
    std::vector<char>* getResponseData() { return &_responseData; }
    std::vector<char>* getResponseHeader() { return &_responseHeader; }
    int getResponseCode() const { return _responseCode; }
    const char* getErrorBuffer() const { return _errorBuffer.c_str(); }

    void setSucceed(bool value) { _succeed = value; }
    // Copies the bytes and leaves the source vector alone; data must not be null.
    void setResponseData(std::vector<char>* data) { _responseData = *data; }
    void setResponseHeader(std::vector<char>* data) { _responseHeader = *data; }
    void setResponseCode(int value) { _responseCode = value; }
    void setErrorBuffer(const char* value) { _errorBuffer = value ? value : ""; }

protected:
    CCHttpRequest* _pHttpRequest;
    bool _succeed = false;
    std::vector<char> _responseData;
    std::vector<char> _responseHeader;
    int _responseCode = 0;
    std::string _errorBuffer;
};

NS_CC_EXT_END
