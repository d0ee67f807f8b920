/*
 * Builds the description strip as a layer with a background sprite and one text label. The two
 * static helpers derive the wrap width and the font size from the free width, and initWithDungeon
 * uses both, so text and wrapping shrink together on narrow screens.
 */
#include "map/view/DungeonDescPanel.h"

#include <algorithm>
#include <string>

#include "gamedata/text/TranslationDirector.h"
#include "map/model/MapDungeonArea.h"
#include "ui/CGameHelpers.h"

USING_NS_CC;

namespace {

constexpr float kArtWidth = 587;
constexpr float kArtFontSize = 27;

}  // namespace

float DungeonDescPanel::textWidthFor(float width) {
    return std::min(width, kArtWidth);
}

float DungeonDescPanel::fontSizeFor(float width) {
    // The font shrinks in proportion to the text width: a free width of 400 gives 400 / 587 * 27,
    // about 18.4, while 700 is capped at 587 and gives 27.
    return textWidthFor(width) / kArtWidth * kArtFontSize;
}

DungeonDescPanel* DungeonDescPanel::create(MapDungeonArea* dungeon, const CCSize& size) {
    auto* panel = new DungeonDescPanel();
    if (!panel->initWithDungeon(dungeon, size)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool DungeonDescPanel::initWithDungeon(MapDungeonArea* dungeon, const CCSize& size) {
    if (!dungeon || !CCLayer::init()) return false;
    const float w = textWidthFor(size.width);
    CCSprite* background = spriteOrEmpty("Map/LayerItemUI/m_bg_Desc.png");
    // The height itself is the scale factor, so the strip is filled exactly when the art is one
    // unit high.
    background->setScaleY(size.height);
    const std::string key = "MapScene.Dungeons.Desc" + std::to_string(dungeon->dungeonId);
    m_label = CCLabelTTF::create(TranslationDirector::getText(key.c_str()), TranslationDirector::getText("text.font"),
                                 fontSizeFor(size.width), CCSize(w, size.height), kCCTextAlignmentLeft,
                                 kCCVerticalTextAlignmentTop);
    m_label->setColor(ccBLACK);
    m_label->setOpacity(204);
    m_label->setAnchorPoint(ccp(0.5f, 0.55f));
    m_label->setPosition(ccp(-5, 0));
    setContentSize(size);
    setAnchorPoint(ccp(0.5f, 0));
    addChild(background);
    addChild(m_label);
    return true;
}
