#pragma once
// The strip near the top of the screen through which queued broadcast texts slide one at a time:
// kind 2 shows gacha card announcements (the hero's name a link to its card), any other kind the
// server broadcasts, tips and system chat texts.
#include "cocos2d.h"
#include "ui/CGameRichTextLabel.h"

class CGameBroadcastFrame : public cocos2d::CCLayer, public CGameRichTextLabelProtocol {
public:
    static constexpr int kGacha = 2;
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kHoldSeconds = 5.0f;

    static CGameBroadcastFrame* create(int kind);

    void showNextIfIdle(cocos2d::CCObject* = nullptr);
    // The banner shows only while a text is on its way through.
    void setVisible(bool visible) override;
    void onEnter() override;
    void onExit() override;
    void visit() override;

    void onRichTextTouched(const char*) override {}
    void onRichTextLabelTouched(CGameRichTextLabel* label) override;

    bool isBusy() const { return m_busy; }
    int getKind() const { return m_kind; }
    const cocos2d::CCRect& getStrip() const { return m_strip; }
    // The labels on their way, oldest first.
    cocos2d::CCArray* getTexts() const { return m_texts; }
    ~CGameBroadcastFrame() override;

private:
    bool initWithKind(int kind);
    bool queueEmpty() const;
    void showNext();
    void leave(cocos2d::CCNode* label);
    void remove(cocos2d::CCNode* label);

    int m_kind = 1;
    cocos2d::CCRect m_strip;
    cocos2d::CCPoint m_textStart;
    bool m_busy = false;
    cocos2d::CCArray* m_texts = nullptr;
};
