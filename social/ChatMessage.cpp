/*
 * Reads and writes the text members of a chat message dictionary, turns the whole message into
 * JSON, and neutralises markup brackets in received text. Numbers are stored as text too, so both
 * forms of set end in one place and toJson finds them all as CCString objects.
 */
#include "social/ChatMessage.h"

#include <json/json.h>

#include <cstdlib>

#include "gamedata/ServerReply.h"

USING_NS_CC;

namespace ChatMessage {

std::string text(CCDictionary* message, const char* key) {
    if (!message) return "";
    CCString* value = dynamic_cast<CCString*>(message->objectForKey(key));
    return value ? value->getCString() : "";
}

int number(CCDictionary* message, const char* key) {
    return ServerReply::intOf(message, key);
}

void set(CCDictionary* message, const char* key, const std::string& value) {
    if (message) message->setObject(CCString::create(value), key);
}

void set(CCDictionary* message, const char* key, int value) {
    set(message, key, std::to_string(value));
}

std::string toJson(CCDictionary* message) {
    Json::Value out(Json::objectValue);
    if (message) {
        CCDICT_FOREACH(message, element) {
            if (CCString* value = dynamic_cast<CCString*>(element->getObject()))
                out[element->getStrKey()] = value->getCString();
        }
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    return Json::writeString(writer, out);
}

std::string escapeMarkup(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // An existing escape is copied whole: i += 3 and the loop's ++i pass its four characters.
        // So "[b]" becomes "[lb]b[rb]", and escaping that again changes nothing.
        if (text.compare(i, 4, "[lb]") == 0 || text.compare(i, 4, "[rb]") == 0) {
            out.append(text, i, 4);
            i += 3;
        } else if (text[i] == '[') {
            out += "[lb]";
        } else if (text[i] == ']') {
            out += "[rb]";
        } else {
            out += text[i];
        }
    }
    return out;
}

// Rewrites the message in place; absent keys are skipped so that no empty members appear.
void escapeReceived(CCDictionary* message) {
    for (const char* key : {"M", "N", "TN", "name"})
        if (message && message->objectForKey(key)) set(message, key, escapeMarkup(text(message, key)));
}

}  // namespace ChatMessage
