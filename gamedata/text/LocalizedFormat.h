#pragma once
#include <ctime>
#include <initializer_list>
#include <string>
#include <type_traits>

// printf-style formatting of texts that come from data (the localisation table can be replaced
// by the server): the text's conversions are checked against the arguments actually given, and a
// text whose conversions do not match (too many, too few, of another kind, or ones that are
// never safe such as %n, %p, '*' widths and positional arguments) gives the fallback instead, and
// is logged the first time. No text from data is ever handed to printf as its format: each
// conversion is laid out here.
//
//   std::string s = formatLocalized("login.loading", percent);

class FormatArg {
public:
    enum Kind { Integer, Real, Text };

    template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    FormatArg(T v) : m_kind(Integer), m_int(static_cast<long long>(v)) {}
    template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    FormatArg(T v) : m_kind(Real), m_real(static_cast<double>(v)) {}
    FormatArg(const char* s) : m_kind(Text), m_text(s ? s : "") {}
    FormatArg(const std::string& s) : m_kind(Text), m_text(s.c_str()) {}

    Kind kind() const { return m_kind; }
    long long integer() const { return m_int; }
    double real() const { return m_real; }
    const char* text() const { return m_text; }

private:
    Kind m_kind;
    long long m_int = 0;
    double m_real = 0;
    const char* m_text = "";
};

// The formatted text, or fallback when the format does not match the arguments.
std::string checkedFormat(const char* format, const char* fallback, std::initializer_list<FormatArg> args);
// Whether format's conversions match the arguments (the check alone).
bool formatMatches(const char* format, std::initializer_list<FormatArg> args);

// The time in a strftime pattern that comes from data: each conversion must be one of the plain
// ones ("%Y", "%m", "%d", "%H", "%M", "%S", ...; no flags or widths) and the result at most
// kMaxTimeText bytes, else fallback.
constexpr size_t kMaxTimeText = 256;
std::string checkedTime(const char* pattern, const char* fallback, const std::tm& time);

// The localised text of key formatted with the arguments; the key itself when the text's
// conversions do not match them.
std::string formatLocalizedArgs(const char* key, std::initializer_list<FormatArg> args);
template <class... Args>
std::string formatLocalized(const char* key, const Args&... args) {
    return formatLocalizedArgs(key, {FormatArg(args)...});
}
