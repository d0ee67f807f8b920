#include "LocalizedFormat.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "TranslationDirector.h"

namespace {

// Widths and precisions above this would make one text of a data file grow without bound.
const int kMaxField = 4096;

enum class Length { None, Char, Short, Long };

struct Conversion {
    std::string flags;  // flags, width and precision, as written
    Length length = Length::None;
    char conv = 0;
};

bool readNumber(const char*& p, int& out) {
    out = 0;
    while (*p >= '0' && *p <= '9') {
        out = out * 10 + (*p - '0');
        if (out > kMaxField) return false;
        ++p;
    }
    return true;
}

// Parses one conversion after its '%'; false for anything unsafe or unknown.
bool parseConversion(const char*& p, Conversion& c) {
    const char* start = p;
    while (*p && std::strchr("-+ #0'", *p)) ++p;
    int number = 0;
    if (*p == '*') return false;
    if (!readNumber(p, number)) return false;
    if (*p == '$') return false;
    if (*p == '.') {
        ++p;
        if (*p == '*') return false;
        if (!readNumber(p, number)) return false;
    }
    c.flags.assign(start, p);
    if (p[0] == 'h' && p[1] == 'h') {
        c.length = Length::Char, p += 2;
    } else if (*p == 'h') {
        c.length = Length::Short, ++p;
    } else if (p[0] == 'l' && p[1] == 'l') {
        c.length = Length::Long, p += 2;
    } else if (*p && std::strchr("ljztqL", *p)) {
        c.length = Length::Long, ++p;
    }
    if (!*p || !std::strchr("diuoxXcfFeEgGaAs", *p)) return false;
    c.conv = *p++;
    return true;
}

FormatArg::Kind kindOf(char conv) {
    if (std::strchr("diuoxXc", conv)) return FormatArg::Integer;
    if (conv == 's') return FormatArg::Text;
    return FormatArg::Real;
}

void appendFormatted(std::string& out, const std::string& spec, auto value) {
    char small[256];
    int n = std::snprintf(small, sizeof(small), spec.c_str(), value);
    if (n < 0) return;
    if (size_t(n) < sizeof(small)) {
        out.append(small, size_t(n));
        return;
    }
    std::vector<char> big(size_t(n) + 1);
    std::snprintf(big.data(), big.size(), spec.c_str(), value);
    out.append(big.data(), size_t(n));
}

// Formats one argument with the printf meaning of the written length, passing it at a width
// that is always right for the call.
void appendConversion(std::string& out, const Conversion& c, const FormatArg& arg) {
    std::string spec = "%" + c.flags;
    long long v = arg.integer();
    switch (kindOf(c.conv)) {
        case FormatArg::Text:
            appendFormatted(out, spec + "s", arg.text());
            return;
        case FormatArg::Real:
            appendFormatted(out, spec + c.conv, arg.real());
            return;
        case FormatArg::Integer:
            break;
    }
    if (c.conv == 'c') {
        appendFormatted(out, spec + "c", int(static_cast<unsigned char>(v)));
        return;
    }
    const bool isSigned = c.conv == 'd' || c.conv == 'i';
    if (isSigned) {
        if (c.length == Length::Char) v = static_cast<signed char>(v);
        if (c.length == Length::Short) v = static_cast<short>(v);
        if (c.length == Length::None) v = static_cast<int>(v);
        appendFormatted(out, spec + "ll" + c.conv, v);
        return;
    }
    unsigned long long u = static_cast<unsigned long long>(v);
    if (c.length == Length::Char) u = static_cast<unsigned char>(u);
    if (c.length == Length::Short) u = static_cast<unsigned short>(u);
    if (c.length == Length::None) u = static_cast<unsigned int>(u);
    appendFormatted(out, spec + "ll" + c.conv, u);
}

// Walks the format; with out null it only checks.
bool render(const char* format, std::initializer_list<FormatArg> args, std::string* out) {
    if (!format) return false;
    auto next = args.begin();
    for (const char* p = format; *p;) {
        if (*p != '%') {
            const char* run = std::strchr(p, '%');
            size_t n = run ? size_t(run - p) : std::strlen(p);
            if (out) out->append(p, n);
            p += n;
            continue;
        }
        ++p;
        if (*p == '%') {
            if (out) out->push_back('%');
            ++p;
            continue;
        }
        Conversion c;
        if (!parseConversion(p, c)) return false;
        if (next == args.end() || next->kind() != kindOf(c.conv)) return false;
        if (out) appendConversion(*out, c, *next);
        ++next;
    }
    return next == args.end();
}

}  // namespace

bool formatMatches(const char* format, std::initializer_list<FormatArg> args) {
    return render(format, args, nullptr);
}

std::string checkedFormat(const char* format, const char* fallback, std::initializer_list<FormatArg> args) {
    std::string out;
    if (render(format, args, nullptr) && render(format, args, &out)) return out;
    return fallback ? fallback : "";
}

std::string formatLocalizedArgs(const char* key, std::initializer_list<FormatArg> args) {
    return checkedFormat(TranslationDirector::getText(key), key, args);
}
