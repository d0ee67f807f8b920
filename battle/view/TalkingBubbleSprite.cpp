/*
 * Builds a speech bubble from a background image, a text label and an optional portrait, then
 * animates it and takes it away again. create allocates and init adds the children and starts two
 * independent actions, the pop and the timed removal. The actions advance only once the caller has
 * added the bubble to a running scene.
 */
#include "battle/view/TalkingBubbleSprite.h"

#include "gamedata/text/TranslationDirector.h"

using namespace cocos2d;

TalkingBubbleSprite* TalkingBubbleSprite::create(int textureId, const char* text, const CCPoint& from,
                                                 const CCPoint& to, float seconds) {
    auto* b = new TalkingBubbleSprite();
    if (b->init(textureId, text, from, to, seconds)) {
        b->autorelease();
        return b;
    }
    // Not yet autoreleased at this point, so a bubble that failed to set up is deleted directly
    // and the caller gets null.
    delete b;
    return nullptr;
}

bool TalkingBubbleSprite::init(int textureId, const char* text, const CCPoint& from, const CCPoint& to,
                               float seconds) {
    if (!CCNodeRGBA::init()) return false;
    const char* font = TranslationDirector::getText("text.font");
    const ccColor3B kText = {255, 255, 200};
    // An id of 7 loads a_hero_strip_007.jpg; 0 and below choose the wider, text-only layout. A
    // picture that fails to load is left out and the text still shows.
    bool portrait = textureId >= 1;
    CCLabelTTF* label = nullptr;
    if (portrait) {
        CCString* file = CCString::createWithFormat("CommanderUI/a_hero_strip_%03d.jpg", textureId);
        if (CCSprite* face = CCSprite::create(file->getCString())) {
            face->setScale(1.2f);
            face->setPosition(ccp(-70, 4));
            addChild(face, 0, kPortraitTag);
        }
        if (CCSprite* mask = CCSprite::create("BattleUI/b_talkbubble_mask.png")) {
            mask->setScale(1.2f);
            addChild(mask, 1, kMaskTag);
        }
        // Width 370 wraps the text and height 0 lets the label grow with its lines. Anchored at
        // its top left corner, it grows downward from y 38.
        label = CCLabelTTF::create(text ? text : "", font, 34, CCSizeMake(370, 0), kCCTextAlignmentLeft,
                                   kCCVerticalTextAlignmentCenter);
        label->setAnchorPoint(ccp(0, 1));
        label->setPosition(ccp(-40, 38));
    } else {
        if (CCSprite* mask = CCSprite::create("BattleUI/b_talkbubble_mask_2.png"))
            addChild(mask, 1, kMaskTag);
        label = CCLabelTTF::create(text ? text : "", font, 36, CCSizeMake(400, 0), kCCTextAlignmentLeft,
                                   kCCVerticalTextAlignmentTop);
        label->setAnchorPoint(ccp(0.5f, 0.5f));
        label->setPosition(ccp(-18, 27));
    }
    if (!label) return false;
    label->setColor(kText);
    addChild(label, 2, kLabelTag);

    setScale(0);
    setPosition(from);
    runAction(CCSpawn::createWithTwoActions(CCScaleTo::create(0.1f, 0.9f), CCMoveTo::create(0.1f, to)));
    // Runs beside the pop, so the stay includes its 0.1 seconds: with 2 seconds the bubble rests
    // at its end point for about 1.9.
    runAction(CCSequence::createWithTwoActions(CCDelayTime::create(seconds), CCRemoveSelf::create()));
    return true;
}
