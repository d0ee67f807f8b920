#include "economy/VipBoxFrame.h"

#include "gamedata/text/TranslationDirector.h"
#include "ui/CGameShadeLabel.h"

USING_NS_CC;

CGameBoxBackground* VipBoxFrame::create(float height) {
    CGameBoxBackground::Style style;
    style.height = height;
    style.middleFromNothing = true;
    style.middleFullWidth = true;
    style.missingArt = CGameBoxBackground::MissingArt::kEmptySprite;
    style.stacking = {CGameBoxBackground::kMiddle, CGameBoxBackground::kTop, CGameBoxBackground::kBottom,
                      CGameBoxBackground::kFlash};
    CGameBoxBackground* frame = CGameBoxBackground::create(style);
    if (!frame) return nullptr;
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    frame->setPosition(ccp(size.width / 2, size.height / 2));
    return frame;
}

CGameShadeLabel* VipBoxFrame::makeTitle(const char* text) {
    return CGameShadeLabel::createWithThreeShades(text, TranslationDirector::getText("title.font"), 40,
                                                  ccc3(255, 240, 200), ccp(0, -2), ccc3(120, 60, 0),
                                                  ccp(0, -4), ccc3(80, 30, 0), ccp(0, -6), ccc3(0, 0, 0));
}
