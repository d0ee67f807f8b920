// The side panels of the item detail popup: the item panel (production and origin) and the hero
// page (stats, worn equipment and weapon, origin).
#include <algorithm>
#include <cmath>

#include "battle/BattleSetupLoader.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/CardLabels.h"
#include "home/EquipCard.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/ItemCardInfoLayer.h"
#include "home/Recipe.h"
#include "home/model/StaticRow.h"
#include "player/CGamePlayerInfoManager.h"
#include "ui/CGameButton.h"

USING_NS_CC;

namespace {

// The first three are item types, compared with m_itemType or passed to getItemOrigin.
// kAuctionOrigin belongs to another scale: it is handed to isUnlocked in the same argument as the
// Origin values, which end at 8.
constexpr int kRecipe = 6, kEquipment = 24, kWeapon = 26, kAuctionOrigin = 9;
// A level's grade carries this bit for a lost fight; any other bit is a win.
constexpr int kLostGradeBit = 8;

// Puts one number into a pattern, for text keys and image paths as well as visible text:
// "MapScene.Dungeons.Name%d" with 3 gives "MapScene.Dungeons.Name3". The result is a temporary
// string, so its c_str() may be used inside the same expression but not kept.
std::string fmt(const char* pattern, int value) {
    return checkedFormat(pattern, "", {value});
}

// The cascade flags make the panel's colour and opacity reach its children. Without them the fade
// in buildItemPanel would change the empty node and leave the labels and buttons fully visible
// from the start.
CCNode* cascadingPanel(const CCPoint& at) {
    CCNodeRGBA* panel = CCNodeRGBA::create();
    panel->setCascadeColorEnabled(true);
    panel->setCascadeOpacityEnabled(true);
    panel->setPosition(at);
    return panel;
}

// A plain "text.font" label anchored at its left middle.
CCLabelTTF* leftLabel(const std::string& text, float size, const CCPoint& at, const ccColor3B& colour = ccWHITE) {
    CCLabelTTF* label = cardui::plain(text, "text.font", size);
    label->setAnchorPoint(ccp(0, 0.5f));
    label->setPosition(at);
    label->setColor(colour);
    return label;
}

CCSprite* sprite(const std::string& path, const CCPoint& at) {
    CCSprite* s = CCSprite::create(path.c_str());
    s->setPosition(at);
    return s;
}

// The profession level of an amount of experience; 1 past the table.
int professionLevelAt(int exp) {
    // Picks the row with the smallest exp above the given amount. The comparison is strict, so
    // with thresholds of 100 and 300 an amount of 99 falls in the row of 100 and an amount of
    // exactly 100 already falls in the row of 300.
    StaticRow row("select level from Profession where exp > ?1 order by exp asc limit 1", exp);
    return row.empty() ? 1 : row.intAt(0);
}

// The item code of a recipe material type; 0 for type 3, which has none.
int materialItemCode(int materialType) {
    // A result of 0 makes buildProductionBlock skip the slot. Types 1 and 2 move up by one, while
    // 4 and anything unlisted are returned unchanged, so the caller filters out types of 0 and
    // below first.
    switch (materialType) {
        case 1: return 2;
        case 2: return 3;
        case 3: return 0;
        case 4: return 4;
        default: return materialType;
    }
}

// Which profession produces a part's equipment: 5 the forge, 7 leather, 6 jewellery.
bool professionFitsPart(int profession, int part) {
    // Professions outside 5 to 7 make nothing. For these three, a part outside 1 to 6 is accepted
    // by the last line: profession 7 fits part 3 but not part 5, and it also fits part 0.
    if (profession < 5 || profession > 7) return false;
    if (part == 1 || part == 2) return profession == 5;
    if (part == 3 || part == 4) return profession == 7;
    if (part == 5 || part == 6) return profession == 6;
    return true;
}

// Groups the parts in the same pairs as professionFitsPart, so the two must be changed together.
// Null for a part outside 1 to 6 makes the caller draw an empty caption.
const char* professionNameKey(int part) {
    if (part == 1 || part == 2) return "equip.card.forge";
    if (part == 3 || part == 4) return "equip.card.leather";
    if (part == 5 || part == 6) return "equip.card.jewelry";
    return nullptr;
}

}  // namespace

