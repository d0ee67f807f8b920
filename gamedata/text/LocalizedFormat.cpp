/*
 * Formats texts with printf-like conversions without handing the text itself to the C library as a
 * format. render walks the text, parseConversion reads each conversion, kindOf is compared with
 * the next argument, and appendConversion writes the field. checkedFormat runs render twice, first
 * to check and then to write, so a refused text leaves no partial output. checkedTime handles date
 * patterns one letter at a time. Both return a fallback for a text they refuse, and logRefused
 * keeps the set of refused texts behind a mutex.
 */
#include "LocalizedFormat.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string_view>

#include "TranslationDirector.h"
#include "platform/CCCommon.h"

namespace {

// Widths and precisions above this would make one text of a data file grow without bound.
const int kMaxField = 4096;
// Refused texts are logged once each; past this many distinct ones, no more are remembered.
const size_t kMaxLoggedTexts = 256;

// Long stands for every length that needs no narrowing, because FormatArg already holds its
// numbers as long long or double.
enum class Length { None, Char, Short, Long };

// One parsed conversion: "%-08.3f" sets left and zero, width 8, precision 3 and conv 'f'.
struct Conversion {
    bool left = false, plus = false, space = false, alternate = false, zero = false;
    int width = 0;
    int precision = -1;  // none written
    Length length = Length::None;
    char conv = 0;
};

// Moves p past the digits it reads; without digits out is 0, so "%.f" has precision 0. The limit
// is tested after each digit, which keeps out from overflowing: 4096 passes and 4097 is refused.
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
    // Zeros are taken as flags here, before the width is read, so "%05d" gives the zero flag and
    // width 5.
    for (;; ++p) {
        if (*p == '-') c.left = true;
        else if (*p == '+') c.plus = true;
        else if (*p == ' ') c.space = true;
        else if (*p == '#') c.alternate = true;
        else if (*p == '0') c.zero = true;
        else if (*p != '\'') break;  // grouping: nothing to group in the texts' numbers
    }
    // A '*' would take the width from an argument, while render uses up exactly one argument per
    // conversion.
    if (*p == '*') return false;
    if (!readNumber(p, c.width)) return false;
    // A number followed by '$' names an argument position, as in "%2$s", but render hands
    // arguments out strictly in order.
    if (*p == '$') return false;
    if (*p == '.') {
        ++p;
        if (*p == '*') return false;
        if (!readNumber(p, c.precision)) return false;
    }
    // The doubled letters are tested before the single ones; otherwise "hh" would be read as 'h'
    // and the second 'h' refused as a conversion letter.
    if (p[0] == 'h' && p[1] == 'h') {
        c.length = Length::Char, p += 2;
    } else if (*p == 'h') {
        c.length = Length::Short, ++p;
    } else if (p[0] == 'l' && p[1] == 'l') {
        c.length = Length::Long, p += 2;
    } else if (*p && std::strchr("ljztqL", *p)) {
        c.length = Length::Long, ++p;
    }
    // strchr also finds the terminating zero, so the end of the text is tested first. A text that
    // ends in a lone '%' is refused here.
    if (!*p || !std::strchr("diuoxXcfFeEgGaAs", *p)) return false;
    c.conv = *p++;
    return true;
}

// Relies on parseConversion having let through known letters only: whatever is neither an integer
// letter nor 's' counts as real. A 'c' takes an integer argument.
FormatArg::Kind kindOf(char conv) {
    if (std::strchr("diuoxXc", conv)) return FormatArg::Integer;
    if (conv == 's') return FormatArg::Text;
    return FormatArg::Real;
}

// Lays out one converted value in the conversion's width: spaces after it when left-justified,
// zeros between its sign or base prefix and its digits when zero-padded, else spaces before.
void appendField(std::string& out, const Conversion& c, std::string_view prefix, std::string_view body,
                 bool zeroPad) {
    // The sizes are unsigned, so they are compared before subtracting; a value longer than the
    // width is written whole. Width 8 with prefix "-" and body "42" leaves a fill of 5.
    const size_t length = prefix.size() + body.size();
    const size_t fill = size_t(c.width) > length ? size_t(c.width) - length : 0;
    if (c.left) {
        out.append(prefix).append(body).append(fill, ' ');
    } else if (zeroPad) {
        out.append(prefix).append(fill, '0').append(body);
    } else {
        out.append(fill, ' ').append(prefix).append(body);
    }
}

