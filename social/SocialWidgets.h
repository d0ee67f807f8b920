#pragma once
// Small builders the friend, ranking and head screens share: a localised text with a number,
// labels in the text font, captioned buttons, and the game's portrait file of a head number.
#include <string>

#include "cocos2d.h"
#include "ui/NewTableViewDelegates.h"

class CGameNormalButton;

namespace social {

// The spinning circle of a page that waits for its data: one turn a second for ever.
cocos2d::CCSprite* loadingCircle();
// Removes (with clean-up) every child of parent whose tag is not kept: the pages a tabbed window
// drops before its closing slide.
void removeChildrenExcept(cocos2d::CCNode* parent, int keptTag);
// The localised text of key, then the value ("%s%d"-style captions such as "Lv" and 12).
std::string trWith(const char* key, int value);
cocos2d::CCLabelTTF* textLabel(const std::string& text, float size, const cocos2d::ccColor3B& colour);
// A button on image with the localised caption of key (no caption when key is null).
CGameNormalButton* textButton(const char* image, const char* key, cocos2d::SEL_MenuHandler selector,
                              cocos2d::CCObject* target, int priority, int fontSize);
// "HeroUI/a_hero_pic_%03d_small.png"; numbers below 1 show head 63.
std::string headImage(int headId);
// A full-screen page's backdrop: the background picture and the top bar.
void addBackdrop(cocos2d::CCNode* page, const char* background);
// The close or back button at the top left of a full-screen page.
CGameNormalButton* addTopLeftButton(cocos2d::CCNode* page, const char* image,
                                    cocos2d::SEL_MenuHandler selector, int priority, float scale);
// A label in the localised font of fontKey.
cocos2d::CCLabelTTF* fontLabel(const std::string& text, const char* fontKey, float size,
                               const cocos2d::ccColor3B& colour);
// Moves a covered page out of the way, or brings it back.
void setPageShown(cocos2d::CCNode* page, bool shown);

// The slide bar under the people lists stands 10 points up.
class PeopleListScrollBar : public NewTableViewScrollBarDelegate {
public:
    cocos2d::CCPoint scrollThumbOffset() override { return ccp(0, 10); }
    cocos2d::CCPoint scrollBarOffset() override { return ccp(0, 10); }

protected:
    ~PeopleListScrollBar() = default;
};

constexpr cocos2d::ccColor3B kGold = {252, 164, 11};
constexpr cocos2d::ccColor3B kGreen = {62, 214, 39};

}  // namespace social