void ItemCardInfoLayer::buildItemPanel() {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    m_sidePanel = cascadingPanel(ccp(win.width / 2 + 250, win.height / 2));
    // The panel starts invisible and fades in over a quarter of a second. The blocks added below
    // join the running fade through the cascade flags.
    static_cast<CCNodeRGBA*>(m_sidePanel)->setOpacity(0);
    addChild(m_sidePanel, 1);
    m_sidePanel->runAction(CCFadeTo::create(0.25f, 255));
    if (m_itemType == kRecipe || m_itemType == kEquipment) buildProductionBlock();
    // Zero means there is no hero: the origin is looked up by the item itself and laid out for the
    // item page.
    buildOriginBlock(0);
}

// Collects the part, the unlock experience and three materials from one of two sources, then draws
// them the same way. A recipe carries these values itself; a piece of equipment has them looked up
// in the Recipe table by its level limit and part. For another kind of item hasRow stays false.
void ItemCardInfoLayer::buildProductionBlock() {
    int part = 0, unlockExp = 0;
    int materials[3][3] = {};  // type, id, count
    bool hasRow = false;
    if (auto* recipe = dynamic_cast<Recipe*>(m_item)) {
        part = recipe->getPart();
        unlockExp = recipe->getUnlockExp();
        // The recipe counts its ingredients from 1, the array from 0, and getIngredient fills the
        // three values in place.
        for (int slot = 0; slot < 3; ++slot)
            recipe->getIngredient(slot + 1, materials[slot][0], materials[slot][1], materials[slot][2]);
        hasRow = true;
    } else if (auto* equip = dynamic_cast<EquipCard*>(m_item)) {
        part = equip->getPart();
        StaticRow row("select unlock_exp, material_type1, material_id1, material_count1, material_type2, material_id2,"
                      " material_count2, material_type3, material_id3, material_count3 from Recipe"
                      " where recipe_type_id = ?1 and part = ?2",
                      {std::to_string(equip->getLevelLimit()), std::to_string(part)});
        hasRow = !row.empty();
        unlockExp = row.intAt(0);
        // Column 0 is unlock_exp and each material takes the next three columns. For slot 1 and k
        // 2 the index is 1 + 3 + 2 = 6, which is material_count2. Reordering the select list
        // breaks this arithmetic.
        for (int slot = 0; slot < 3; ++slot)
            for (int k = 0; k < 3; ++k) materials[slot][k] = row.intAt(1 + slot * 3 + k);
    }

    HomeData* home = HomeData::getInstance();
    const int profession = home->getProfessionType();
    // Tells whether the player's own profession makes this part. It decides the colour of the
    // profession's name here and, further down, whether the level comparison is shown.
    const bool canProduce = professionFitsPart(profession, part);
    m_sidePanel->addChild(leftLabel(TranslationDirector::getText("CardUI.Item.Exclusive"), 26, ccp(-190, 330),
                                    cardui::kYellow));
    const char* nameKey = professionNameKey(part);
    m_sidePanel->addChild(leftLabel(nameKey ? TranslationDirector::getText(nameKey) : "", 26, ccp(-90, 330),
                                    canProduce ? ccWHITE : cardui::kRed));
    // Without recipe data there are no materials or level to show, so a notice takes the place of
    // the level caption and the rest is left out.
    if (!hasRow) {
        m_sidePanel->addChild(leftLabel(TranslationDirector::getText("CardUI.Item.CannotProduce"), 26,
                                        ccp(50, 330), cardui::kYellow));
        return;
    }
    m_sidePanel->addChild(
        leftLabel(TranslationDirector::getText("CardUI.Item.Material"), 26, ccp(-190, 290), cardui::kYellow));
    // Columns belong to slots and are not closed up: if the middle slot is empty, the cards of the
    // other two stay at -130 and 130.
    const float columns[3] = {-130, 0, 130};
    for (int slot = 0; slot < 3; ++slot) {
        // A type of 0 marks an unused slot. Testing it before the conversion matters because
        // materialItemCode would hand a negative type straight back.
        const int code = materials[slot][0] > 0 ? materialItemCode(materials[slot][0]) : 0;
        if (code == 0) continue;
        CGameItemCard* card = CGameItemCard::createByType(code, materials[slot][1], materials[slot][2], false, 1, 1);
        if (!card) continue;
        card->setPosition(ccp(columns[slot], 175));
        card->setScale(0.9f);
        // In cocos2d a lower priority number is served first. One less than the popup's own value
        // lets the card take the tap before the popup treats it as a tap outside and closes.
        card->setTouchPriority(m_touchPriority - 1);
        card->listener = this;
        card->setTouchEnabled(true);
        m_sidePanel->addChild(card);
    }
    // The experience read below belongs to the player's own profession, so comparing it makes
    // sense only when that profession can make the part.
    if (!canProduce) return;
    const int own = professionLevelAt(home->getProfessionExp());
    // The recipe's unlock experience goes through the same table as the player's, so two levels
    // are compared rather than raw points. Own level 3 against a needed 5 is written "3/5" in red.
    const int needed = professionLevelAt(unlockExp);
    m_sidePanel->addChild(
        leftLabel(TranslationDirector::getText("CardUI.Item.LevelNeed"), 26, ccp(20, 330), cardui::kYellow));
    m_sidePanel->addChild(leftLabel(CCString::createWithFormat("%d/%d", own, needed)->m_sString, 26, ccp(150, 330),
                                    own < needed ? cardui::kRed : ccWHITE));
}

