// What the training machine does with the server's answer to a training: the player pays, the
// gem and a star-up's equipment are used up, the card shrinks away under frost, and the result
// panel applies the card's gains (the reply carries them as deltas) and compares its values
// before and after.
#include <cmath>

#include "battle/BattleSetup.h"
#include "gamedata/MessageObj.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/EquipCard.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/HomeItemTrainingLayer.h"
#include "home/HomeReply.h"
#include "home/HomeTrainingCard.h"
#include "home/MaterialLayer.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameShadeLabel.h"
#include "ui/NewTableView.h"

// Carries a finished training through a chain of callbacks. onUpgradeReply settles the costs,
// stores the reply's data in m_upgradeReplyData and starts the shrink; when that ends,
// onShrinkFinished clears the machine and calls showTrainingResult, which consumes the stored
// data, changes the card and builds the hidden panel. onResultOpened reveals it once the message
// box has opened. The box's two buttons then lead to onResultClose, which puts the card back into
// the list, or onResultContinue, which drops it into the machine again and falls back to
// onResultClose if the drop is refused. m_resultPanel, m_resultCard and m_openMessageBox link
// these last steps.
USING_NS_CC;
USING_NS_CC_EXT;

namespace {

constexpr int kHeroType = 15;
constexpr int kGemType = 2;
constexpr int kCoinOutflow = 14;
constexpr int kDustOutflow = 16;
constexpr int kTrainingSource = 1;
constexpr float kShrinkTime = 0.3f;
const CCSize kResultCardSize(150, 250);
const ccColor3B kTitleColour = {252, 164, 11};
const ccColor3B kGainColour = {52, 255, 58};

using ServerReply::intOf;

// Codes for which onUpgradeReply shows the reload box in place of the ordinary error message.
bool isReloadCode(int code) {
    return code == 110001 || code == 120008 || code == 120012 || code == 120017;
}

// The values the result panel compares, taken before and after the gains.
struct TrainingValues {
    // A star covers 20 levels, rounded up: levels 1 to 20 give 1, level 21 gives 2, level 40 still
    // gives 2. Dividing by 20.0 matters, since an integer division would round down before ceil
    // could act.
    int star = 0;
    int skill = 0;
    int levelInStar = 0;
    int level = 0;
    int attack = 0;
    int defence = 0;
    int hp = 0;

    // Copies plain numbers out of the card, so a snapshot taken before the gains keeps the old
    // values while the card itself changes. The battle values are cut to whole numbers, as the
    // panel prints them.
    explicit TrainingValues(const HomeCard* card) {
        HeroBattleInfo hero;
        card->makeBattleInfo(hero);
        level = card->getLevel();
        star = int(std::ceil(level / 20.0));
        skill = card->getSkillLevel();
        levelInStar = card->getLevelInStar();
        attack = int(hero.attack);
        defence = int(hero.defence);
        hp = int(hero.hp);
    }
};

// The font argument is a text key such as "number.font", not a font name; the translation table
// supplies the font. The parent owns the label, and the returned pointer is only for further
// styling.
CCLabelTTF* addLabel(CCNode* parent, const std::string& s, const char* font, const CCPoint& anchor, const CCPoint& at) {
    CCLabelTTF* l = CCLabelTTF::create(s.c_str(), TranslationDirector::getText(font), 26);
    l->setAnchorPoint(anchor);
    l->setPosition(at);
    parent->addChild(l, 10000);
    return l;
}

}  // namespace

// --- The reply ---

