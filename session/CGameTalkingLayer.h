#pragma once
// The talk overlay: plays a script of story lines, each with a speaker portrait and name and a
// text uncovered row by row. A tap uncovers the rest of a line or moves to the next one; in
// battles that talk by themselves a complete line moves on after two seconds.
#include <string>

#include "CGameTalkScript.h"
#include "cocos2d.h"

class CGameTalkingLayer : public cocos2d::CCLayer {
public:
    enum State { kEntering = 0, kRevealing = 1, kWaiting = 2 };
    enum Tag {
        kFrameTag = 0,
        kFrameImageTag = 1,
        kFrameBandTag = 2,
        kDimmingTag = 3,
        kPortraitTag = 4,
        kHeadMaskTag = 5,
        kNameTag = 5,  // the name shares the head mask's tag; it is found by its class
        kTextTag = 6,
        kRowMaskTag = 10000,
        kLineTag = 100,  // line i: portrait container 100 + 2i, text container 101 + 2i
    };
    static constexpr float kAutoTalkSeconds = 2.0f;

    CREATE_FUNC(CGameTalkingLayer);
    ~CGameTalkingLayer() override;
    bool init() override;

    // Called by the scene manager's talk entry once it has registered the layer for touches.
    void startTalk(const char* scriptKey, int slideFrame, cocos2d::CCObject* lineTarget,
                   cocos2d::SEL_CallFunc lineSelector, cocos2d::CCObject* endTarget,
                   cocos2d::SEL_CallFunc endSelector);
    bool isShowing() const { return m_showing; }
    const std::string& getScriptKey() const { return m_scriptKey; }

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void update(float dt) override;

    // Read-outs for tests and the story.
    int getState() const { return m_state; }
    int getLineIndex() const { return m_index; }
    int getLineCount() const { return m_lines ? static_cast<int>(m_lines->count()) : 0; }
    int getRowCount() const { return m_rowCount; }
    int getCurrentRow() const { return m_currentRow; }
    float getCountdown() const { return m_countdown; }
    cocos2d::CCNode* getPortraitContainer(int line) { return getChildByTag(kLineTag + 2 * line); }
    cocos2d::CCNode* getTextContainer(int line) { return getChildByTag(kLineTag + 2 * line + 1); }
    static cocos2d::CCLabelTTF* nameLabelOf(cocos2d::CCNode* portraitContainer);

private:
    void showTalk();
    void showNextLine();
    void buildLine(int line, const CGameTalkLine& parsed);
    void onLineShown();
    void revealNextRow();
    void revealAll();
    void finishTalk();
    void onTalkEnd();
    void removeLine(int line);
    static cocos2d::CCFiniteTimeAction* waitAndShake(int shake);

    std::string m_scriptKey;
    cocos2d::CCSize m_winSize;
    bool m_showing = false;
    int m_state = kEntering;
    cocos2d::CCArray* m_lines = nullptr;  // held from start to end
    int m_index = 0;
    float m_countdown = 0;
    int m_rowCount = 0;
    int m_currentRow = -1;
    float m_rowHeight = 0;
    float m_textWidth = 0;
    bool m_slideFrame = true;
    cocos2d::CCObject* m_lineTarget = nullptr;
    cocos2d::SEL_CallFunc m_lineSelector = nullptr;
    cocos2d::CCObject* m_endTarget = nullptr;
    cocos2d::SEL_CallFunc m_endSelector = nullptr;
    std::string m_lastPortrait;
    std::string m_lastName;
    bool m_hasLastSpeaker = false;
};