// Fills in the origin members, then calls the builder that suits the origin type, and adds the
// auction button and the captions. A heroId other than 0 selects the hero page's layout and is
// used for the lookup in place of the item's static id.
void ItemCardInfoLayer::buildOriginBlock(int heroId) {
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    // A recipe is looked up as equipment, by its own type id, so its panel shows an equipment
    // origin.
    if (auto* recipe = dynamic_cast<Recipe*>(m_item)) {
        getItemOrigin(kEquipment, recipe->getTypeId(), m_originType, m_channelId);
    } else if (auto* equip = dynamic_cast<EquipCard*>(m_item)) {
        getItemOrigin(kEquipment, equip->getEquipTypeId(), m_originType, m_channelId);
    } else {
        getItemOrigin(m_itemType, heroId ? heroId : m_item->getStaticId(), m_originType, m_channelId);
    }
    // Both flags must be set before the builders below run, since these choose their images,
    // covers and captions by them.
    m_originUnlocked = player->isUnlocked(m_originType, m_channelId);
    m_auctionUnlocked = player->isUnlocked(kAuctionOrigin, m_channelId);

    // The builders give their main node kActionTag, by which buildHeroPage later finds and moves
    // it. A type not listed, such as the initial -1, gets no origin row but still gets the auction
    // button.
    switch (m_originType) {
        case kDungeonLevel: buildDungeonLevelOrigin(); break;
        case kWild:
        case kPvp:
        case kSupply: buildDungeonOrigin(); break;
        case kGacha: buildGachaOrigin(); break;
        case kExclusive:
        case kUnknown:
        case kGuildShop: {
            const char* key = m_originType == kExclusive ? "CardUI.Item.ExclusiveProduce"
                              : m_originType == kUnknown ? "CardUI.Item.OriginUnknown"
                                                         : "CardUI.Item.GuildShop";
            CCLabelTTF* label = cardui::plain(TranslationDirector::getText(key), "text.font", 30);
            label->setPosition(ccp(0, -10));
            m_sidePanel->addChild(label, 0, kActionTag);
            break;
        }
        default: break;
    }
    const bool heroPage = heroId != 0;
    buildAuctionButton(heroPage);
    // Holds the captions of both pages, and the loop draws those whose flag matches the current
    // one. With mop-up buttons the item page's auction caption drops from -180 to -230, because
    // the buttons themselves sit at -180.
    const struct {
        const char* key;
        CCPoint at;
        bool onHeroPage;
    } captions[] = {
        {"CardUI.Hero.MainDropArea1", ccp(-235, -210), true},
        {"CardUI.Hero.MainDropArea2", ccp(-235, -240), true},
        {"CardUI.Hero.AuctionLabel", ccp(-235, -320), true},
        {"CardUI.Hero.MainDropArea", ccp(-190, 40), false},
        {"CardUI.Hero.Auction", m_showMopUp ? ccp(-190, -230) : ccp(-190, -180), false},
    };
    for (const auto& c : captions) {
        if (c.onHeroPage == heroPage)
            m_sidePanel->addChild(leftLabel(TranslationDirector::getText(c.key), 26, c.at, cardui::kYellow));
    }
    // Comes after the origin switch because the buttons depend on the dungeon and level ids that
    // buildDungeonLevelOrigin stores.
    if (!heroPage && m_showMopUp) buildMopUpButtons();
}

