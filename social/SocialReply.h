#pragma once
// Reading a game-server reply in a social screen's handler: the loading overlay goes first, then
// "optcode" decides; the screen shows the error dialog itself, since some codes change the
// screen before the dialog.
#include <string>

#include "cocos2d.h"
#include "gamedata/ServerReply.h"

namespace social {

struct Reply {
    cocos2d::CCDictionary* reply = nullptr;
    bool ok = false;
    int errcode = 0;
    // "data" of the reply as a dictionary, or null.
    cocos2d::CCDictionary* data() const;
};

// Hides the loading overlay and reads the reply; a reply that is not a dictionary has failed.
Reply readReply(cocos2d::CCObject* object);
void showError(const Reply& reply);

// A yes-or-no member of a server record: "true", "1" or any number but 0; false when missing.
inline bool flag(cocos2d::CCDictionary* entry, const char* key) {
    return ServerReply::boolOf(entry, key);
}
void setFlag(cocos2d::CCDictionary* entry, const char* key, bool value);

}  // namespace social
