#pragma once
// The chat message: on the wire a JSON object whose values are all texts, in the client an engine
// dictionary of string objects under the same keys ("MT", "M", "CID", "F", "N", "RS", "HID", ...).
#include <string>

#include "cocos2d.h"

namespace ChatMessage {

// A member as text ("" when missing) and as a number (0 when missing or not a number).
std::string text(cocos2d::CCDictionary* message, const char* key);
int number(cocos2d::CCDictionary* message, const char* key);
void set(cocos2d::CCDictionary* message, const char* key, const std::string& value);
void set(cocos2d::CCDictionary* message, const char* key, int value);

// A JSON object whose members are all texts: the message's string members.
std::string toJson(cocos2d::CCDictionary* message);

// Keeps the rich-text escapes "[lb]" and "[rb]" and turns every other bracket into one, so a
// text from another player or a name shows as typed and never as markup.
std::string escapeMarkup(const std::string& text);

// The chat rows' copy of another player's text and name, escaped.
void escapeReceived(cocos2d::CCDictionary* message);

}  // namespace ChatMessage
