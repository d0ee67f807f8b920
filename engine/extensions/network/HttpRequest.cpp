/*
 * Retains a new callback target before releasing the old one, so setting the same target again
 * cannot destroy it.
 */
#include "network/HttpRequest.h"

NS_CC_EXT_BEGIN

CCHttpRequest::~CCHttpRequest() {
    CC_SAFE_RELEASE(_pTarget);
}

void CCHttpRequest::setResponseCallback(CCObject* pTarget, SEL_HttpResponse pSelector) {
    CC_SAFE_RETAIN(pTarget);
    CC_SAFE_RELEASE(_pTarget);
    _pTarget = pTarget;
    _pSelector = pSelector;
}

NS_CC_EXT_END
