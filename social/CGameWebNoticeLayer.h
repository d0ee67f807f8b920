#pragma once
// A popup that shows a web page (notices, the forum) above every overlay.
#include <string>

#include "cocos2d.h"

class CGameWebNoticeLayer : public cocos2d::CCLayer {
public:
    static CGameWebNoticeLayer* create(const char* address, int touchPriority);
    bool initWithAddress(const char* address, int touchPriority);

    const std::string& getAddress() const { return m_address; }
    int getTouchPriority() const { return m_touchPriority; }

private:
    std::string m_address;
    int m_touchPriority = 0;
};
