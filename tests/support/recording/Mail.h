#pragma once
// The mail's reward popup recorded as "mailRewardPopup:EMAILID@PRIORITY"; it hands out the popup
// a test sets (none by default) and keeps the receive report it was given.
#include <string>

#include "services/MailService.h"
#include "support/recording/CallLog.h"

namespace recording {

class Mail : public MailService, public Recorder {
public:
    using Recorder::Recorder;
    cocos2d::CCLayer* popupAnswer = nullptr;
    cocos2d::CCObject* receivedTarget = nullptr;
    cocos2d::SEL_CallFunc received = nullptr;

    cocos2d::CCLayer* mailRewardPopup(cocos2d::CCDictionary* mail, int touchPriority, cocos2d::CCObject* target,
                                      cocos2d::SEL_CallFunc onReceived) override {
        note("mailRewardPopup", mail ? mail->valueForKey("emailId")->m_sString + "@" + std::to_string(touchPriority)
                                     : std::string());
        receivedTarget = target;
        received = onReceived;
        return popupAnswer;
    }
};

}  // namespace recording
