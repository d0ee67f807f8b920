/*
 * Turns bracket markup into rows of plain labels, one or more for each stretch of text in one
 * style. initWithMarkup reads the text token by token; style tags push or pop entries on four
 * stacks, and text is cut to the line width and placed in the current style. Runs gather in m_line
 * until finishLine knows the row's height and can set their vertical positions. All runs hang in
 * one container, which setAnchorPoint shifts as a whole once the size is known. Runs inside a
 * touch tag are recorded with their id, which ccTouchBegan reports to the delegate.
 */
#include "ui/CGameRichTextLabel.h"

#include <algorithm>
#include <cstdlib>

#include "gamedata/text/TranslationDirector.h"

USING_NS_CC;

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// A tag's value: from start up to the first white space, at most max bytes.
std::string tagValue(const std::string& content, size_t start, size_t max) {
    size_t end = start;
    while (end < content.size() && !isSpace(content[end]) && end - start < max) ++end;
    return content.substr(start, end - start);
}

bool startsWith(const std::string& s, const char* prefix) {
    return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // Anything that is not a hex digit counts as 0, so a malformed colour still gives a colour.
    return 0;
}

}  // namespace

// Returns the byte length of the next UTF-8 character and moves position past stray continuation
// bytes first; 0 means the text is used up. The lead byte decides: 0x41 gives 1, 0xC3 gives 2,
// 0xE4 gives 3 and 0xF0 gives 4.
size_t CGameRichTextLabel::characterLength(const std::string& text, size_t& position) {
    while (position < text.size() && (static_cast<unsigned char>(text[position]) & 0xC0) == 0x80) ++position;
    if (position >= text.size()) return 0;
    unsigned char lead = static_cast<unsigned char>(text[position]);
    size_t n = lead < 0x80 ? 1 : lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? (lead < 0xF0 ? 3 : 1) : 2;
    // A character cut off at the end of the text yields just the bytes that are there.
    return std::min(n, text.size() - position);
}

// Reads one token and reports in length how many bytes of markup it used. For "[size=30]Hi" the
// first call gives PushSize with value "30" and length 9, and the call at position 9 gives the
// text "Hi" with length 2.
CGameRichTextLabel::Token CGameRichTextLabel::nextToken(const std::string& markup, size_t position) {
    Token t;
    // The loop in initWithMarkup stops on this token, so a default Token has to read as End.
    if (position >= markup.size()) return t;
    size_t close = markup[position] == '[' ? markup.find(']', position + 1) : std::string::npos;
    if (markup[position] != '[' || close == std::string::npos) {
        // A run goes to the next '['; a '[' that is never closed is shown as text. Bytes past the
        // run limit are skipped, never read into the run.
        size_t end = markup[position] == '[' ? std::string::npos : markup.find('[', position);
        // An unclosed '[' takes the whole rest: with no ']' left, no later tag could be complete
        // either.
        if (end == std::string::npos) end = markup.size();
        size_t cut = std::min(end, position + kMaxRunBytes);
        while (cut < end && cut > position && (static_cast<unsigned char>(markup[cut]) & 0xC0) == 0x80) --cut;
        // The loop above moves the cut back to the start of a character, so the run does not end
        // in half of one.
        t.kind = Token::Text;
        t.value.assign(markup, position, cut - position);
        // Counts the skipped bytes too, so reading resumes at the next tag and not inside the
        // overlong run.
        t.length = end - position;
        return t;
    }
    std::string content = markup.substr(position + 1, close - position - 1);
    t.length = close - position + 1;
    // An unknown or empty tag keeps this kind: it is consumed and shows nothing.
    t.kind = Token::Ignored;
    if (content.empty()) return t;
    if (content[0] == '/') {
        std::string name = content.substr(1);
        if (name == "font") t.kind = Token::PopFont;
        if (name == "size") t.kind = Token::PopSize;
        if (name == "#") t.kind = Token::PopColour;
        if (name == "touch") t.kind = Token::PopTouch;
        return t;
    }
    // These two names are how markup writes literal brackets: "[lb]b[rb]" is shown as "[b]".
    if (content == "lb" || content == "rb") {
        t.kind = Token::Text;
        t.value = content == "lb" ? "[" : "]";
    } else if (startsWith(content, "touch=") && content.size() >= 6) {
        t.kind = Token::PushTouch;
        t.value = tagValue(content, 6, kMaxTouchIdBytes);
    } else if (startsWith(content, "font=")) {
        t.kind = Token::PushFont;
        t.value = tagValue(content, 5, kMaxTagValueBytes);
    } else if (startsWith(content, "size=")) {
        t.kind = Token::PushSize;
        t.value = tagValue(content, 5, kMaxTagValueBytes);
    } else if (content[0] == '#') {
        t.kind = Token::PushColour;
        t.value = tagValue(content, 1, kMaxTagValueBytes);
    }
    return t;
}