// For this origin the channel id is a level id. The dungeon, enemy commander and energy come from
// the tables, with 1 standing in where a row is missing. The ids stay in members, where
// levelCleared reads them.
void ItemCardInfoLayer::buildDungeonLevelOrigin() {
    m_levelId = m_channelId;
    StaticRow dungeon("select DungeonID from DungeonLevels where LevelId = ?1", m_levelId);
    m_dungeonId = dungeon.empty() ? 1 : dungeon.intAt(0);
    StaticRow level("select CommanderID, energy from LevelLibrary where LevelId = ?1", m_levelId);
    m_levelCommander = level.empty() ? 1 : level.intAt(0);
    m_levelEnergy = level.empty() ? 1 : level.intAt(1);

    CCLabelTTF* title = cardui::plain(
        TranslationDirector::getText(fmt("MapScene.Dungeons.Name%d", m_dungeonId).c_str()), "text.font", 30);
    title->setPosition(ccp(0, -10));
    m_sidePanel->addChild(title, 0, kOriginTitleTag);
    // The title is centred on x 0, so its left edge lies at minus half its width and the icon's
    // centre goes 20 further left. A title 200 wide puts the icon at -120.
    const float titleWidth = title->getContentSize().width;
    m_sidePanel->addChild(sprite(m_originUnlocked ? "Map/m_icon_pve.png" : "Map/m_icon_pve_lock.png",
                                 ccp(-titleWidth / 2 - 20, -10)),
                          0, kOriginIconTag);

    CGameButton* go = CGameButton::create("Map/LayerItemUI/LevelItemBG.png", "Map/LayerItemUI/LevelItemBG.png",
                                          "Map/LayerItemUI/LevelItemBG.png",
                                          menu_selector(ItemCardInfoLayer::onGoTapped), this, m_touchPriority - 1, true);
    CCSprite* strip = sprite(fmt("CommanderUI/a_hero_strip_%03d.jpg", m_levelCommander), ccp(61, 0));
    strip->setFlipX(true);
    strip->setScale(0.8f);
    go->addChild(strip, -1);
    CCSprite* energyIcon = sprite("Map/m_icon_energy_small.png", ccp(173, -25));
    energyIcon->setScale(0.8f);
    go->addChild(energyIcon);
    CCLabelTTF* energy = cardui::plain(fmt("%d", m_levelEnergy), "number.font", 28);
    energy->setPosition(ccp(201, -25));
    go->addChild(energy);
    if (m_originUnlocked) go->addChild(sprite("Map/LayerItemUI/PVPPoint.png", ccp(-168, 0)));
    go->addChild(leftLabel(TranslationDirector::getText(fmt("MapScene.Levels.Name%d", m_levelId).c_str()), 30,
                           ccp(-100, 0)));
    // Order 10 draws the lock over the commander strip, the energy cost and the level name. It is
    // a picture only: the button is not disabled here, so a tap still reaches onGoTapped.
    if (!m_originUnlocked) go->addChild(sprite("Map/LayerItemUI/LevelLocked.png", CCPointZero), 10);
    go->setPosition(ccp(0, -80));
    m_sidePanel->addChild(go, 0, kActionTag);
}

