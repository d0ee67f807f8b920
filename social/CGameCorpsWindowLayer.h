#pragma once
// The modal windows of the corps pages: a dimmed screen, a frame that opens with the message
// box's short animation, and every touch below swallowed while the window is on screen. Buttons
// and content start hidden and show when the frame has opened.
#include <vector>

#include "cocos2d.h"

class CGameBoxBackground;
class CGameNormalButton;

class CGameCorpsWindowLayer : public cocos2d::CCLayer {
public:
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch*, cocos2d::CCEvent*) override { return true; }

    void onTopArrived();
    void onCloseButton(cocos2d::CCObject* sender);

    bool isOpened() const { return m_opened; }
    int getTouchPriority() const { return m_priority; }
    const std::vector<CGameNormalButton*>& getButtons() const { return m_buttons; }

protected:
    // The dim layer, the container and the frame pieces for a frame of that height.
    void buildFrame(float frameHeight);
    // A button of the window, hidden until the frame has opened.
    CGameNormalButton* addButton(const char* image, const char* key, int fontSize, cocos2d::SEL_MenuHandler selector,
                                 const cocos2d::CCPoint& at);
    // Content that shows when the frame has opened.
    void addContent(cocos2d::CCNode* node, int z = 2);
    virtual void onOpened() {}

    int m_priority = 0;
    float m_frameHeight = 0;
    cocos2d::CCSize m_winSize;
    cocos2d::CCNode* m_container = nullptr;

private:
    CGameBoxBackground* m_frame = nullptr;
    std::vector<CGameNormalButton*> m_buttons;
    std::vector<cocos2d::CCNode*> m_content;
    bool m_opened = false;
};