void HomeItemTrainingLayer::onUpgradeReply(CCObject* reply) {
    // Handles both outcomes. A failure unlocks the panel here and leaves the loaded items alone; a
    // success keeps it locked during the shrink, until addJob in onShrinkFinished releases it.
    Services::overlays().hideLoading();
    HomeCard* card = getLoadedCard();
    if (!ServerReply::succeeded(reply) || !card) {
        // The card and the gem stay in the machine for another try.
        m_busy = false;
        Services::overlays().unblockTouches();
        const int code = home::replyErrcode(reply);
        if (isReloadCode(code)) {
            Services::overlays().showReloadGameBox();
            return;
        }
        // These two codes start a tutorial step and then still go on to the error message below.
        if (code == 140004 || code == 120005) {
            FTUEManager::getInstance()->startStep("kFTUE_Intro_Produce_Move_Drag", nullptr, nullptr,
                                                  CCPointZero);
        }
        Services::overlays().showErrorCode(code);
        return;
    }

    card->setStatus(0);
    if (m_trainingKind == kStarUp) {
        // The server binds the six pieces to the card: they leave its worn list for good.
        CCDictionary* bound = card->getBoundEquipment();
        // A card without bound equipment may have no dictionary yet, so one is created and fetched
        // again through the getter before the loop writes into it.
        if (!bound) {
            card->setBoundEquipment(CCDictionary::create());
            bound = card->getBoundEquipment();
        }
        CCObject* entry = nullptr;
        CCARRAY_FOREACH(card->getEquipment(), entry) {
            auto* piece = static_cast<EquipCard*>(entry);
            // The key is the piece's card id and the value its static id, both as text: a piece
            // with card id 77 and static id 301 is stored as "77" -> "301".
            bound->setObject(CCString::createWithFormat("%d", piece->getStaticId()),
                             CCString::createWithFormat("%d", piece->getCardId())->m_sString);
        }
        // Emptied only after the loop, because removing pieces while CCARRAY_FOREACH walks the
        // same array would upset the iteration.
        if (card->getEquipment()) card->getEquipment()->removeAllObjects();
    }
    const int coinCost = m_trainingCard->getCoinCost();
    const int dustCost = m_trainingCard->getDustCost();
    // m_costsApply decides whether this training lowers the player's coins and dust.
    if (m_costsApply) {
        CGamePlayerInfoManager::getInstance()->setCoins(CGamePlayerInfoManager::getInstance()->getCoins() -
                                                        coinCost);
        CGamePlayerInfoManager::getInstance()->setDust(CGamePlayerInfoManager::getInstance()->getDust() -
                                                       dustCost);
    }
    CGameTrackManager::getInstance()->trackOutflow(kCoinOutflow, kTrainingSource, coinCost);
    CGameTrackManager::getInstance()->trackOutflow(kDustOutflow, kTrainingSource, dustCost);
    // The card returns to the list when the result panel closes.
    if (m_savedCardList) m_savedCardList->removeObject(card);
    if (Gem* gem = gemInSlot())
        HomeData::getInstance()->removeItemById(-1, kGemType, gem->getStaticId(), 1, false);

    if (m_heldCard) {
        // Moves the anchor to the centre without moving the picture, so that the card shrinks
        // towards its middle. For a size of 150 x 250, an anchor of (0, 0) and scale 1, the
        // position shifts by (75, 125).
        const CCSize size = m_heldCard->getContentSize();
        const CCPoint anchor = m_heldCard->getAnchorPoint();
        m_heldCard->setAnchorPoint(ccp(0.5f, 0.5f));
        m_heldCard->setPosition(m_heldCard->getPosition() +
                                ccp(size.width * (0.5f - anchor.x), size.height * (0.5f - anchor.y)));
        // The callback at the end of this sequence is what continues the flow; stopping the card's
        // actions early would leave the result panel unopened.
        m_heldCard->runAction(CCSequence::create(
            CCScaleTo::create(kShrinkTime, 0),
            CCCallFunc::create(this, callfunc_selector(HomeItemTrainingLayer::onShrinkFinished)), nullptr));
        if (CCNode* picture = m_heldCard->getChildByTag(kCardTag)) picture->runAction(CCFadeTo::create(kShrinkTime, 0));
    }
    // The pointers below are cleared along with their nodes, since the parent's release may delete
    // the node and later code tests these members for null.
    if (m_gemNode) m_gemNode->removeFromParentAndCleanup(true);
    m_gemNode = nullptr;
    if (m_itemBorder) m_itemBorder->removeFromParentAndCleanup(true);
    m_itemBorder = nullptr;
    if (m_heroBorder) m_heroBorder->removeFromParentAndCleanup(true);
    m_heroBorder = nullptr;
    // The effect lived on the borders; the machine's visual makes a new one.
    m_emptySlotEffect = nullptr;
    const float w = m_screenSize.width, h = m_screenSize.height;
    // The two effects get tags 400 and 401, by which onShrinkFinished finds and removes them. The
    // tag advances even when an effect fails to load, so each plist keeps its own tag.
    int tag = kFrostTag;
    for (const char* plist : {"homeUI/Particle/hanbing.plist", "homeUI/Particle/hanbing02.plist"}) {
        if (CCParticleSystemQuad* frost = CCParticleSystemQuad::create(plist)) {
            frost->setPosition(ccp(w / 2 - 200, h / 2 + 150));
            addChild(frost, 3, tag);
        }
        ++tag;
    }
    refreshBagCounters(true);
    CCDictionary* data = ServerReply::data(reply);
    if (!data) data = CCDictionary::create();
    // The data must outlive this callback, because showTrainingResult reads it only after the
    // shrink. Retaining the new dictionary before releasing the old one also holds if both are the
    // same object.
    data->retain();
    CC_SAFE_RELEASE(m_upgradeReplyData);
    m_upgradeReplyData = data;
    // Reset only now, as the star-up branch above depends on the kind that was actually trained.
    m_trainingKind = kLevelTraining;
    // With no held card no shrink was started, so nothing else would call the next step.
    if (!m_heldCard) onShrinkFinished();
}