// Serves wild, PvP and supply origins, the last being what remains once the first two are ruled
// out. The channel id names the dungeon on the button, but m_dungeonId and m_levelId are left
// untouched.
void ItemCardInfoLayer::buildDungeonOrigin() {
    const int typeName = m_originType == kWild ? 2 : m_originType == kPvp ? 7 : 9;
    const char* icon = m_originType == kWild ? "wild" : m_originType == kPvp ? "pvp" : "supply";
    CCLabelTTF* title = cardui::plain(
        TranslationDirector::getText(fmt("MapScene.DungeonType.Name%d", typeName).c_str()), "text.font", 30);
    title->setPosition(ccp(0, -10));
    m_sidePanel->addChild(title, 0, kOriginTitleTag);
    // A locked PvP origin, for instance, gives "Map/m_icon_pvp_lock.png".
    const std::string iconPath =
        std::string("Map/m_icon_") + icon + (m_originUnlocked ? ".png" : "_lock.png");
    m_sidePanel->addChild(sprite(iconPath, ccp(-title->getContentSize().width / 2 - 20, -10)), 0, kOriginIconTag);
    CGameButton* go = CGameButton::create("Map/LayerItemUI/LevelItemBG.png", "Map/LayerItemUI/LevelItemBG.png",
                                          "Map/LayerItemUI/LevelItemBG.png",
                                          menu_selector(ItemCardInfoLayer::onGoTapped), this, m_touchPriority - 1, true);
    go->addChild(
        cardui::stroke(TranslationDirector::getText(fmt("MapScene.Dungeons.Name%d", m_channelId).c_str()),
                       "text.font", 30, 2));
    if (!m_originUnlocked) go->addChild(sprite("Map/LayerItemUI/LevelLocked.png", CCPointZero), 10);
    go->setPosition(ccp(0, -80));
    m_sidePanel->addChild(go, 0, kActionTag);
}

// Channel 1 is the coin gacha and 2 the gem gacha; another channel gets no button. No title or
// icon is added, so buildHeroPage must cope with both being absent.
void ItemCardInfoLayer::buildGachaOrigin() {
    if (m_channelId != 1 && m_channelId != 2) return;
    const char* image = m_originUnlocked ? "PublicUI/BtnTopRed.png" : "PublicUI/BtnTopBlack.png";
    CGameButton* go = CGameButton::create(image, image, image, menu_selector(ItemCardInfoLayer::onGoTapped), this,
                                          m_touchPriority - 1, true);
    go->addChild(cardui::stroke(
        TranslationDirector::getText(m_channelId == 1 ? "CardUI.Hero.CoinGacha" : "CardUI.Hero.GemGacha"),
        "text.font", 30, 2));
    go->setPosition(ccp(0, -30));
    m_sidePanel->addChild(go, 0, kActionTag);
}

// Added for whatever origin type the item has. A locked auction changes the image and the caption,
// but the button still calls onAuctionTapped.
void ItemCardInfoLayer::buildAuctionButton(bool heroPage) {
    const char* image = m_auctionUnlocked ? "PublicUI/BtnTopRed.png" : "PublicUI/BtnTopBlack.png";
    CGameButton* auction = CGameButton::create(image, image, image, menu_selector(ItemCardInfoLayer::onAuctionTapped),
                                               this, m_touchPriority - 1, true);
    auction->addChild(cardui::stroke(
        TranslationDirector::getText(m_auctionUnlocked ? "CardUI.Hero.Auction2" : "CardUI.Hero.Auction3"),
        "text.font", 30, 2));
    if (heroPage) {
        auction->setScale(0.95f);
        auction->setPosition(ccp(20, -330));
    } else {
        auction->setPosition(m_showMopUp ? ccp(0, -320) : ccp(0, -280));
    }
    m_sidePanel->addChild(auction, 0, kAuctionTag);
}

bool ItemCardInfoLayer::levelCleared() const {
    if (m_originType != kDungeonLevel) return false;
    LevelProgress* progress =
        CGamePlayerInfoManager::getInstance()->findLevelProgress(m_dungeonId, m_levelId);
    // Clearing the lost bit leaves the winning ones. A rank of 8 becomes 0 and does not count as
    // cleared, 9 becomes 1 and does, and a rank of 0 or a level without progress does not.
    return progress && (progress->rank & ~kLostGradeBit) != 0;
}

