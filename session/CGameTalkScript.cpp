#include "CGameTalkScript.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <string>

#include "gamedata/text/TranslationDirector.h"

USING_NS_CC;

namespace {

// A cursor over one line with the matching rules of a scanf pattern: a literal must come next,
// a number may follow blanks, a bracket field takes everything up to its closing bracket.
class LineReader {
public:
    explicit LineReader(const char* s) : m_s(s ? s : "") {}

    bool literal(char c) {
        if (m_s[m_pos] != c) return false;
        ++m_pos;
        return true;
    }
    bool number(int& out) {
        skipBlanks();
        size_t p = m_pos;
        bool negative = false;
        if (m_s[p] == '+' || m_s[p] == '-') negative = m_s[p++] == '-';
        if (!isdigit(static_cast<unsigned char>(m_s[p]))) return false;
        long long v = 0;
        for (; isdigit(static_cast<unsigned char>(m_s[p])); ++p) {
            if (v <= INT_MAX) v = v * 10 + (m_s[p] - '0');
        }
        if (v > INT_MAX) v = INT_MAX;
        out = static_cast<int>(negative ? -v : v);
        m_pos = p;
        return true;
    }
    bool field(std::string& out) {
        size_t end = m_pos;
        while (m_s[end] && m_s[end] != ']') ++end;
        if (end == m_pos) return false;
        out = bounded(std::string(m_s + m_pos, end - m_pos));
        m_pos = end;
        return true;
    }
    std::string rest() {
        skipBlanks();
        std::string text(m_s + m_pos);
        size_t last = text.find_last_not_of(" \t\r\n\f\v");
        text.erase(last == std::string::npos ? 0 : last + 1);
        return bounded(text);
    }

private:
    void skipBlanks() {
        while (m_s[m_pos] && isspace(static_cast<unsigned char>(m_s[m_pos]))) ++m_pos;
    }
    static std::string bounded(std::string s) {
        if (s.size() <= CGameTalkLine::kFieldLimit) return s;
        size_t cut = CGameTalkLine::kFieldLimit;
        // Back off to the first byte of a character so no sequence is split.
        while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
        s.resize(cut);
        return s;
    }

    const char* m_s;
    size_t m_pos = 0;
};

}  // namespace

CGameTalkLine CGameTalkLine::parse(const char* text) {
    CGameTalkLine line;
    LineReader r(text);
    int layout = -1, shake = -1;
    if (!(r.literal('[') && r.number(layout))) return line;
    line.layout = layout;
    if (!(r.literal(']') && r.literal('[') && r.field(line.portrait))) return line;
    if (!(r.literal(']') && r.literal('[') && r.field(line.name))) return line;
    if (!(r.literal(']') && r.literal('[') && r.number(shake))) return line;
    line.shake = shake;
    if (!r.literal(']')) return line;
    line.text = r.rest();
    return line;
}

int CGameTalkScript::lineCount(const char* key) {
    std::string countKey = std::string(key ? key : "") + ".count";
    const char* value = TranslationDirector::getText(countKey.c_str());
    // A missing entry comes back as its key, which reads as no number at all.
    long n = strtol(value, nullptr, 10);
    if (n < 0) return 0;
    return n > kMaxLines ? kMaxLines : static_cast<int>(n);
}

CCArray* CGameTalkScript::readLines(const char* key) {
    CCArray* lines = CCArray::create();
    int count = lineCount(key);
    for (int i = 0; i < count; ++i) {
        std::string lineKey = std::string(key ? key : "") + "." + std::to_string(i);
        lines->addObject(CCString::create(TranslationDirector::getText(lineKey.c_str())));
    }
    return lines;
}
