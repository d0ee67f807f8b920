// The training machine's info panel (what the training costs and what it gives, which also
// decides the kind of training) and the checks of the start button.
#include "gamedata/StaticConstants.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/Gem.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/HomeItemTrainingLayer.h"
#include "home/HomeTrainingCard.h"
#include "net/CGameSceneHttpManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"

USING_NS_CC;

namespace {

// Float notices of the start checks are queued only when an equal text is not already waiting.
const ccColor3B kRed = {255, 0, 0};

// Returns null and adds nothing when the image cannot be loaded, so callers test the result before
// placing children on it. A tag of -1 marks a plate that is not looked up later.
CCSprite* plate(CCNode* parent, const char* image, const CCPoint& at, int tag) {
    CCSprite* sprite = CCSprite::create(image);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    parent->addChild(sprite, 0, tag);
    return sprite;
}

CCLabelTTF* label(CCNode* parent, const std::string& s, const char* font, float size, const CCPoint& anchor,
                  const CCPoint& at, int tag = -1) {
    // The font argument is a text key rather than a font name, so the font comes from the
    // translations. Labels are added at z-order 1, above the plates at 0.
    CCLabelTTF* l = CCLabelTTF::create(s.c_str(), TranslationDirector::getText(font), size);
    l->setAnchorPoint(anchor);
    l->setPosition(at);
    parent->addChild(l, 1, tag);
    return l;
}

// "from         to": the nine spaces leave room for the arrow laid over the middle.
CCLabelTTF* numbersWithArrow(CCNode* plate, int from, int to) {
    // The numbers start at x = 110 to leave the left of the plate for the caption. The arrow is a
    // child of the label and is centred on its measured width, so it moves along when 9 and 10
    // become 99 and 100.
    const float middle = plate->getContentSize().height / 2;
    CCLabelTTF* numbers =
        label(plate, CCString::createWithFormat("%d         %d", from, to)->m_sString, "number.font", 24, ccp(0, 0.5f),
              ccp(110, middle), 2);
    if (CCSprite* arrow = CCSprite::create("homeUI/h_training_card_arrow.png")) {
        const CCSize size = numbers->getContentSize();
        arrow->setPosition(ccp(size.width / 2 + 2, size.height / 2 - 5));
        numbers->addChild(arrow);
    }
    return numbers;
}

// A box of the info panel with its title plate.
CCSprite* infoBox(CCNode* panel, float dy, int tag, const char* title) {
    // dy is counted from the panel's middle: the upper box uses 80, the lower one -120. A missing
    // title plate costs only the title, and the box is still returned.
    const CCSize size = panel->getContentSize();
    CCSprite* box = plate(panel, "homeUI/h_decompose_info_bg_down.png", ccp(size.width / 2, size.height / 2 + dy), tag);
    if (!box) return nullptr;
    const CCSize boxSize = box->getContentSize();
    if (CCSprite* titlePlate =
            plate(box, "homeUI/h_decompose_info_title_bg1.png", ccp(boxSize.width / 2, boxSize.height - 18), -1)) {
        const CCSize t = titlePlate->getContentSize();
        label(titlePlate, TranslationDirector::getText(title), "text.font", 20, ccp(0.5f, 0.5f),
              ccp(t.width / 2, t.height / 2));
    }
    return box;
}

CCSprite* textPlate(CCSprite* box, float dy, int tag) {
    const CCSize boxSize = box->getContentSize();
    return plate(box, "homeUI/h_decompose_info_bg_text_bg.png", ccp(boxSize.width / 2, boxSize.height / 2 + dy), tag);
}

// The returned label lets showItemInfo overwrite the cost later. It is null when the text plate is
// missing, whereas a missing icon still leaves the number.
CCLabelTTF* costLine(CCSprite* box, float dy, int tag, const char* icon, int cost) {
    CCSprite* p = textPlate(box, dy, tag);
    if (!p) return nullptr;
    const float middle = p->getContentSize().height / 2;
    if (CCSprite* i = CCSprite::create(icon)) {
        i->setPosition(ccp(24, middle));
        p->addChild(i);
    }
    return label(p, CCString::createWithFormat("%d", cost)->m_sString, "number.font", 28, ccp(0, 0.5f),
                 ccp(50, middle), 1);
}

}  // namespace

