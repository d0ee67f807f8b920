#pragma once
// The mail's reward popup.
#include "cocos2d_base.h"

namespace cocos2d {
class CCLayer;
}  // namespace cocos2d

class MailService {
public:
    virtual ~MailService() = default;
    // The reward popup of one mail (null when none is made), calling the target once its reward
    // was received.
    virtual cocos2d::CCLayer* mailRewardPopup(cocos2d::CCDictionary* mail, int touchPriority, cocos2d::CCObject* target,
                                              cocos2d::SEL_CallFunc onReceived) = 0;
};
