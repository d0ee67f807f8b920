#pragma once
// What the chat screens share when the player writes: the fixed prefix at the start of the input
// box (a prompt or the addressee line) that cannot be deleted, and the common members of a typed
// message and of its local copy.
#include <string>

#include "cocos-ext.h"
#include "cocos2d.h"

class CGameNormalButton;

// While the player is banned from chat the input box takes no touches and an invisible button
// over it tells why; lifted, the box gets its touch priority back.
class ChatBanGuard : public cocos2d::CCObject {
public:
    void apply(cocos2d::extension::CCEditBox* box, cocos2d::CCNode* parent, int boxPriority, bool banned, int z);
    void onTapped(cocos2d::CCObject*);

private:
    CGameNormalButton* m_cover = nullptr;
};

class ChatComposer {
public:
    // The talk frame round a chat room's input at a size; null without its picture.
    static cocos2d::extension::CCScale9Sprite* createInputFrame(const cocos2d::CCSize& size);
    // The input box over it: white text of fontSize in the text font, ended with Done, of any
    // length, reporting to delegate.
    static cocos2d::extension::CCEditBox* createInputBox(const cocos2d::CCSize& size, int fontSize,
                                                         cocos2d::extension::CCEditBoxDelegate* delegate);

    // Editing began: the box's text becomes the prefix.
    void began(cocos2d::extension::CCEditBox* box);
    // A text shorter than the prefix gets the prefix back.
    void changed(cocos2d::extension::CCEditBox* box, const std::string& text);
    // The text after the prefix; false when nothing was typed behind it.
    bool typedPart(const std::string& text, std::string& typed) const;
    // Shows a text in the box and makes it the prefix.
    void reset(cocos2d::extension::CCEditBox* box, const std::string& text);
    const std::string& prefix() const { return m_prefix; }

    // M, MT, CID, HID, RS, N and F of the player's message, and M, MT, CID, F and RS of its copy.
    static void fill(cocos2d::CCDictionary* json, cocos2d::CCDictionary* local, const std::string& text,
                     const char* type, int channel);

private:
    std::string m_prefix;
    size_t m_prefixLength = 0;
};