void HomeItemTrainingLayer::showItemInfo(bool slideIn) {
    // The panel is rebuilt from nothing on each call, and the pointer is cleared before the early
    // returns so that it never refers to a removed node. The same pass chooses m_trainingKind and
    // m_costsApply, which startProduction reads, so call it after each change of hero or gem.
    if (m_detailsPanel) m_detailsPanel->removeFromParentAndCleanup(true);
    m_detailsPanel = nullptr;
    HomeCard* card = getLoadedCard();
    if (!card) return;
    CCSprite* panel = CCSprite::create("homeUI/h_decompose_card_info_bg.png");
    if (!panel) return;
    addChild(panel, 100);
    m_detailsPanel = panel;
    const float w = m_screenSize.width, h = m_screenSize.height;

    CCLabelTTF* coinLabel = nullptr;
    CCLabelTTF* dustLabel = nullptr;
    if (CCSprite* upper = infoBox(panel, 80, kUpperBoxTag, "home.decompose.cost")) {
        coinLabel = costLine(upper, -2, 1, "Map/m_icon_coin_small.png", m_trainingCard->getCoinCost());
        dustLabel = costLine(upper, -44, 2, "Map/m_icon_dust_small.png", m_trainingCard->getDustCost());
    }

    // Set afresh on each rebuild; only the skill branch further down switches it off.
    m_costsApply = true;
    Gem* gem = gemInSlot();
    const int level = card->getLevel();
    const int maxLevel = HomeData::getMaxCardLevel();
    const int playerLevel = CGamePlayerInfoManager::getInstance()->getLevel();
    std::string line;
    bool wrapped = false;
    int from = 0, to = 0;
    bool numbers = false;
    // A star-up needs an empty gem slot, a level below the cap and a level that completes a star.
    // A hero with 2 stars then shows 2 and 3.
    if (!gem && level < maxLevel && HomeData::isStarLevel(level)) {
        m_trainingKind = kStarUp;
        line = TranslationDirector::getText("CardUI.Hero.star");
        from = card->getStar();
        to = from + 1;
        numbers = true;
    } else {
        m_trainingKind = kLevelTraining;
        // At the level cap without a gem there is only a message. The limit is looked up by
        // rarity, so rarity 3 reads skill_max_level_3, and the text depends on whether the skill
        // can still grow.
        if (level >= maxLevel && !gem) {
            const int skillMax =
                StaticConstants::intOf("skill_max_level_" + std::to_string(card->getRarity()));
            line = TranslationDirector::getText(card->getSkillLevel() < skillMax
                                                    ? "CardUI.Hero.star.error.levelmax"
                                                    : "CardUI.Hero.star.error.levelskillmax");
            wrapped = true;
        } else if (level < maxLevel) {
            line = TranslationDirector::getText("CardUI.Hero.level");
            // The numbers count levels inside the current star, while the limits use the full
            // level. A card at level 12, second level in its star and not at a star level, shows 2
            // and 3 for a level 15 player, but 2 and 2 for a level 12 player.
            from = card->getLevelInStar();
            // A card may not pass the player's level, and a full star needs a star-up.
            to = level < playerLevel && !HomeData::isStarLevel(level) ? from + 1 : from;
            numbers = true;
        }
    }

    if (CCSprite* lower = infoBox(panel, -120, kLowerBoxTag, "home.decompose.get")) {
        if (CCSprite* result = textPlate(lower, 0, 1)) {
            // A gem used on a card at the level cap sets neither text nor numbers, so this plate
            // stays blank and only the skill row below can say something.
            if (!line.empty()) {
                CCLabelTTF* l =
                    wrapped ? CCLabelTTF::create(line.c_str(), TranslationDirector::getText("text.font"), 22,
                                                 CCSize(224, 0), kCCTextAlignmentLeft)
                            : CCLabelTTF::create(line.c_str(), TranslationDirector::getText("text.font"), 22);
                l->setAnchorPoint(ccp(0, 1));
                l->setPosition(ccp(8, 32));
                result->addChild(l, 1, 1);
            }
            if (numbers) numbersWithArrow(result, from, to);
        }
        // The gem's type has the last word: a skill gem replaces the level training chosen above,
        // and another gem leaves it in place.
        if (gem && gem->gemType == kSkillGemType) {
            m_trainingKind = kSkillTraining;
            // A skill training that cannot give a level costs nothing.
            if (level >= playerLevel || HomeData::isStarLevel(level)) {
                // The zeros change only what is displayed. m_costsApply is what makes
                // startProduction skip its coin check.
                if (coinLabel) coinLabel->setString("0");
                if (dustLabel) dustLabel->setString("0");
                m_costsApply = false;
            }
            if (CCSprite* skill = textPlate(lower, -42, 2)) {
                const float middle = skill->getContentSize().height / 2;
                label(skill, TranslationDirector::getText("CardUI.Hero.skill.level"), "text.font", 22,
                      ccp(0, 0.5f), ccp(8, middle));
                CCLabelTTF* skillLine = numbersWithArrow(skill, card->getSkillLevel(), card->getSkillLevel() + 1);
                const CCSize size = skillLine->getContentSize();
                CCLabelTTF* chance = label(
                    skillLine,
                    CCString::createWithFormat("%d%s", gem->getSkillUpRate(card->getSkillLevel()), "%")->m_sString,
                    "number.font", 22, ccp(0.5f, 0), ccp(size.width / 2 + 2, size.height + 6), 3);
                chance->setColor(kRed);
            }
        }
    }

    // On a 1136 x 640 screen the panel rests at (906, 482). When sliding in, it starts one panel
    // height above and comes down in 0.3 seconds. setHeldItem asks for the slide when a hero lands
    // and redraws in place for a gem.
    const CCPoint target(w / 2 + 338, h / 2 + 162);
    if (slideIn) {
        panel->setPosition(ccpAdd(target, ccp(0, panel->getContentSize().height)));
        panel->runAction(CCMoveTo::create(0.3f, target));
    } else {
        panel->setPosition(target);
    }
}