// Takes two digits each for red, green, blue and an optional alpha; missing digits are 0. "FF8000"
// gives 255, 128, 0 and full opacity, and "FF800080" gives the same colour with alpha 128.
ccColor4B CGameRichTextLabel::parseColour(const std::string& digits) {
    int n[8] = {0};
    for (size_t i = 0; i < 8 && i < digits.size(); ++i) n[i] = hexDigit(digits[i]);
    // With seven digits the missing eighth reads as 0, so a final 8 gives 128.
    GLubyte alpha = digits.size() >= 7 ? GLubyte(n[6] * 16 + n[7]) : 255;
    return ccc4(GLubyte(n[0] * 16 + n[1]), GLubyte(n[2] * 16 + n[3]), GLubyte(n[4] * 16 + n[5]), alpha);
}

CGameRichTextLabel* CGameRichTextLabel::create(const char* markup, const char* fontName, int fontSize,
                                               const ccColor3B& colour, float lineWidth, int touchPriority) {
    CGameRichTextLabel* l = new CGameRichTextLabel();
    if (!l->initWithMarkup(markup, fontName, fontSize, colour, lineWidth)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    // Priority 0 means the label takes no touches. m_registered records that the dispatcher was
    // given this label, so onExit knows whether to remove it.
    if (touchPriority != 0) {
        CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(l, touchPriority, true);
        l->m_registered = true;
    }
    return l;
}

// The name in the tag is first looked up as a translation key and used literally when there is no
// text for it. A refused name yields the label's own font from the bottom of the stack, so the tag
// still pushes an entry and its closing tag stays balanced.
std::string CGameRichTextLabel::fontFor(const std::string& key) const {
    const char* text = TranslationDirector::getText(key.c_str());
    std::string name = text ? text : key;
    // Markup names only fonts the game has: nothing outside the resources, nothing that falls
    // back to the default face in place of the label's own font.
    if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos) return m_fonts.front();
    CCFontCache* fonts = CCFontCache::sharedFontCache();
    std::string path = fonts->fontPathForName(name);
    if (path.empty() || path == fonts->getDefaultFontPath()) return m_fonts.front();
    return name;
}

const CGameRichTextLabel::Style& CGameRichTextLabel::current() const {
    return m_current;
}

bool CGameRichTextLabel::initWithMarkup(const char* markup, const char* fontName, int fontSize,
                                        const ccColor3B& colour, float lineWidth) {
    if (!CCNodeRGBA::init()) return false;
    // The base version is called because there is no container to shift yet; the override runs
    // once the text is laid out.
    CCNode::setAnchorPoint(ccp(0.5f, 0.5f));
    // Each stack gets a bottom entry holding the label's defaults. apply never pops it, so back()
    // and front() are valid throughout.
    m_fonts.push_back(fontName ? fontName : "");
    m_sizes.push_back(std::clamp(fontSize, 1, kMaxFontSize));
    m_colours.push_back(ccc4(colour.r, colour.g, colour.b, 255));
    m_touchIds.push_back("");
    // This token changes no stack; the call is made to fill m_current from the four defaults
    // before any text is measured.
    apply(Token{Token::Ignored, "", 0});
    m_lineWidth = lineWidth;
    m_container = CCNodeRGBA::create();
    addChild(m_container);

    std::string text = markup ? markup : "";
    Token token = nextToken(text, 0);
    // Empty markup gives a valid label with no runs.
    if (token.kind == Token::End) return true;
    for (size_t pos = 0; token.kind != Token::End; token = nextToken(text, pos)) {
        apply(token);
        // Every token but End is at least one byte long, so the loop moves forward each time.
        pos += token.length;
    }
    // The last row has no overflow to close it; without this call its runs would keep y at 0 and
    // add no height.
    finishLine();
    // The size has grown since the anchor was set, so the container's offset is worked out again.
    setAnchorPoint(getAnchorPoint());
    return true;
}

