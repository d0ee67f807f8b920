/*
 * Walks the format once, copying plain text and formatting each conversion with the value that the
 * next two-letter entry of args picks. The cursor in args passes an entry only when a conversion
 * takes it, which keeps the two in step.
 */
#include "CardText.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "gamedata/text/LocalizedFormat.h"
char* formatCardText(const char* format, const char* args, const float values[7]) {
    std::string out;
    const char* a = args ? args : "";
    for (const char* p = format ? format : ""; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            ++p;
            continue;
        }
        size_t len = std::strspn(p + 1, "-+ #0123456789.lh");
        char conv = p[1 + len];
        bool integer = conv && std::strchr("diuxXc", conv);
        bool real = conv && std::strchr("fFeEgGaA", conv);
        while (*a == ' ') ++a;
        // A conversion such as %s is copied without using up an entry, so the next numeric one
        // still gets it.
        if ((!integer && !real) || !a[0] || !a[1]) {
            out.append(p, conv ? len + 2 : len + 1);
            p += conv ? len + 1 : len;
            continue;
        }
        char kind = a[0];
        int index = a[1] - 'A';
        a += 2;
        // A letter outside A to G reads as 0, never past the array.
        float v = index >= 0 && index < 7 ? values[index] : 0;
        // With pA and values[0] at 0.25, the format %d%% gives 25%.
        float shown = kind == 'p' ? v * 100.0f : v;
        std::string spec(p, len + 2);
        // Length modifiers would change what the conversion reads; the value is passed plain.
        std::string plain;
        for (char ch : spec)
            if (ch != 'l' && ch != 'h') plain += ch;
        // A conversion the value does not fit is shown as written.
        if (integer)
            out += checkedFormat(plain.c_str(), spec.c_str(), {static_cast<int>(shown)});
        else
            out += checkedFormat(plain.c_str(), spec.c_str(),
                                 {kind == 'n' ? static_cast<double>(static_cast<int>(v)) : static_cast<double>(shown)});
        // Stops on the conversion letter, which the loop's own step then passes.
        p += len + 1;
    }
    // The extra byte holds the terminator; the caller frees the array with delete[].
    char* text = new char[out.size() + 1];
    std::memcpy(text, out.c_str(), out.size() + 1);
    return text;
}