// Each way out of startProduction that sends no request passes through here; otherwise touches
// would stay blocked and the machine busy. The path that sends the request leaves both as they
// are.
void HomeItemTrainingLayer::releaseStart() {
    Services::overlays().unblockTouches();
    m_busy = false;
}

void HomeItemTrainingLayer::startProduction() {
    HomeCard* card = getLoadedCard();
    if (!card || !m_trainingCard) {
        releaseStart();
        return;
    }
    // The level and star checks do not concern a skill training, which goes straight on to the
    // coins.
    if (m_trainingKind != kSkillTraining) {
        // The cap is tested before the player's level: at the cap, the next notice would name a
        // level that cannot be reached.
        if (card->getLevel() == StaticConstants::intOf("config_user_maxLevel")) {
            Services::overlays().showFloatNotice(
                TranslationDirector::getText("CardUI.Hero.star.error.playerlevelmax"), FloatNotice::StarUpRefused);
            releaseStart();
            return;
        }
        // With card and player both at level 20 the training is refused, and the notice is filled
        // with 21.
        if (card->getLevel() >= CGamePlayerInfoManager::getInstance()->getLevel()) {
            Services::overlays().showFloatNotice(
                formatLocalized("CardUI.Hero.star.error.playerlevel", card->getLevel() + 1).c_str(),
                FloatNotice::StarUpRefused);
            releaseStart();
            return;
        }
        // With five or fewer pieces of equipment, or no equipment list, the star-up opens the
        // dialog instead of sending a request. From six pieces on it continues.
        if (m_trainingKind == kStarUp && (!card->getEquipment() || card->getEquipment()->count() <= 5)) {
            openStarUpDialog();
            releaseStart();
            return;
        }
    }
    // Having exactly the cost is enough: with a cost of 500, 500 coins continue and 499 bring up
    // the tip.
    if (m_costsApply && CGamePlayerInfoManager::getInstance()->getCoins() < m_trainingCard->getCoinCost()) {
        releaseStart();
        Services::overlays().showVipTip(VipTip::BuyCoins, 0);
        return;
    }
    // The dust is not compared here: the server refuses a training the player cannot pay.
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestCardUpgrade(this, callfuncO_selector(HomeItemTrainingLayer::onUpgradeReply),
                                                             card->getCardId(), m_trainingCard->getAppliedItemId(),
                                                             firstGroupFightScore());
}