// Text is placed at once and leaves the style alone; the other tokens fall through to the rebuild
// of m_current at the end. The stacks are independent, so tags may overlap. In
// "[size=30]A[size=20]B[/size]C" the C is back at 30.
void CGameRichTextLabel::apply(const Token& token) {
    auto pop = [](auto& stack) {
        // Surplus closing tags are ignored, which keeps the default entry in place.
        if (stack.size() > 1) stack.pop_back();
    };
    switch (token.kind) {
        case Token::Text:
            addRun(token.value);
            return;
        case Token::PushFont:
            m_fonts.push_back(fontFor(token.value));
            break;
        case Token::PopFont:
            pop(m_fonts);
            break;
        case Token::PushSize:
            // Not a number reads as 0; sizes are held to what a label's texture can take.
            m_sizes.push_back(std::clamp(std::atoi(token.value.c_str()), 1, kMaxFontSize));
            break;
        case Token::PopSize:
            pop(m_sizes);
            break;
        case Token::PushColour:
            m_colours.push_back(parseColour(token.value));
            break;
        case Token::PopColour:
            pop(m_colours);
            break;
        case Token::PushTouch:
            m_touchIds.push_back(token.value);
            break;
        case Token::PopTouch:
            pop(m_touchIds);
            break;
        default:
            break;
    }
    m_current = Style{m_fonts.back(), m_sizes.back(), m_colours.back(), m_touchIds.back()};
}

CCLabelTTF* CGameRichTextLabel::makeLabel(const std::string& text) const {
    // Zero dimensions let the label take the size of its own text, which the line breaking relies
    // on.
    return CCLabelTTF::create(text.c_str(), m_current.font.c_str(), float(m_current.size), CCSizeZero,
                              kCCTextAlignmentCenter, kCCVerticalTextAlignmentBottom);
}

float CGameRichTextLabel::measure(const std::string& text) const {
    return CCTextLayout::layout(text, m_current.font, float(m_current.size)).contentSize.width;
}

// Finds the longest prefix, in whole characters, that is no wider than width. Growing prefixes are
// measured as a whole, and a break may fall at any character, not just at a space. Returns 0 when
// nothing fits, unless mustTake is set.
size_t CGameRichTextLabel::fittingBytes(const std::string& text, float width, bool mustTake) const {
    size_t fit = 0;
    size_t p = 0;
    for (size_t n = characterLength(text, p); n > 0; n = characterLength(text, p)) {
        if (measure(text.substr(0, p + n)) > width) break;
        p += n;
        fit = p;
    }
    if (fit == 0 && mustTake) {
        // A character wider than the whole line goes on a line of its own.
        p = 0;
        fit = characterLength(text, p);
        // If only stray continuation bytes remain there is no character to take, so everything is
        // taken and the loop in addRun still ends.
        fit = fit ? p + fit : text.size();
    }
    return fit;
}

void CGameRichTextLabel::addRun(const std::string& runText) {
    if (runText.empty()) return;
    std::string text = runText;
    CCLabelTTF* label = makeLabel(text);
    // With a limit of 100, 70 used and a run 50 wide, the part that fits in the remaining 30 is
    // placed, the row is closed and the rest starts again at 0. A limit of 0 or less turns
    // wrapping off.
    while (m_lineWidth > 0 && m_currentX + label->getContentSize().width > m_lineWidth) {
        // Nothing may fit on a partly filled row; closing it resets m_currentX to exactly 0, so
        // the next pass must take at least one character.
        size_t fit = fittingBytes(text, m_lineWidth - m_currentX, m_currentX == 0);
        if (fit > 0) placeRun(makeLabel(text.substr(0, fit)));
        finishLine();
        text = text.substr(fit);
        // The piece just placed may have been the whole remainder, such as a single character
        // wider than the row.
        if (text.empty()) return;
        label = makeLabel(text);
    }
    placeRun(label);
}

