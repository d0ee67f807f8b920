/*
 * Builds the labels, buttons, backdrops and spinner that the social screens share, and shows,
 * hides or clears their pages. Captions and fonts come from TranslationDirector by key, while
 * positions are worked out from the window size. Nodes come back to the caller for placing, except
 * that the backdrop and the top left button are added to the page here.
 */
#include "social/SocialWidgets.h"

#include <cstdio>

#include "gamedata/text/TranslationDirector.h"
#include "ui/CGameNormalButton.h"

USING_NS_CC;

namespace social {

std::string trWith(const char* key, int value) {
    return std::string(TranslationDirector::getText(key)) + std::to_string(value);
}

CCLabelTTF* textLabel(const std::string& text, float size, const ccColor3B& colour) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), TranslationDirector::getText("text.font"), size);
    label->setColor(colour);
    return label;
}

CGameNormalButton* textButton(const char* image, const char* key, SEL_MenuHandler selector, CCObject* target,
                              int priority, int fontSize) {
    CGameNormalButton* button = CGameNormalButton::create(image, nullptr, selector, target, priority, true);
    if (button && key)
        button->setLabel(TranslationDirector::getText(key), TranslationDirector::getText("text.font"),
                         fontSize, CCSizeZero, ccp(-1, -1));
    return button;
}

std::string headImage(int headId) {
    char path[64];
    // The number is padded to three digits: 7 gives "007", and 0 falls back to "063". Even a
    // ten-digit number makes a path of 38 characters, well within the buffer.
    std::snprintf(path, sizeof path, "HeroUI/a_hero_pic_%03d_small.png", headId < 1 ? 63 : headId);
    return path;
}

void addBackdrop(CCNode* page, const char* background) {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    CCSprite* picture = CCSprite::create(background);
    picture->setPosition(ccp(win.width / 2, win.height / 2));
    // The negative orders put the picture at the back and the bar just above it, both under
    // children added at the default order 0.
    page->addChild(picture, -2);
    CCSprite* top = CCSprite::create("PublicUI/s_head_bg.png");
    // Anchored at its top centre, the bar sits flush with the window's upper edge whatever its
    // height.
    top->setAnchorPoint(ccp(0.5f, 1));
    top->setPosition(ccp(win.width / 2, win.height));
    page->addChild(top, -1);
}

CGameNormalButton* addTopLeftButton(CCNode* page, const char* image, SEL_MenuHandler selector, int priority,
                                    float scale) {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // The page is also the button's target, so the selector has to be a method of the page's own
    // class.
    CGameNormalButton* button = CGameNormalButton::create(image, nullptr, selector, page, priority, true);
    button->setScale(scale);
    button->setPosition(ccp(50, win.height - 45));
    page->addChild(button, 5);
    return button;
}

CCLabelTTF* fontLabel(const std::string& text, const char* fontKey, float size, const ccColor3B& colour) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), TranslationDirector::getText(fontKey), size);
    label->setColor(colour);
    return label;
}

void setPageShown(CCNode* page, bool shown) {
    if (!page) return;
    page->setVisible(shown);
    // Showing puts y back to 0 and not to an earlier value, so this suits pages that rest at y 0;
    // x is left alone.
    page->setPositionY(shown ? 0 : -1000);
}

CCSprite* loadingCircle() {
    CCSprite* circle = CCSprite::create("PublicUI/a_loading_circle.png");
    if (circle) circle->runAction(CCRepeatForever::create(CCRotateBy::create(1.0f, 360)));
    return circle;
}

void removeChildrenExcept(CCNode* parent, int keptTag) {
    if (!parent || !parent->getChildren()) return;
    // Removing a child changes the parent's own array, so the loop walks a copy, which also
    // retains the children until it is released.
    CCArray* children = CCArray::create();
    children->addObjectsFromArray(parent->getChildren());
    CCObject* object = nullptr;
    CCARRAY_FOREACH(children, object) {
        auto* child = static_cast<CCNode*>(object);
        if (child->getTag() != keptTag) child->removeFromParentAndCleanup(true);
    }
}

}  // namespace social
