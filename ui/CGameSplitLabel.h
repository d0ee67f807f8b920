#pragma once
// Outlined text broken at spaces into at most two lines of balanced byte lengths.
#include <string>
#include <vector>

#include "cocos2d.h"

class CGameStrokeLabel;

class CGameSplitLabel : public cocos2d::CCNodeRGBA, public cocos2d::CCLabelProtocol {
public:
    // unused is kept for the callers' argument order (they pass 0).
    static CGameSplitLabel* create(const char* text, int unused, const char* fontName, float fontSize,
                                   float strokeWidth, const cocos2d::ccColor3B& textColour,
                                   const cocos2d::ccColor3B& strokeColour);
    void setString(const char*) override {}
    const char* getString() override { return ""; }

    CGameStrokeLabel* getFirstLine() const { return m_first; }
    CGameStrokeLabel* getSecondLine() const { return m_second; }

    // The two lines the text is broken into (the second may be empty).
    static std::pair<std::string, std::string> splitText(const char* text);

    // Texts are held to this many bytes, the work buffer less its terminator.
    static constexpr size_t kMaxTextBytes = 199;

private:
    CGameStrokeLabel* m_first = nullptr;
    CGameStrokeLabel* m_second = nullptr;
};
