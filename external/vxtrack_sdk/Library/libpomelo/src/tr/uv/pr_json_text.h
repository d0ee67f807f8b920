/* JSON texts that need no parsing and printing: a text already in the form that jansson's
 * compact dump would give back for it travels as it is. */
#ifndef PR_JSON_TEXT_H
#define PR_JSON_TEXT_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 1 when loading the text (any value at the top) and dumping it compactly gives the same bytes.
 * Conservative: reals, \u and \/ escapes, integers of 19 digits or more, objects of more than
 * 16 members or with a repeated name, and nesting past 32 levels answer 0, as does anything
 * the parser would refuse; the caller then takes the parser's way. */
int pc_json_text_is_compact(const char* text, size_t len);

/* 1 when the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past
 * U+10FFFF), as jansson's strings require. */
int pc_utf8_valid(const unsigned char* p, size_t len);

/* Appends the bytes as a JSON string in jansson's compact form (quotes, and backslash escapes
 * for the quote, the backslash and the short control escapes); 0 for bytes that jansson would
 * refuse or escape otherwise (invalid UTF-8, other control characters), writing nothing then.
 * out must hold 2 * len + 2 bytes; *written gets the bytes written. */
int pc_json_quote(const unsigned char* p, size_t len, char* out, size_t* written);

#ifdef __cplusplus
}
#endif

#endif