void appendInteger(std::string& out, const Conversion& c, long long v) {
    const bool isSigned = c.conv == 'd' || c.conv == 'i';
    bool negative = false;
    unsigned long long magnitude;
    if (isSigned) {
        // The value is cut to the type the text names, so "%d" shows 4294967297 as 1 while "%ld"
        // shows it whole.
        if (c.length == Length::Char) v = static_cast<signed char>(v);
        if (c.length == Length::Short) v = static_cast<short>(v);
        if (c.length == Length::None) v = static_cast<int>(v);
        negative = v < 0;
        // Negating in unsigned arithmetic also works for the smallest long long, whose positive
        // counterpart does not fit the signed type.
        magnitude = negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    } else {
        magnitude = static_cast<unsigned long long>(v);
        if (c.length == Length::Char) magnitude = static_cast<unsigned char>(magnitude);
        if (c.length == Length::Short) magnitude = static_cast<unsigned short>(magnitude);
        if (c.length == Length::None) magnitude = static_cast<unsigned int>(magnitude);
    }
    // Remembered now because the digit loop below divides magnitude down to 0.
    const bool zeroValue = magnitude == 0;
    const unsigned base = c.conv == 'o' ? 8 : (c.conv == 'x' || c.conv == 'X') ? 16 : 10;
    const char* digitSet = c.conv == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string digits;
    // Digits come out lowest first, so each goes in at the front; zero yields none and is handled
    // next.
    for (; magnitude; magnitude /= base) digits.insert(digits.begin(), digitSet[magnitude % base]);
    // The precision is the least number of digits; zero with precision 0 has none.
    if (zeroValue && c.precision < 0) digits = "0";
    if (c.precision > 0 && digits.size() < size_t(c.precision)) digits.insert(0, size_t(c.precision) - digits.size(), '0');
    // Octal's '#' asks for a leading zero, added only when there is none yet: 8 gives 010, and 0
    // stays 0.
    if (c.alternate && c.conv == 'o' && (digits.empty() || digits[0] != '0')) digits.insert(0, "0");
    std::string_view prefix;
    if (isSigned) prefix = negative ? "-" : c.plus ? "+" : c.space ? " " : "";
    // Zero gets no base prefix: "%#x" shows 255 as 0xff but 0 as 0.
    if (c.alternate && !zeroValue && c.conv == 'x') prefix = "0x";
    if (c.alternate && !zeroValue && c.conv == 'X') prefix = "0X";
    // A written precision turns zero padding off: "%08.3d" with 5 gives five spaces and then 005.
    appendField(out, c, prefix, digits, c.zero && c.precision < 0);
}

// The digits of a real number from the C library with a literal format for each conversion (a
// negative precision is taken as none written); sign and padding are laid out by appendField.
int realDigits(char* buffer, size_t size, const Conversion& c, double v) {
    const bool alt = c.alternate;
    const int precision = c.precision;
    switch (c.conv) {
        case 'f': return std::snprintf(buffer, size, alt ? "%#.*f" : "%.*f", precision, v);
        case 'F': return std::snprintf(buffer, size, alt ? "%#.*F" : "%.*F", precision, v);
        case 'e': return std::snprintf(buffer, size, alt ? "%#.*e" : "%.*e", precision, v);
        case 'E': return std::snprintf(buffer, size, alt ? "%#.*E" : "%.*E", precision, v);
        case 'g': return std::snprintf(buffer, size, alt ? "%#.*g" : "%.*g", precision, v);
        case 'G': return std::snprintf(buffer, size, alt ? "%#.*G" : "%.*G", precision, v);
        case 'a': return std::snprintf(buffer, size, alt ? "%#.*a" : "%.*a", precision, v);
        // Only 'A' arrives here, since kindOf sends no other remaining letter to appendReal.
        default: return std::snprintf(buffer, size, alt ? "%#.*A" : "%.*A", precision, v);
    }
}

void appendReal(std::string& out, const Conversion& c, double v) {
    // The first call only measures. The second one writes, with one extra byte for the terminating
    // zero, which resize then cuts off.
    const int n = realDigits(nullptr, 0, c, v);
    if (n < 0) return;
    std::string body(size_t(n) + 1, '\0');
    realDigits(body.data(), body.size(), c, v);
    body.resize(size_t(n));
    std::string prefix;
    // The sign leaves the digits so that padding zeros can go between them: "%08.2f" with -3.5
    // gives -0003.50.
    if (!body.empty() && body[0] == '-') {
        prefix = "-";
        body.erase(0, 1);
    } else if (c.plus) {
        prefix = "+";
    } else if (c.space) {
        prefix = " ";
    }
    // The "0x" of a hexadecimal real joins the prefix for the same reason: zeros must follow it.
    if (body.size() > 1 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        prefix += body.substr(0, 2);
        body.erase(0, 2);
    }
    // Infinity and NaN are padded with spaces even when the zero flag is set.
    appendField(out, c, prefix, body, c.zero && std::isfinite(v));
}

void appendConversion(std::string& out, const Conversion& c, const FormatArg& arg) {
    switch (kindOf(c.conv)) {
        case FormatArg::Text: {
            std::string_view text = arg.text();
            // The precision is the largest number of bytes to show: "%.3s" of "loading" gives
            // "loa".
            if (c.precision >= 0 && text.size() > size_t(c.precision)) text = text.substr(0, size_t(c.precision));
            appendField(out, c, {}, text, false);
            return;
        }
        case FormatArg::Real:
            appendReal(out, c, arg.real());
            return;
        case FormatArg::Integer:
            break;
    }
    if (c.conv == 'c') {
        // The integer is cut to one byte, so 321 prints as 'A' (321 - 256 = 65).
        const char ch = static_cast<char>(static_cast<unsigned char>(arg.integer()));
        appendField(out, c, {}, std::string_view(&ch, 1), false);
        return;
    }
    appendInteger(out, c, arg.integer());
}