void ItemCardInfoLayer::buildMopUpButtons() {
    // The origin type is tested first, because the dungeon and level ids are set only for a
    // dungeon level. If a condition fails, the buttons are still shown, but grey and disabled.
    const bool enabled = m_originType == kDungeonLevel && m_originUnlocked && levelCleared();
    const char* image = enabled ? "SocialUI/s_search_button_bg.png" : "SocialUI/s_gray_button_bg.png";
    // Each row carries the address of the member that is to remember its button, which lets one
    // loop fill both. The side panel owns the buttons; the members are plain pointers to them.
    const struct {
        const char* key;
        float x;
        SEL_MenuHandler action;
        CCNode** button;
    } buttons[] = {
        {"dungeon.levels.mopuponce", -100, menu_selector(ItemCardInfoLayer::mopUpOnce), &m_mopUpOnceButton},
        {"dungeon.levels.mopupten", 100, menu_selector(ItemCardInfoLayer::mopUpTen), &m_mopUpTenButton},
    };
    for (const auto& b : buttons) {
        CGameButton* button = CGameButton::create(image, image, image, b.action, this, m_touchPriority - 1, true);
        button->addChild(cardui::stroke(TranslationDirector::getText(b.key), "text.font", 28, 2));
        button->setPosition(ccp(b.x, -180));
        button->setEnabled(enabled);
        m_sidePanel->addChild(button, 7);
        *b.button = button;
    }
}

