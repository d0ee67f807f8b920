#pragma once
// Reading the game server's replies and the records inside them. A reply is a dictionary whose
// "optcode" is "true" on success and whose "errcode" is the code to show otherwise; members
// arrive as texts (numbers and flags too), and the client's own dictionaries may hold number
// objects. A missing member, or one of another kind, reads as the caller's fallback, so a damaged
// reply changes nothing and crashes nothing.
//
// Every number goes through one checked conversion: a text's leading whole number (blanks, a
// sign, digits: "12x" is 12, "1e3" is 1) or a number object's value, taken only when it is finite
// and inside the range the caller gives; anything else (no digits, "", out of range, NaN) reads as
// the fallback, never cast.
#include <climits>
#include <string>
#include <string_view>

#include "cocos2d_base.h"

namespace ServerReply {

// The code shown for what is not a reply at all.
constexpr int kNotAReply = 99999;

// The reply as a dictionary; null for anything else (no reply, text that was not JSON).
cocos2d::CCDictionary* dictionary(cocos2d::CCObject* reply);
// The server's verdict: "optcode" is the text "true".
bool succeeded(cocos2d::CCObject* reply);
// The reply's "errcode"; the fallback when the reply has none, or none that reads as a number;
// kNotAReply when it is not a reply at all.
int errorCode(cocos2d::CCObject* reply, int fallback = 0);
// The reply's "data" when it is a dictionary, else null.
cocos2d::CCDictionary* data(cocos2d::CCObject* reply);

// A member as the text object itself; null when missing or not a text.
cocos2d::CCString* stringOf(cocos2d::CCDictionary* d, const char* key);
// A member's text; the fallback when missing or not a text.
std::string textOf(cocos2d::CCDictionary* d, const char* key, const char* fallback = "");
// A member's text as characters (up to the first NUL), "" when missing; they live as long as the
// dictionary holds the member.
const char* charsOf(cocos2d::CCDictionary* d, const char* key);
// A member's whole number inside low..high; the fallback otherwise.
int intOf(cocos2d::CCDictionary* d, const char* key, int fallback = 0, int low = INT_MIN, int high = INT_MAX);
// An amount the player holds (coins, gems, counts): a whole number from 0 up; a negative or
// out-of-range one reads as the fallback, so it is never taken as a balance.
inline int amountOf(cocos2d::CCDictionary* d, const char* key, int fallback = 0) {
    return intOf(d, key, fallback, 0, INT_MAX);
}
// A member's whole number in 64 bits (prices past the int range).
long long wholeOf(cocos2d::CCDictionary* d, const char* key, long long fallback = 0,
                  long long low = LLONG_MIN, long long high = LLONG_MAX);
// A member's real number (a text as strtod reads its start, or a number object) when finite and
// within the float range; the fallback otherwise.
float floatOf(cocos2d::CCDictionary* d, const char* key, float fallback = 0.f);
// The engine's flag: a text member other than "", "0" and "false", or a number object other than
// 0; false when missing.
bool boolOf(cocos2d::CCDictionary* d, const char* key);
cocos2d::CCDictionary* dictOf(cocos2d::CCDictionary* d, const char* key);
cocos2d::CCArray* arrayOf(cocos2d::CCDictionary* d, const char* key);
// An array's item read as intOf reads a member; the fallback past its end.
int itemInt(cocos2d::CCArray* a, unsigned index, int fallback = 0, int low = INT_MIN, int high = INT_MAX);

// A value already taken from its dictionary or array, read as intOf reads a member.
int toInt(cocos2d::CCObject* value, int fallback = 0, int low = INT_MIN, int high = INT_MAX);
long long toWhole(cocos2d::CCObject* value, long long fallback = 0, long long low = LLONG_MIN,
                  long long high = LLONG_MAX);
float toFloat(cocos2d::CCObject* value, float fallback = 0.f);
bool toBool(cocos2d::CCObject* value);

// Numbers from outside (replies, records, the other player's line-up) before they become ints:
// a value that is not finite or lies outside low..high is refused and reads as the fallback,
// never cast. A value inside is truncated toward zero.
int boundedInt(double value, int fallback, int low = INT_MIN, int high = INT_MAX);
// A text's leading whole number as the engine reads one (blanks, a sign, digits: "12x" is 12,
// "1e3" is 1), refused as above when it does not fit; the fallback when no digits start it.
int boundedInt(std::string_view text, int fallback, int low = INT_MIN, int high = INT_MAX);
long long boundedWhole(std::string_view text, long long fallback, long long low = LLONG_MIN,
                       long long high = LLONG_MAX);
// A real that is finite and within the float range; the fallback otherwise.
float boundedReal(double value, float fallback);
// A text's leading real number (as strtod reads one), refused as above; the fallback when no
// number starts it.
float boundedReal(std::string_view text, float fallback);

// A real computed from outside numbers (a database value, a product of them) as an int: truncated
// toward zero and held to the int range, so a value past it becomes the nearest bound instead of
// an undefined cast; one that is not a number reads as the fallback.
int heldIntBeyond(double value, int fallback);
inline int heldInt(double value, int fallback = 0) {
    // Between -2^31 - 1 and 2^31 (both left out) the cast truncates toward zero into the int
    // range; anything else (past a bound, not a number) takes the long way.
    if (value > -2147483649.0 && value < 2147483648.0) return static_cast<int>(value);
    return heldIntBeyond(value, fallback);
}

// An amount held as an int with one from outside added: the sum is taken in 64 bits and held to
// the int range, so a reply's amount near the limit never wraps the balance.
int clampedSum(long long held, long long added);

}  // namespace ServerReply
