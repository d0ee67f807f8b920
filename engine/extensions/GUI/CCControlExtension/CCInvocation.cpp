/*
 * Creates invocations through ccAutoreleased, each joining a target and its handler to one control
 * event.
 */
#include "GUI/CCControlExtension/CCInvocation.h"
#include "support/ccCreate.h"

NS_CC_EXT_BEGIN

CCInvocation* CCInvocation::create(CCObject* target, SEL_CCControlHandler action,
                                   CCControlEvent controlEvent) {
    return ccAutoreleased(new CCInvocation(target, action, controlEvent));
}

NS_CC_EXT_END
