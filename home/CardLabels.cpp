/*
 * Makes the small texts and the group badge that card widgets put on themselves. The label makers
 * look up their font through font(), so a caller passes a text key and not a font name. What they
 * return is autoreleased, so a caller adds it to a parent or retains it.
 */
#include "home/CardLabels.h"

#include "gamedata/text/TranslationDirector.h"
#include "home/model/HomeCardDelegate.h"
#include "ui/CGameShadeLabel.h"
#include "ui/CGameStrokeLabel.h"

USING_NS_CC;

namespace cardui {

const ccColor3B kYellow = {255, 222, 0};
const ccColor3B kRed = {255, 40, 40};

const char* font(const char* key) {
    return TranslationDirector::getText(key);
}

CCNode* stroke(const std::string& t, const char* fontKey, float size, float strokeWidth) {
    return CGameStrokeLabel::create(t.c_str(), font(fontKey), size, strokeWidth, ccWHITE, ccBLACK);
}

CCNode* strokeBox(const std::string& t, const char* fontKey, float size, const CCSize& box, CCTextAlignment h,
                  CCVerticalTextAlignment v, float strokeWidth) {
    return CGameStrokeLabel::createWithDimensions(t.c_str(), font(fontKey), size, box, h, v, strokeWidth, ccWHITE,
                                                  ccBLACK);
}

CCLabelTTF* plain(const std::string& t, const char* fontKey, float size) {
    return CCLabelTTF::create(t.c_str(), font(fontKey), size);
}

CCNode* shaded(const std::string& t, float size) {
    return CGameShadeLabel::create(t.c_str(), font("text.font"), size, ccp(1, 1), ccBLACK, ccWHITE);
}

std::string labelText(CCNode* label) {
    // The label classes share this protocol but not a common text node type, hence the cast
    // across. A null node or one that is no label gives an empty string.
    if (auto* p = dynamic_cast<CCLabelProtocol*>(label)) {
        const char* s = p->getString();
        // A std::string must not be built from a null pointer.
        return s ? s : "";
    }
    return {};
}

CCSprite* groupBadge(const HomeCardDelegate* hero, int groupId) {
    // Group 0 means the card stands in no group.
    if (!hero || groupId == 0) return nullptr;
    CCSprite* badge = CCSprite::create("homeUI/h_group_in.png");
    if (!badge) return nullptr;
    const CCSize size = badge->getContentSize();
    CCLabelTTF* row = CCLabelTTF::create(
        TranslationDirector::getText(hero->getRow() == 1 ? "HomeScene.Group.Name1" : "HomeScene.Group.Name2"),
        font("text.font"), 23);
    // A slim tag over the lower edge of the portrait, clear of the skill name under it: the row's
    // name and the column's number read side by side.
    row->setColor(ccBLACK);
    row->setAnchorPoint(ccp(1, 0.5f));
    // The name ends at 68% of the width and the number starts at 72%, so on a badge 100 wide they
    // keep 4 points apart however long either is.
    row->setPosition(ccp(size.width * 0.68f, size.height / 2));
    badge->addChild(row);
    CCLabelTTF* column =
        CCLabelTTF::create(CCString::createWithFormat("%d", hero->getColumn())->getCString(), font("number.font"), 20);
    column->setAnchorPoint(ccp(0, 0.5f));
    column->setPosition(ccp(size.width * 0.72f, size.height / 2));
    badge->addChild(column);
    return badge;
}

}  // namespace cardui