// Expects the item to be a HomeCard, since the cast is not checked. Stats, bars and worn pieces
// are added to the popup itself, while the origin goes into the side panel, whose tagged children
// are then moved to fit this page.
void ItemCardInfoLayer::buildHeroPage() {
    auto* hero = static_cast<HomeCard*>(m_item);
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float half = win.width / 2;
    HeroBattleInfo info;
    hero->makeBattleInfo(info);

    StaticRow skillRow("select combat from SkillLevelData where skill_id = ?1 and level = ?2",
                       {std::to_string(info.skill.skillId), std::to_string(info.skill.level)});
    // The division drops the remainder, so a stored combat of 4999 counts as 4. Skill level 0
    // counts as 0 whatever the table holds.
    const int skillValue = info.skill.level == 0 ? 0 : skillRow.intAt(0) / 1000;
    const struct {
        const char* key;
        FormatArg value;
        CCPoint at;
    } stats[] = {
        {"CardUI.Hero.SkillValueLabel", skillValue, ccp(half + 32, 670)},
        {"CardUI.Hero.HPLabel", int(info.hp), ccp(half + 32, 624)},
        {"CardUI.Hero.AtkLabel", int(info.attack), ccp(half + 32, 576)},
        {"CardUI.Hero.DefLabel", int(info.defence), ccp(half + 32, 525)},
        {"CardUI.Hero.SpdLabel", double(info.speed), ccp(half + 205, 666)},
        {"CardUI.Hero.CriLabel", double(info.critRate) * 100, ccp(half + 205, 619)},
        {"CardUI.Hero.HitLabel", double(info.hit) * 100, ccp(half + 205, 570)},
        {"CardUI.Hero.MitigationLabel", (1 - double(info.damageTakenRate)) * 100, ccp(half + 205, 522)},
    };
    CCLabelTTF* combat = cardui::plain(formatLocalized("CardUI.Hero.CombatValue", getHeroCombatPower(info)),
                                       "text.font", 34);
    combat->setPosition(ccp(half + 215, 727));
    addChild(combat, 1);
    for (const auto& s : stats) addChild(leftLabel(formatLocalizedArgs(s.key, {s.value}), 20, s.at), 1);
    CCLabelTTF* position =
        cardui::plain(TranslationDirector::getText("CardUI.Hero.Position"), "text.font", 24);
    position->setColor(cardui::kYellow);
    position->setPosition(ccp(half + 428, 660));
    addChild(position, 1);
    // The colon after the number is part of the text key, not punctuation to be shown.
    CCLabelTTF* positionText = cardui::plain(
        TranslationDirector::getText(fmt("CardUI.Hero.Position_%d:", hero->getTextureId()).c_str()),
        "text.font", 20);
    positionText->setPosition(ccp(half + 428, 590));
    addChild(positionText, 1);

    const struct {
        const char* image;
        float value, scale, y;
    } bars[] = {
        {"HeroUI/bar_skill.jpg", float(skillValue), 5000, 652},
        {"HeroUI/bar_hp.jpg", info.hp, 30000, 604},
        {"HeroUI/bar_atk.jpg", info.attack, 5000, 556},
        {"HeroUI/bar_def.jpg", info.defence, 2400, 504},
    };
    for (const auto& b : bars) {
        CCSprite* bar = sprite(b.image, ccp(half + 28, b.y));
        bar->setAnchorPoint(ccp(0, 0.5f));
        // The root makes small values easier to see: 7500 health on a scale of 30000 is a quarter,
        // yet fills half the bar. The inner max keeps a negative value out of the root, and the
        // clamp stops values above the scale at full length.
        bar->setScaleX(std::clamp(std::sqrt(std::max(0.0f, b.value) / b.scale), 0.0f, 1.0f));
        addChild(bar, 1);
    }

    m_equipmentCells = CCArray::create();
    // The array comes autoreleased and is used long after this call, so it is retained. It must
    // exist before addWornItem runs, which appends to it.
    m_equipmentCells->retain();
    // Indexed by part number, with entry 0 as filler. Odd parts take the upper row and even ones
    // the lower, in three columns; a part outside 1 to 6 falls back to the zero point.
    const CCPoint byPart[7] = {CCPointZero,           ccp(half + 155, 325), ccp(half + 155, 217), ccp(half + 265, 325),
                               ccp(half + 265, 217), ccp(half + 375, 325), ccp(half + 375, 217)};
    for (int detailId : info.equip) {
        // A value of 0 or less marks an empty equipment slot and leaves its place on the page
        // blank.
        if (detailId <= 0) continue;
        auto* piece = new EquipCard(-1, detailId, 0);
        piece->autorelease();
        const int part = piece->getPart();
        addWornItem(piece, part >= 1 && part <= 6 ? byPart[part] : CCPointZero);
    }
    if (info.weaponId > 0) {
        auto* weapon = new WeaponCard(-1, info.weaponId, 0);
        weapon->autorelease();
        addWornItem(weapon, ccp(half + 40, 260));
    }

    m_sidePanel = cascadingPanel(ccp(half + 262, win.height / 2));
    addChild(m_sidePanel, 1);
    buildOriginBlock(hero->getHeroId());
    // The hero page lays the origin out smaller, under its stats.
    CCNode* action = m_sidePanel->getChildByTag(kActionTag);
    // There may be no action node, for example with a gacha channel other than 1 or 2.
    if (action) {
        action->setScale(0.8f);
        action->setPosition(ccp(-10, -245));
    }
    CCNode* title = m_sidePanel->getChildByTag(kOriginTitleTag);
    // Gacha and text-only origins have no title, and the icon is only ever added together with
    // one, so nothing is left to move.
    if (!title) return;
    title->setScale(0.8f);
    title->setPosition(ccp(20, -172));
    if (CCNode* icon = m_sidePanel->getChildByTag(kOriginIconTag)) {
        // The content size ignores the title's scale. A title 200 wide covers 160 at scale 0.8, so
        // its left edge is at 20 - 80 = -60, and the icon lands at -90.
        icon->setPosition(ccp(-title->getContentSize().width / 2 + 10, -172));
        icon->setScale(0.8f);
    }
}

// Places a tappable cell for one worn piece and records it for getEquipmentCells. Its priority is
// one below the popup's, so it gets the tap first, and moveDelegate brings that tap to this popup.
// If no cell can be made, the piece is left out of both the page and the array.
void ItemCardInfoLayer::addWornItem(HomeCardDelegate* item, const CCPoint& at) {
    HeroTableViewCell* cell = HeroTableViewCell::create(item, 0, CCSizeMake(150, 250), true, true);
    if (!cell) return;
    cell->setTouchPriority(m_touchPriority - 1);
    cell->moveDelegate = this;
    cell->setTouchEnabled(true);
    cell->tapOnly = true;
    cell->setCardContentVisible(false);
    cell->setScale(0.725f);
    cell->setPosition(at);
    addChild(cell, 1);
    m_equipmentCells->addObject(cell);
}