// Runs once per successful reply, either from the shrink's sequence or directly from
// onUpgradeReply when there is no held card.
void HomeItemTrainingLayer::onShrinkFinished() {
    FTUEManager::getInstance()->startStep("kFTUE_Upgrade_Skill_4_Msg", nullptr, nullptr, CCPointZero);
    // The casts give the braced list a single element type; mixing int with the bare Tag
    // enumerators would not compile.
    for (int tag : {600, 601, int(kFrostTag), int(kFrostTag2)}) {
        if (CCNode* child = getChildByTag(tag)) {
            child->stopAllActions();
            child->removeFromParentAndCleanup(true);
        }
    }
    if (m_detailsPanel) m_detailsPanel->removeFromParentAndCleanup(true);
    m_detailsPanel = nullptr;
    // No job places: the base only resets the button, the visual, the held card and the lock.
    addJob(m_trainingCard);
    showTrainingResult();
    // The saved list no longer holds the trained card, which onUpgradeReply took out, so the card
    // is not shown both in the list and on the result panel.
    if (MaterialLayer* list = getListLayer(); list && m_savedCardList)
        list->setItemList(m_savedCardList, kHeroType, nullptr, nullptr, false);
}

// --- The result panel ---

void HomeItemTrainingLayer::showTrainingResult() {
    // Applies the gains first and builds the panel afterwards, so an early return for a missing
    // parent or box loses only the display, not the card's new values.
    HomeCard* card = getLoadedCard();
    CCDictionary* data = m_upgradeReplyData;
    // Ownership passes from the member to the local pointer, which is released after the three
    // reads and before the check for a card. Clearing the member keeps the same gains from being
    // applied twice.
    m_upgradeReplyData = nullptr;
    const int levels = intOf(data, "card_level");
    const int skills = intOf(data, "skill_level");
    const int rarityUp = intOf(data, "rarity_up");
    CC_SAFE_RELEASE(data);
    if (!card) return;

    card->setStatus(0);
    const TrainingValues before(card);
    // A rarity rise excludes the other gains: the level and skill numbers of the same reply are
    // then not used.
    if (rarityUp != 0) {
        card->upgradeRarity();
    } else {
        card->setLevel(ServerReply::clampedSum(card->getLevel(), levels));
        card->setSkillLevel(ServerReply::clampedSum(card->getSkillLevel(), skills));
        // The journey's tasks count the hero's new levels.
        CCNotificationCenter* notes = CCNotificationCenter::sharedNotificationCenter();
        // Posted after the setters, so the message carries the new total rather than the gain: a
        // card going from level 5 to 6 sends 6.
        if (levels > 0)
            notes->postNotification(
                "MSG_HERO_LEVEL_UP",
                JourneyMsgObj::create("MSG_HERO_LEVEL_UP", card->getCardId(), card->getLevel()));
        if (skills > 0)
            notes->postNotification(
                "MSG_HERO_SKILL_UP",
                JourneyMsgObj::create("MSG_HERO_SKILL_UP", card->getCardId(), card->getSkillLevel()));
        card->computeFightScore();
    }
    // Must follow the gains, so that the score is worked out from the trained card.
    sendFightScoreIfGrouped(card);
    const TrainingValues after(card);

    CCNode* parent = getParent() ? getParent()->getParent() : nullptr;
    if (!parent) return;
    const float w = m_screenSize.width, h = m_screenSize.height;
    m_resultPanel = CCNode::create();
    // The panel and the card's cell stay hidden until onResultOpened. They are siblings of the
    // message box, not its children, so they would otherwise appear before it has opened.
    m_resultPanel->setVisible(false);
    parent->addChild(m_resultPanel, 10000);
    if (HeroTableViewCell* cell = HeroTableViewCell::create(card, 0, kResultCardSize, true, true)) {
        const CCSize size = cell->getContentSize();
        cell->setPosition(ccp(w / 2 - size.width - 98, h / 2 + 60 - size.height / 2));
        cell->setVisible(false);
        parent->addChild(cell, 10000);
        // Not retained: the parent node owns the cell, and onResultClose or onResultContinue takes
        // it over from there.
        m_resultCard = cell;
    }

    struct Row {
        const char* title;
        int before, after;
    };
    // The order is also a rule: the code below recognises the level row by its place, rows[2].
    // Inserting or moving a row above it means changing that index too.
    const Row rows[] = {
        {"home.Training.title.8", before.star, after.star},
        {"home.Training.title.7", before.skill, after.skill},
        {"home.Training.title.1", before.levelInStar, after.levelInStar},
        {"home.Training.title.3", before.attack, after.attack},
        {"home.Training.title.4", before.defence, after.defence},
        {"home.Training.title.5", before.hp, after.hp},
    };
    // A card at the player's level can train no further levels until the player rises.
    const bool levelMax = after.level >= CGamePlayerInfoManager::getInstance()->getLevel();
    // Six rows 40 apart run from h / 2 + 130 down to h / 2 - 70.
    float y = h / 2 + 130;
    for (const Row& row : rows) {
        // Anchored at its right edge, so titles of different lengths all end at w / 2 + 46, left
        // of the numbers.
        addLabel(m_resultPanel, TranslationDirector::getText(row.title), "text.font", ccp(1, 0.5f),
                 ccp(w / 2 + 46, y))
            ->setColor(kTitleColour);
        const bool levelRow = &row == &rows[2];
        // With the player at level 30, a card that reaches 30 gets the maximum text in place of
        // both numbers and the arrow; at 29 it still gets the comparison.
        if (levelRow && levelMax) {
            addLabel(m_resultPanel, TranslationDirector::getText("home.training.level.max"), "text.font",
                     ccp(0, 0.5f), ccp(w / 2 + 90, y));
        } else {
            addLabel(m_resultPanel, std::to_string(row.before), "number.font", ccp(0.5f, 0.5f), ccp(w / 2 + 100, y));
            if (CCSprite* arrow = CCSprite::create("homeUI/h_Training_finish_icon.png")) {
                arrow->setPosition(ccp(w / 2 + 160, y));
                m_resultPanel->addChild(arrow, 10000);
            }
            CCLabelTTF* now =
                addLabel(m_resultPanel, std::to_string(row.after), "number.font", ccp(0.5f, 0.5f), ccp(w / 2 + 220, y));
            // The level row prints the level within the star but is coloured by the full level, so
            // a gain is highlighted whatever the two printed numbers are.
            const bool changed = levelRow ? before.level != after.level : row.before != row.after;
            if (changed) now->setColor(kGainColour);
        }
        y -= 40;
    }

    CGameMsgboxLayer* box =
        CGameMsgboxLayer::create("", "", TranslationDirector::getText("home.msg.close"),
                                 menu_selector(HomeItemTrainingLayer::onResultClose), this,
                                 TranslationDirector::getText("home.msg.training.continue"),
                                 menu_selector(HomeItemTrainingLayer::onResultContinue), this);
    if (!box) return;
    m_openMessageBox = box;
    box->setOpenedCallback(this, callfuncN_selector(HomeItemTrainingLayer::onResultOpened));
    if (CCSprite* banner = CCSprite::create("PublicUI/h_complete.png")) {
        banner->setPosition(ccp(w / 2, h / 2 + 220));
        box->addChild(banner, 10);
        // The title depends on the star number, not on the training kind: going from level 20 to
        // 21 turns star 1 into 2 and picks the star title, while 18 to 19 stays within star 1.
        CGameShadeLabel* title = CGameShadeLabel::createWithThreeShades(
            TranslationDirector::getText(before.star == after.star ? "complete_training"
                                                                   : "complete_training_star"),
            TranslationDirector::getText("text.font"), 110, ccWHITE, ccp(-2, -1), ccBLACK, ccp(-1, 10),
            ccc3(200, 0, 0), ccp(7, 14), ccc3(80, 0, 0));
        if (title) {
            title->setAnchorPoint(ccp(0.5f, 0.5f));
            title->setPosition(ccp(360, 140));
            banner->addChild(title);
        }
    }
    // The arrow and the tutorial step exclude each other: if the step can run, it is started even
    // on a new machine, and no arrow is drawn.
    if (m_newMachine && !FTUEManager::getInstance()->canRunAnyStep(1, "kFTUE_FTUE_2_1_2")) {
        // A player new to the machine is shown the way to train again.
        if (CCSprite* arrow = createFtueArrow(3)) {
            arrow->setScale(0.7f);
            CGameNormalButton* green = box->getGreenButton();
            const CCPoint at = green && green->getParent()
                                   ? green->getParent()->convertToWorldSpace(green->getPosition())
                                   : ccp(w / 2, h / 2);
            arrow->setPosition(m_resultPanel->convertToNodeSpace(at) + ccp(0, 120));
            m_resultPanel->addChild(arrow, 10000);
        }
    } else if (FTUEManager::getInstance()->canRunAnyStep(1, "kFTUE_FTUE_2_1_2")) {
        FTUEManager::getInstance()->startStep("kFTUE_FTUE_2_1_2", nullptr, nullptr, CCPointZero);
    }
    // One layer below the result panel and the card's cell, which have z-order 10000 and so are
    // drawn over the box.
    parent->addChild(box, 9999);
}

