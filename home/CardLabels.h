#pragma once
// The labels the item widgets share: fonts looked up by their text keys, white text with a black
// outline, plain and shaded texts.
#include <string>

#include "cocos2d.h"

class HomeCardDelegate;

namespace cardui {

// The font of a text key ("text.font", "number.font", "title.font").
const char* font(const char* key);
// White text with a black outline.
cocos2d::CCNode* stroke(const std::string& text, const char* fontKey, float size, float strokeWidth);
// The same in a box of given size and alignment.
cocos2d::CCNode* strokeBox(const std::string& text, const char* fontKey, float size, const cocos2d::CCSize& box,
                           cocos2d::CCTextAlignment h, cocos2d::CCVerticalTextAlignment v, float strokeWidth);
cocos2d::CCLabelTTF* plain(const std::string& text, const char* fontKey, float size);
// Black text with a white shade offset by (1, 1).
cocos2d::CCNode* shaded(const std::string& text, float size);
// The text of a label made here.
std::string labelText(cocos2d::CCNode* label);
// The badge of a hero card that stands in a group: its row's name over its column number; null
// for a card outside the groups.
cocos2d::CCSprite* groupBadge(const HomeCardDelegate* hero, int groupId);

extern const cocos2d::ccColor3B kYellow;
extern const cocos2d::ccColor3B kRed;

}  // namespace cardui
