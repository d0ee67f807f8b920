/*
 * Lays out one row of the level list from a plain LevelRowView. The marker, background and name
 * key come from small functions that read nothing but the view, and fillLevelRow turns their
 * answers into child nodes. The children carry DungeonLevelsLayer's row tags, so other code can
 * find them again by tag. Nothing is kept between calls, and filling the same node twice would
 * stack a second set of children on the first.
 */
#include "DungeonLevelsRow.h"

#include <string>

#include "gamedata/text/TranslationDirector.h"
#include "map/DungeonFightRules.h"
#include "DungeonLevelsLayer.h"

using namespace cocos2d;

namespace {
// An image that can't be loaded leaves its child out and gives null, so a caller that goes on to
// change the sprite must test the result.
CCSprite* addSprite(CCNode* row, const char* image, const CCPoint& at, int tag, int z = 1) {
    CCSprite* s = CCSprite::create(image);
    if (!s) return nullptr;
    s->setPosition(at);
    row->addChild(s, z, tag);
    return s;
}

// font is a text key, not a font name: the translation table supplies the name.
CCLabelTTF* addLabel(CCNode* row, const char* s, const char* font, float size, const CCPoint& at, int tag,
                     const CCPoint& anchor) {
    CCLabelTTF* l = CCLabelTTF::create(s, TranslationDirector::getText(font), size);
    l->setAnchorPoint(anchor);
    l->setPosition(at);
    row->addChild(l, 3, tag);
    return l;
}

std::string number(int v) { return std::to_string(v); }
}  // namespace

LevelRowMarker levelRowMarkerFor(const LevelRowView& v) {
    LevelRowMarker m;
    // The lock test comes first, so a closed corps level shows its lock even when it is the
    // current one. Corps rows leave the rank image null.
    if (v.kind == LevelRowView::Corps) {
        if (!v.open) m.marker = v.teamBoss ? "Map/LayerItemUI/team_BlackMask.png" : "Map/LayerItemUI/LevelLocked.png";
        else if (v.levelId == v.currentCorpsLevel) m.marker = "Map/LayerItemUI/PVPPoint.png";
        else m.marker = "Map/LayerItemUI/LevelRankBG.png";
        return m;
    }
    m.marker = levelRowMarkerImage(v.open, v.rank, v.commanderId > 1000);
    if (levelRowMarker(v.open, v.rank) == RowMarker::Rank) m.rank = rankImage(v.rank);
    return m;
}

const char* levelRowBackground(const LevelRowView& v) {
    if (v.kind == LevelRowView::Corps)
        return v.teamBoss ? "Map/LayerItemUI/m_team_level_bg.png" : "Map/LayerItemUI/LevelItemBG.png";
    return v.commanderId > 1000 ? "Map/LayerItemUI/m_w_miniboss_bg.png" : "Map/LayerItemUI/LevelItemBG.png";
}

std::string levelRowNameKey(const LevelRowView& v) {
    // Corps level 40012 reads "MapScene.Levels.Name12", the same key as plain level 12.
    const int id = v.kind == LevelRowView::Corps ? v.levelId - 40000 : v.levelId;
    return "MapScene.Levels.Name" + number(id);
}

void fillLevelRow(CCNode* row, const LevelRowView& v) {
    using T = DungeonLevelsLayer;
    // All heights count from the row's bottom: bottom 456 with height 125 puts the middle at
    // 518.5.
    const float mid = v.bottom + v.height / 2;
    addSprite(row, levelRowBackground(v), ccp(v.width / 2, mid), T::kRowBackground, 0);
    char strip[64];
    // Ids are padded to three digits: 7 gives "007", while 1001 keeps its four.
    std::snprintf(strip, sizeof strip, "CommanderUI/a_hero_strip_%03d.jpg", v.commanderId);
    if (CCSprite* s = addSprite(row, strip, ccp(110, mid), T::kRowStrip)) {
        s->setScale(0.8f);
        s->setFlipX(true);
    }

    const CCPoint costAt(215, v.bottom + 30);
    // A team boss row shows a fixed cost of 1 ticket; other corps rows show their energy whatever
    // showCost says.
    if (v.kind == LevelRowView::Corps && v.teamBoss) {
        addSprite(row, "Map/LayerItemUI/m_team_ticket_bg.png", costAt, T::kRowTicket);
        addSprite(row, "Map/m_icon_team_ticket.png", costAt, T::kRowEnergyIcon, 2);
        addLabel(row, "1", "number.font", 28, ccp(costAt.x + 30, costAt.y), T::kRowCost, ccp(0, 0.5f));
    } else if (v.kind == LevelRowView::Corps || v.showCost) {
        addSprite(row, "Map/LayerItemUI/m_w_energy_bg.png", costAt, T::kRowEnergyIcon);
        addLabel(row, number(v.energy).c_str(), "number.font", 28, ccp(costAt.x + 30, costAt.y), T::kRowCost,
                 ccp(0, 0.5f));
    }

    // A locked level gets the badge base alone, a won one the pass mark, and an open one its row
    // number counted from 1.
    if (v.kind == LevelRowView::Normal && v.tutorialBadges && v.levelId <= 3) {
        const CCPoint at(40, mid);
        addSprite(row, "Map/LayerItemUI/ftue_level_bg.png", at, T::kRowBadge, 2);
        if (v.open && isLevelWon(v.rank)) {
            addSprite(row, "Map/LayerItemUI/ftue_bg_pass.png", at, T::kRowBadgeMark, 3);
        } else if (v.open) {
            addSprite(row, "Map/LayerItemUI/ftue_bg_red.png", at, T::kRowBadgeMark, 3);
            addLabel(row, number(v.index + 1).c_str(), "number.font", 45, at, T::kRowBadgeNumber, ccp(0.5f, 0.5f));
        }
    }
    if (v.kind == LevelRowView::Supply) {
        addLabel(row, TranslationDirector::getText("MapScene.WildDungeon.WorldBossTip2"), "text.font", 22,
                 ccp(320, v.bottom + 30), T::kRowSupplyTip, ccp(0, 0.5f));
        addSprite(row, "Map/m_icon_supply_ticket.png", ccp(295, v.bottom + 30), T::kRowTicket, 2);
    }

    const std::string name = levelRowNameKey(v);
    addLabel(row, TranslationDirector::getText(name.c_str()), "text.font", 28, ccp(200, mid + 24),
             T::kRowName, ccp(0, 0.5f));

    const LevelRowMarker marker = levelRowMarkerFor(v);
    const CCPoint markerAt(v.width - 60, mid);
    if (marker.marker) addSprite(row, marker.marker, markerAt, T::kRowMarker, 2);
    if (marker.rank) addSprite(row, marker.rank, markerAt, T::kRowRank, 3);
}