void HomeItemTrainingLayer::onResultOpened(CCNode*) {
    if (!m_resultPanel) return;
    m_resultPanel->setVisible(true);
    if (m_resultCard) m_resultCard->setVisible(true);
}

// The sender is ignored, and each member is tested and cleared, so onResultContinue can call this
// after it has already removed the panel and the box.
void HomeItemTrainingLayer::onResultClose(CCObject*) {
    if (m_resultPanel) m_resultPanel->removeFromParentAndCleanup(true);
    m_resultPanel = nullptr;
    setTrainingCard(nullptr);
    if (m_openMessageBox) m_openMessageBox->close();
    m_openMessageBox = nullptr;
    CCNode* node = m_resultCard;
    // Cleared before the node is handed on, so that the panel no longer refers to a cell that the
    // list owns or that has been removed.
    m_resultCard = nullptr;
    if (node) {
        node->setVisible(true);
        NewTableView* table = listTable();
        CCArray* items = listItems();
        HomeCardDelegate* card = itemOfNode(node);
        if (table && items && card) {
            // Taken while the node still hangs on its old parent, whose coordinates give the world
            // point that picks the list position.
            const CCPoint at = node->getParent()->convertToWorldSpace(node->getPosition());
            // A negative index, for a point that meets no cell, becomes 0, the front of the list.
            const int index = std::max(0, table->indexAtPoint(at));
            // CCArray accepts an insertion index no higher than its count: with 3 items, an index
            // of 5 is lowered to 3, which appends the card.
            items->insertObject(card, std::min<unsigned>(unsigned(index), items->count()));
            table->insertNodeAtIndex(node, index, nullptr, nullptr);
        } else {
            node->removeFromParentAndCleanup(true);
        }
    }
    if (FTUEManager::getInstance()->isCurrentStep("kFTUE_FTUE_2_1_2")) {
        FTUEManager::getInstance()->finishStep("kFTUE_FTUE_2_1_2", false);
        FTUEManager::getInstance()->startStep("kFTUE_Intro_Begin_Training_close", nullptr, nullptr,
                                              CCPointZero);
    }
}