void CGameRichTextLabel::placeRun(CCLabelTTF* run) {
    run->setColor(ccc3(m_current.colour.r, m_current.colour.g, m_current.colour.b));
    run->setOpacity(m_current.colour.a);
    run->setAnchorPoint(CCPointZero);
    run->setPosition(ccp(m_currentX, 0));
    // The container owns the run; m_line and m_touchRecords refer to it without owning it.
    m_container->addChild(run);
    m_currentX += run->getContentSize().width;
    // The label becomes as wide as its widest row; the height is left to finishLine.
    if (m_currentX > getContentSize().width) setContentSize(CCSize(m_currentX, getContentSize().height));
    if (!m_current.touchId.empty()) m_touchRecords[run] = m_current.touchId;
    m_line.push_back(run);
}

// Rows stack downwards from 0 and runs share a bottom edge. Rows 20 and then 30 high put their
// runs at -20 and -50, for a total height of 50. A row without runs adds nothing.
void CGameRichTextLabel::finishLine() {
    float height = 0;
    for (CCLabelTTF* run : m_line) height = std::max(height, run->getContentSize().height);
    m_totalHeight += height;
    setContentSize(CCSize(getContentSize().width, m_totalHeight));
    for (CCLabelTTF* run : m_line) run->setPositionY(-m_totalHeight);
    m_line.clear();
    m_currentX = 0;
}

void CGameRichTextLabel::setAnchorPoint(const CCPoint& anchor) {
    CCNode::setAnchorPoint(anchor);
    CCSize s = getContentSize();
    // The text lies below the container's origin, so the container is raised by the share of the
    // height above the anchor. For 200 by 50 and a centre anchor it goes to (-100, 25), and the
    // text spans -100 to 100 and -25 to 25 in the label's own space.
    if (m_container) m_container->setPosition(ccp(-(anchor.x * s.width), s.height * (1 - anchor.y)));
}

void CGameRichTextLabel::onExit() {
    CCNodeRGBA::onExit();
    if (m_registered) CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    // Cleared so that a second exit does not try to remove the delegate again.
    m_registered = false;
}

std::vector<CCLabelTTF*> CGameRichTextLabel::getRuns() const {
    std::vector<CCLabelTTF*> runs;
    CCObject* o = nullptr;
    // The macro accepts a null array, which is what a container without children returns, so an
    // empty label gives an empty list.
    CCARRAY_FOREACH(m_container->getChildren(), o) {
        if (CCLabelTTF* l = dynamic_cast<CCLabelTTF*>(o)) runs.push_back(l);
    }
    return runs;
}

std::string CGameRichTextLabel::touchIdOf(CCLabelTTF* run) const {
    // A lookup with find adds no entry for a plain run; that run gets an empty id.
    auto it = m_touchRecords.find(run);
    return it == m_touchRecords.end() ? std::string() : it->second;
}

// Reports on touch down, not on release. The first run under the finger decides the result; a
// touch that hits no run is refused and goes on to other delegates.
bool CGameRichTextLabel::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!m_touchEnabled) return false;
    for (CCLabelTTF* run : getRuns()) {
        CCSize s = run->getContentSize();
        // The touch is converted into the run's own space, so its rectangle starts at (0, 0)
        // wherever the run was placed.
        if (!CCRect(0, 0, s.width, s.height).containsPoint(run->convertTouchToNodeSpace(touch))) continue;
        std::string id = touchIdOf(run);
        if (delegate && !id.empty()) {
            delegate->onRichTextTouched(id.c_str());
            delegate->onRichTextLabelTouched(this);
        }
        // A run without an id claims the touch as well, but nobody is told.
        return true;
    }
    return false;
}
