#pragma once
// A block of text whose font, size, colour and tappable regions change inside it, written as a
// bracket markup ("[#FF0000]red[/#]", "[size=30]", "[font=KEY]", "[touch=ID]", "[lb]", "[rb]"),
// wrapped to a line width. Each styled stretch becomes one TTF label (a run).
#include <map>
#include <string>
#include <vector>

#include "cocos2d.h"

class CGameRichTextLabel;

class CGameRichTextLabelProtocol {
public:
    virtual ~CGameRichTextLabelProtocol() = default;
    virtual void onRichTextTouched(const char* touchId) = 0;
    virtual void onRichTextLabelTouched(CGameRichTextLabel* label) = 0;
};

class CGameRichTextLabel : public cocos2d::CCNodeRGBA,
                           public cocos2d::CCLabelProtocol,
                           public cocos2d::CCTargetedTouchDelegate {
public:
    // Limits of markup that comes from other players and the server.
    static constexpr size_t kMaxTagValueBytes = 999;
    static constexpr size_t kMaxRunBytes = 59999;
    static constexpr size_t kMaxTouchIdBytes = 99;
    // Sizes whose line (1.2 x size) fits the largest texture a label may have.
    static constexpr int kMaxTextureSide = 2048;
    static constexpr int kMaxFontSize = 1706;

    struct Token {
        enum Kind {
            End,
            Text,
            PushFont,
            PopFont,
            PushSize,
            PopSize,
            PushColour,
            PopColour,
            PushTouch,
            PopTouch,
            Ignored
        };
        Kind kind = End;
        std::string value;  // the text of a run, or a tag's value
        size_t length = 0;  // bytes consumed, brackets included
    };
    static Token nextToken(const std::string& markup, size_t position);
    static cocos2d::ccColor4B parseColour(const std::string& digits);
    // Bytes of the UTF-8 character starting at or after position (continuation bytes skipped).
    static size_t characterLength(const std::string& text, size_t& position);

    static CGameRichTextLabel* create(const char* markup, const char* fontName, int fontSize,
                                      const cocos2d::ccColor3B& colour, float lineWidth, int touchPriority);

    void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setAnchorPoint(const cocos2d::CCPoint& anchor) override;
    void setString(const char*) override {}
    const char* getString() override { return ""; }
    void onExit() override;

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    cocos2d::CCNodeRGBA* getContainer() const { return m_container; }
    // The run labels in creation order.
    std::vector<cocos2d::CCLabelTTF*> getRuns() const;
    // The touch identifier of a run, or "" without one.
    std::string touchIdOf(cocos2d::CCLabelTTF* run) const;

    CGameRichTextLabelProtocol* delegate = nullptr;

private:
    struct Style {
        std::string font;
        int size;
        cocos2d::ccColor4B colour;
        std::string touchId;
    };
    bool initWithMarkup(const char* markup, const char* fontName, int fontSize,
                        const cocos2d::ccColor3B& colour, float lineWidth);
    void apply(const Token& token);
    void addRun(const std::string& text);
    cocos2d::CCLabelTTF* makeLabel(const std::string& text) const;
    float measure(const std::string& text) const;
    // Bytes of text that fit in width; at least one character when mustTake is set.
    size_t fittingBytes(const std::string& text, float width, bool mustTake) const;
    void placeRun(cocos2d::CCLabelTTF* run);
    void finishLine();
    const Style& current() const;
    std::string fontFor(const std::string& key) const;

    std::vector<std::string> m_fonts;
    std::vector<int> m_sizes;
    std::vector<cocos2d::ccColor4B> m_colours;
    std::vector<std::string> m_touchIds;
    std::map<cocos2d::CCLabelTTF*, std::string> m_touchRecords;
    Style m_current;
    float m_currentX = 0;
    float m_totalHeight = 0;
    float m_lineWidth = 0;
    std::vector<cocos2d::CCLabelTTF*> m_line;  // held by the container
    cocos2d::CCNodeRGBA* m_container = nullptr;
    bool m_touchEnabled = true;
    bool m_registered = false;
};