// When the tutorial forbids the action, the panel and box stay open and nothing changes.
void HomeItemTrainingLayer::onResultContinue(CCObject* sender) {
    if (!FTUEManager::isActionAllowed(1, "kFTUEMAX")) return;
    if (m_resultPanel) m_resultPanel->removeFromParentAndCleanup(true);
    m_resultPanel = nullptr;
    if (m_openMessageBox) m_openMessageBox->close();
    m_openMessageBox = nullptr;
    // m_resultCard is kept as a plain node, but setIdx and the drop need a table cell; with no
    // cell there is nothing to load again.
    auto* node = dynamic_cast<CCTableViewCell*>(m_resultCard);
    if (!node) return;
    NewTableView* table = listTable();
    if (table) {
        // The first cell in view: the left edge of the table's view.
        const CCPoint edge = table->convertToWorldSpace(ccp(1, table->getViewSize().height / 2));
        // The clamp comes before the cast, because -1 turned into unsigned would be a huge index.
        node->setIdx(unsigned(std::max(0, table->indexAtPoint(edge))));
    }
    node->setVisible(true);
    // The card goes into the machine again as if dropped from the list.
    if (dropped(table, node, ccp(0, 500))) {
        // The cell now belongs to the machine; keeping the pointer would let a later close move
        // the same cell into the list.
        m_resultCard = nullptr;
        return;
    }
    // The drop was refused, so the card goes back to the list just as with the close button.
    onResultClose(sender);
}
