/*
 * Turns a layer into a full-height column at the right edge of the window and gives it stretched
 * sprites at negative z, so children added at z 0 or above draw over them.
 */
#include <algorithm>

#include "ui/DungeonPanelFrame.h"

USING_NS_CC;

void addDungeonPanelFrame(CCLayer* panel) {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    panel->setContentSize(CCSize(kDungeonPanelWidth, win.height));
    panel->setPosition(ccp(win.width - kDungeonPanelWidth, 0));
    // Four strips fill the height, every other one flipped so their seams match.
    for (int i = 0; i < 4; ++i) {
        CCSprite* strip = CCSprite::create("Map/LayerItemUI/DungenonLayerBG.png");
        // A strip that fails to load leaves a gap, while the others keep their places because each
        // position comes from i.
        if (!strip) continue;
        strip->setAnchorPoint(ccp(0.5f, 0));
        // The lower bound of 1 avoids dividing by a zero size; an image 97 points wide is scaled
        // by 485 / 97 = 5.
        strip->setScaleX(kDungeonPanelWidth / std::max(1.0f, strip->getContentSize().width));
        strip->setScaleY(win.height / 4 / std::max(1.0f, strip->getContentSize().height));
        strip->setFlipY(i % 2 == 1);
        strip->setPosition(ccp(kDungeonPanelWidth / 2, win.height / 4 * i));
        panel->addChild(strip, -2);
    }
    const char* frames[] = {"Map/LayerItemUI/DungeonLayerLeft.png", "Map/LayerItemUI/DungeonLayerRight.png"};
    for (int side = 0; side < 2; ++side) {
        CCSprite* frame = CCSprite::create(frames[side]);
        if (!frame) continue;
        frame->setAnchorPoint(ccp(side == 0 ? 0.0f : 1.0f, 0.5f));
        frame->setScaleY(win.height / std::max(1.0f, frame->getContentSize().height));
        frame->setPosition(ccp(side == 0 ? 0 : kDungeonPanelWidth, win.height / 2));
        panel->addChild(frame, -1);
    }
}
