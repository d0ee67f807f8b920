/*
 * The request is retained from construction to destruction; with a null request the caller's pair
 * simply stays null.
 */
#include "network/HttpResponse.h"

NS_CC_EXT_BEGIN

CCHttpResponse::CCHttpResponse(CCHttpRequest* request) : _pHttpRequest(request) {
    CC_SAFE_RETAIN(_pHttpRequest);
    if (request) {
        _pCallerTarget = request->getCallerTarget();
        _pCallerSelector = request->getCallerSelector();
    }
}

CCHttpResponse::~CCHttpResponse() {
    CC_SAFE_RELEASE(_pHttpRequest);
}

NS_CC_EXT_END
