#include "GUI/CCControlExtension/CCInvocation.h"

NS_CC_EXT_BEGIN

CCInvocation* CCInvocation::create(CCObject* target, SEL_CCControlHandler action,
                                   CCControlEvent controlEvent) {
    CCInvocation* invocation = new CCInvocation(target, action, controlEvent);
    invocation->autorelease();
    return invocation;
}

NS_CC_EXT_END
