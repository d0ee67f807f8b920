#pragma once
// Reading the game server's replies and the records inside them. A reply is a dictionary whose
// "optcode" is "true" on success and whose "errcode" is the code to show otherwise; members
// arrive as texts (numbers and flags too), and the client's own dictionaries may hold number
// objects. A missing member, or one of another kind, reads as the caller's fallback, so a damaged
// reply changes nothing and crashes nothing.
#include <climits>
#include <string>
#include <string_view>

#include "cocos2d_base.h"

namespace ServerReply {

// The code shown for what is not a reply at all.
constexpr int kNotAReply = 99999;

// How a member reads as a whole number.
enum class Reading {
    // A text the engine's way: its leading digits, 0 when it has none ("" and "x" read 0).
    Text,
    // A text as above, or an integer, double or boolean object by its value (a double that is
    // not finite or does not fit an int reads as the fallback).
    TextOrValue,
    // A text as above, but an empty text counts as missing.
    FilledText,
    // A text that starts with a number fitting an int; any other text counts as missing.
    CheckedText,
};

// The reply as a dictionary; null for anything else (no reply, text that was not JSON).
cocos2d::CCDictionary* dictionary(cocos2d::CCObject* reply);
// The server's verdict: "optcode" is the text "true".
bool succeeded(cocos2d::CCObject* reply);
// The reply's "errcode"; the fallback when the reply has none (or is none).
int errorCode(cocos2d::CCObject* reply, int fallback = 0, Reading how = Reading::Text);
// The reply's "data" when it is a dictionary, else null.
cocos2d::CCDictionary* data(cocos2d::CCObject* reply);

// A member as the text object itself; null when missing or not a text.
cocos2d::CCString* stringOf(cocos2d::CCDictionary* d, const char* key);
// A member's text; the fallback when missing or not a text.
std::string textOf(cocos2d::CCDictionary* d, const char* key, const char* fallback = "");
// A member's text as characters (up to the first NUL), "" when missing; they live as long as the
// dictionary holds the member.
const char* charsOf(cocos2d::CCDictionary* d, const char* key);
int intOf(cocos2d::CCDictionary* d, const char* key, int fallback = 0, Reading how = Reading::Text);
// A text member's number the engine's way (0 when it has none); the fallback when missing.
float floatOf(cocos2d::CCDictionary* d, const char* key, float fallback = 0.f);
// The engine's flag: a text member other than "", "0" and "false"; false when missing.
bool boolOf(cocos2d::CCDictionary* d, const char* key);
cocos2d::CCDictionary* dictOf(cocos2d::CCDictionary* d, const char* key);
cocos2d::CCArray* arrayOf(cocos2d::CCDictionary* d, const char* key);

// Numbers from outside (replies, records, the other player's line-up) before they become ints:
// a value that is not finite or lies outside low..high is refused and reads as the fallback,
// never cast. A value inside is truncated toward zero.
int boundedInt(double value, int fallback, int low = INT_MIN, int high = INT_MAX);
// A text's leading whole number as the engine reads one (blanks, a sign, digits: "12x" is 12,
// "1e3" is 1), refused as above when it does not fit; the fallback when no digits start it.
int boundedInt(std::string_view text, int fallback, int low = INT_MIN, int high = INT_MAX);
// A real that is finite and within the float range; the fallback otherwise.
float boundedReal(double value, float fallback);

// An amount held as an int with one from outside added: the sum is taken in 64 bits and held to
// the int range, so a reply's amount near the limit never wraps the balance.
int clampedSum(long long held, long long added);

// A value already taken from its dictionary or array, read as intOf reads a member.
int toInt(cocos2d::CCObject* value, int fallback = 0, Reading how = Reading::Text);

}  // namespace ServerReply
