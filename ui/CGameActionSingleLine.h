#pragma once
// Shows lines of text one after another on a label: the first holds and fades out, every later
// one fades in, holds and fades out; the last stays on the label while holding.
#include <list>
#include <string>

#include "cocos2d.h"

class CGameActionSingleLine : public cocos2d::CCActionInterval {
public:
    enum Phase { kFadingIn = 1, kHolding = 2, kFadingOut = 3 };
    // Takes the list (deleted with the action). An empty list gives an action of no length that
    // changes nothing.
    static CGameActionSingleLine* create(float secondsPerPhase, std::list<std::string>* lines);
    ~CGameActionSingleLine() override;

    void startWithTarget(cocos2d::CCNode* target) override;
    void update(float t) override;
    cocos2d::CCObject* copyWithZone(cocos2d::CCZone* zone) override;
    int getPhase() const { return m_phase; }

private:
    void showNextLine();

    std::list<std::string>* m_lines = nullptr;
    int m_lineCount = 0;
    float m_spent = 0;
    float m_secondsPerPhase = 0;
    int m_phase = kHolding;
    float m_previous = 0;
};