// Logs a refused text the first time it is seen.
void logRefused(const char* format, const char* fallback) {
    static std::mutex mutex;
    static std::set<std::string> logged;
    std::lock_guard<std::mutex> lock(mutex);
    // The size is tested first, so once the set is full nothing more is inserted or logged.
    if (logged.size() >= kMaxLoggedTexts || !logged.insert(format).second) return;
    cocos2d::CCLogLevel(cocos2d::LogLevel::Warning, "text \"%s\" does not fit its arguments; showing \"%s\"", format,
                        fallback ? fallback : "");
}

// One conversion of a time pattern through a literal pattern of its own; false for one not known.
bool appendTimeField(std::string& out, char conv, const std::tm& t) {
    char buffer[128];
    size_t n = 0;
    switch (conv) {
        case 'a': n = std::strftime(buffer, sizeof buffer, "%a", &t); break;
        case 'A': n = std::strftime(buffer, sizeof buffer, "%A", &t); break;
        case 'b': n = std::strftime(buffer, sizeof buffer, "%b", &t); break;
        case 'B': n = std::strftime(buffer, sizeof buffer, "%B", &t); break;
        case 'd': n = std::strftime(buffer, sizeof buffer, "%d", &t); break;
        case 'e': n = std::strftime(buffer, sizeof buffer, "%e", &t); break;
        case 'F': n = std::strftime(buffer, sizeof buffer, "%F", &t); break;
        case 'H': n = std::strftime(buffer, sizeof buffer, "%H", &t); break;
        case 'I': n = std::strftime(buffer, sizeof buffer, "%I", &t); break;
        case 'j': n = std::strftime(buffer, sizeof buffer, "%j", &t); break;
        case 'm': n = std::strftime(buffer, sizeof buffer, "%m", &t); break;
        case 'M': n = std::strftime(buffer, sizeof buffer, "%M", &t); break;
        case 'p': n = std::strftime(buffer, sizeof buffer, "%p", &t); break;
        case 'R': n = std::strftime(buffer, sizeof buffer, "%R", &t); break;
        case 'S': n = std::strftime(buffer, sizeof buffer, "%S", &t); break;
        case 'T': n = std::strftime(buffer, sizeof buffer, "%T", &t); break;
        case 'u': n = std::strftime(buffer, sizeof buffer, "%u", &t); break;
        case 'w': n = std::strftime(buffer, sizeof buffer, "%w", &t); break;
        case 'y': n = std::strftime(buffer, sizeof buffer, "%y", &t); break;
        case 'Y': n = std::strftime(buffer, sizeof buffer, "%Y", &t); break;
        case '%': n = std::strftime(buffer, sizeof buffer, "%%", &t); break;
        default: return false;
    }
    // An empty result, as "%p" gives in some locales, adds nothing and still counts as a known
    // conversion.
    out.append(buffer, n);
    return true;
}

// Walks the format; with out null it only checks.
bool render(const char* format, std::initializer_list<FormatArg> args, std::string* out) {
    if (!format) return false;
    auto next = args.begin();
    for (const char* p = format; *p;) {
        if (*p != '%') {
            // Plain text up to the next '%' is copied in one piece; strchr returns null when no
            // '%' is left.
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
        // Kinds must match exactly: an integer given for "%f" is not converted but refuses the
        // whole text.
        if (next == args.end() || next->kind() != kindOf(c.conv)) return false;
        if (out) appendConversion(*out, c, *next);
        ++next;
    }
    // Arguments left over refuse the text too, so "Done" with one argument does not match.
    return next == args.end();
}

}  // namespace

bool formatMatches(const char* format, std::initializer_list<FormatArg> args) {
    return render(format, args, nullptr);
}

std::string checkedFormat(const char* format, const char* fallback, std::initializer_list<FormatArg> args) {
    std::string out;
    if (render(format, args, nullptr) && render(format, args, &out)) return out;
    // A null format gives the fallback without a log entry.
    if (format) logRefused(format, fallback);
    return fallback ? fallback : "";
}

std::string formatLocalizedArgs(const char* key, std::initializer_list<FormatArg> args) {
    // getText returns the key itself when it has no text, so a key without conversions is shown
    // whether or not arguments were given.
    return checkedFormat(TranslationDirector::getText(key), key, args);
}

std::string checkedTime(const char* pattern, const char* fallback, const std::tm& time) {
    std::string out;
    bool fits = pattern != nullptr;
    for (const char* p = pattern; fits && *p; ++p) {
        if (*p != '%') {
            out.push_back(*p);
        } else {
            // A pattern that ends in '%' passes the terminating zero on, which is refused; fits is
            // then false, and the loop stops before reading past the end.
            fits = appendTimeField(out, *++p, time);
        }
        // Tested after every step, so the text passes the limit by one field at most before it is
        // refused.
        fits = fits && out.size() <= kMaxTimeText;
    }
    if (fits) return out;
    if (pattern) logRefused(pattern, fallback);
    return fallback ? fallback : "";
}
