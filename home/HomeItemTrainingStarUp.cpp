// The star-up dialog of the training machine: a star-up needs the card to wear a piece of each of
// the six parts. The dialog shows the six places, suggests the best fitting piece of the
// collection for every empty one, puts all suggestions on with one key, previews the basic piece
// of a part that nothing fits, and lets the star-up go once all six are worn.
#include <cmath>

#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/EquipCard.h"
#include "home/EquipRanking.h"
#include "home/Group.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/HomeItemTrainingLayer.h"
#include "home/ItemCardInfoLayer.h"
#include "home/MaterialLayer.h"
#include "net/CGameSceneHttpManager.h"
#include "services/Services.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"

// Walks one star-up through its dialog: openStarUpDialog builds the message box and a bar that
// stays hidden until the box has opened, and showEquipmentBar fills the bar from what the loaded
// card wears and what the collection offers. The suggestions are kept in m_oneKeyList, which
// carries them from the drawing through onOneKeyEquip's request to onOneKeyEquipReply, where they
// move onto the card and the bar is drawn again. The confirm button starts disabled, and that
// reply turns it on once six pieces are worn. Closing clears the list and the pointers to the
// dialog, bar and one-key button together.
USING_NS_CC;

namespace {

constexpr int kEquipmentType = 24;
constexpr int kParts = 6;
constexpr int kDialogPriority = -164;
// In cocos2d-x the lower priority number is served first, so the preview popup gets touches before
// the dialog's places and buttons beneath it.
constexpr int kPreviewPriority = -165;
// Must stay clear of 1 to 6, the tags of the places, and of the add buttons' tags above
// kEquipAddTagBase, because showEquipmentBar removes children by tag.
constexpr int kOneKeyTag = 200;
constexpr int kBoundTrade = 1;

// The first level of the card's star band: 1, 21, 41, 61 or 81.
int bandStart(int level) {
    // Dividing by 20.0 keeps the fraction for ceil: level 35 gives 1.75, then 2, then 40 - 19 =
    // 21. Level 20 still gives 1 and level 21 opens the next band. The level must be at least 1,
    // as 0 would give -19.
    return int(std::ceil(level / 20.0)) * 20 - 19;
}

}  // namespace

void HomeItemTrainingLayer::openStarUpDialog() {
    const float w = m_screenSize.width, h = m_screenSize.height;
    MaterialLayer* list = getListLayer();
    CCNode* parent = list ? list->getParent() : nullptr;
    CGameMsgboxLayer* box =
        CGameMsgboxLayer::create("", "", TranslationDirector::getText("home.msg.close"),
                                 menu_selector(HomeItemTrainingLayer::onStarUpDialogClose), this,
                                 TranslationDirector::getText("training_star"),
                                 menu_selector(HomeItemTrainingLayer::onStarUpConfirm), this);
    if (!box || !parent) return;
    if (CGameNormalButton* green = box->getGreenButton()) {
        green->setEnabled(false);
        green->setNormalImage("PublicUI/BtnTopBlackSmall.png", 1);
    }
    box->setOpenedCallback(this, callfuncN_selector(HomeItemTrainingLayer::onStarUpDialogOpened));
    parent->addChild(box, 100);
    m_starUpDialog = box;

    m_equipmentBar = CCNode::create();
    m_equipmentBar->setVisible(false);
    box->addChild(m_equipmentBar, 10);
    if (CCSprite* cap = CCSprite::create("PublicUI/MsgBoxCap.png")) {
        cap->setPosition(ccp(w / 2, h / 2 + 195));
        m_equipmentBar->addChild(cap);
    }
    CCLabelTTF* title = CCLabelTTF::create(TranslationDirector::getText("CardUI.Hero.star.title"),
                                           TranslationDirector::getText("title.font"), 28);
    title->setPosition(ccp(w / 2, h / 2 + 200));
    m_equipmentBar->addChild(title, 1);
    CCLabelTTF* hint = CCLabelTTF::create(TranslationDirector::getText("CardUI.Hero.star.error.equip"),
                                          TranslationDirector::getText("title.font"), 28);
    hint->setPosition(ccp(w / 2, h / 2 + 130));
    m_equipmentBar->addChild(hint, 1);
    showEquipmentBar();
}

// Draws one filled place; a worn piece and a suggestion differ only in frame picture and caption.
// The caption hangs on the frame and the frame on the card, so removing the card by its tag, the
// part number, takes all of them away.
void HomeItemTrainingLayer::addEquipPlace(int part, EquipCard* piece, bool worn, const CCPoint& at) {
    CGameItemCard* card = CGameItemCard::create(piece, false, kDialogPriority, true);
    if (!card) return;
    card->setPosition(at);
    card->setTouchPriority(kDialogPriority);
    card->setTouchEnabled(true);
    card->listener = this;
    card->setScale(0.8f);
    m_equipmentBar->addChild(card, 1, part);
    if (CCSprite* frame = CCSprite::create(worn ? "homeUI/h_group_kzz_g.png" : "homeUI/h_group_kzz.png")) {
        frame->setPosition(ccp(0, -88));
        CCLabelTTF* caption = CCLabelTTF::create(
            TranslationDirector::getText(worn ? "CardUI.Hero.equip.on" : "CardUI.Hero.equip.off"),
            TranslationDirector::getText("title.font"), 22);
        caption->setColor(ccBLACK);
        caption->setPosition(ccp(70, 20));
        frame->addChild(caption);
        card->addChild(frame);
    }
}

void HomeItemTrainingLayer::showEquipmentBar() {
    // Emptied before the checks, so that an early return leaves no old suggestions for the one-key
    // button to send.
    m_oneKeyList->removeAllObjects();
    HomeCard* card = getLoadedCard();
    if (!m_equipmentBar || !card) return;
    const float w = m_screenSize.width, h = m_screenSize.height;
    CCArray* owned = HomeData::getInstance()->getItemList(kEquipmentType);
    for (int part = 1; part <= kParts; ++part) {
        // The first and last centres are 800 apart, which centres the row: at a width of 1024 the
        // places lie at 112, 272, 432, 592, 752 and 912.
        const CCPoint at((w - 800) / 2 + 160 * (part - 1), h / 2 + 10);
        // The last pass may have left a card, or a picture with an add button, so both tags are
        // cleared before drawing.
        m_equipmentBar->removeChildByTag(part + kEquipAddTagBase, true);
        m_equipmentBar->removeChildByTag(part, true);
        // The order decides what a place shows: a worn piece first, then a suggestion, then the
        // bare picture with an add button. Only the second case feeds m_oneKeyList, so worn pieces
        // are not sent again.
        if (EquipCard* worn = card->getEquipByPart(part)) {
            addEquipPlace(part, worn, true, at);
        } else if (auto* best = dynamic_cast<EquipCard*>(bestEquipOfPart(owned, part, card))) {
            addEquipPlace(part, best, false, at);
            m_oneKeyList->addObject(best);
        } else {
            CCSprite* picture = CCSprite::create(CCString::createWithFormat("homeUI/h_equip_type_%d.png", part)->getCString());
            if (picture) {
                picture->setPosition(at);
                m_equipmentBar->addChild(picture, 1, part);
            }
            CGameNormalButton* add =
                CGameNormalButton::create("homeUI/h_equip_add_icon.png", nullptr,
                                          menu_selector(HomeItemTrainingLayer::onEquipAddTapped), this, kDialogPriority, true);
            if (add) {
                add->setAnchorPoint(CCPointZero);
                add->setPosition(at);
                // The offset keeps this tag apart from the picture's, which is the bare part
                // number, and lets onEquipAddTapped work the part out again.
                m_equipmentBar->addChild(add, 2, part + kEquipAddTagBase);
                if (CCSprite* icon = add->getNormalSprite())
                    icon->runAction(CCRepeatForever::create(
                        CCSequence::create(CCFadeOut::create(1.5f), CCFadeIn::create(1.5f), nullptr)));
            }
        }
    }
    m_equipmentBar->removeChildByTag(kOneKeyTag, true);
    const bool any = m_oneKeyList->count() > 0;
    m_oneKeyButton = CGameNormalButton::create(any ? "homeUI/h_equip_onekey_select.png" : "homeUI/h_equip_onekey_normal.png",
                                               nullptr, menu_selector(HomeItemTrainingLayer::onOneKeyEquip), this,
                                               kDialogPriority, true);
    if (!m_oneKeyButton) return;
    m_oneKeyButton->setEnabled(any);
    m_oneKeyButton->setLabel(TranslationDirector::getText("Equip.OneKey"),
                             TranslationDirector::getText("text.font"), 25, CCSizeZero, ccp(-1, -1));
    if (CCLabelTTF* caption = m_oneKeyButton->getLabel()) caption->setPosition(caption->getPosition() + ccp(0, 5));
    m_oneKeyButton->setPosition(ccp(w / 2, h / 2 - 130));
    m_equipmentBar->addChild(m_oneKeyButton, 2, kOneKeyTag);
}

// Recovers the part from the button's tag and looks up its rarity 1 piece for the card's star
// band: with a card of level 35, part 3 is searched with level_limit 21. Without an id above 0 no
// popup opens, but the counts are still taken.
void HomeItemTrainingLayer::onEquipAddTapped(CCObject* button) {
    auto* node = dynamic_cast<CCNode*>(button);
    HomeCard* card = getLoadedCard();
    if (!node || !card) return;
    const int part = node->getTag() - kEquipAddTagBase;
    int id = 0;
    CGameSceneDataManager::getInstance()->queryInt(
        "SELECT id FROM EquipTypeData where part = ?1 and level_limit = ?2 and rarity = 1", &id,
        {std::to_string(part), std::to_string(bandStart(card->getLevel()))});
    if (id > 0) {
        auto* preview = new EquipCard(id);
        preview->autorelease();
        // The button's position is relative to its parent, while the popup is added to the scene,
        // so it is converted to world space.
        const CCPoint at = node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : CCPointZero;
        ItemCardInfoLayer* popup =
            ItemCardInfoLayer::create(preview, at, kPreviewPriority, "", nullptr, nullptr, "", nullptr, nullptr, true);
        if (popup) {
            if (CCScene* scene = CCDirector::sharedDirector()->getRunningScene()) scene->addChild(popup, 100);
            popup->setCloseCallback(this, callfunc_selector(HomeItemTrainingLayer::onEquipInfoClosed));
        }
    }
    // The popup's pages may lead the player to obtain items: what changed shows when it closes.
    CCArray* owned = HomeData::getInstance()->getItemList(kEquipmentType);
    // The state that onEquipInfoClosed compares with; a null list counts as 0 in both places.
    m_equipmentCount = owned ? int(owned->count()) : 0;
    m_cardCount = HomeData::getInstance()->getCardCount();
}

// Compares the counts taken when the add button was tapped and redraws the bar or the saved card
// list only where they differ. The gem list is refreshed either way.
void HomeItemTrainingLayer::onEquipInfoClosed() {
    HomeData* home = HomeData::getInstance();
    CCArray* owned = home->getItemList(kEquipmentType);
    if ((owned ? int(owned->count()) : 0) != m_equipmentCount) showEquipmentBar();
    if (home->getCardCount() != m_cardCount) {
        CCArray* idle = home->getIdleCards();
        // The loaded card lies in the machine, not in the list it returns to.
        if (HomeCard* card = getLoadedCard(); idle && card) idle->removeObject(card);
        setSavedCardList(idle);
    }
    showGemList(getLoadedCard());
}

// Only asks the server; the pieces stay where they are until the reply reports success. The list
// is left filled because the reply works through it.
void HomeItemTrainingLayer::onOneKeyEquip(CCObject*) {
    HomeCard* card = getLoadedCard();
    if (!card || m_oneKeyList->count() == 0) return;
    std::string ids;
    CCObject* entry = nullptr;
    CCARRAY_FOREACH(m_oneKeyList, entry) {
        auto* piece = static_cast<EquipCard*>(entry);
        // The comma goes before every id but the first: 7, 9 and 12 become "7,9,12".
        ids += (ids.empty() ? "" : ",") + std::to_string(piece->getCardId());
    }
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestRunesAutoReplaceEquip(
        this, callfuncO_selector(HomeItemTrainingLayer::onOneKeyEquipReply), card->getCardId(), ids.c_str(), 0);
}

void HomeItemTrainingLayer::onOneKeyEquipReply(CCObject* reply) {
    // Comes before the checks, so that a refused request takes the loading overlay away too.
    Services::overlays().hideLoading();
    HomeCard* card = getLoadedCard();
    if (!ServerReply::succeeded(reply) || !card) return;
    HomeData* home = HomeData::getInstance();
    CCObject* entry = nullptr;
    CCARRAY_FOREACH(m_oneKeyList, entry) {
        auto* piece = static_cast<EquipCard*>(entry);
        // This reference holds the piece for the whole move, so that dropping it from the
        // collection cannot destroy it midway.
        piece->retain();
        piece->setTradeType(kBoundTrade);
        card->addEquipment(piece);
        home->removeItemByCardId(piece->getCardId(), kEquipmentType);
        piece->release();
    }
    m_oneKeyList->removeAllObjects();
    showEquipmentBar();
    if (m_oneKeyButton) {
        m_oneKeyButton->setEnabled(false);
        m_oneKeyButton->setNormalImage("homeUI/h_equip_onekey_normal.png", 1);
    }
    CCArray* worn = card->getEquipment();
    // The dialog may be gone by the time the reply arrives, hence the null test. All worn pieces
    // count, not just the new ones: two worn earlier and four suggestions are enough.
    if (m_starUpDialog && worn && worn->count() >= kParts) {
        if (CGameNormalButton* green = m_starUpDialog->getGreenButton()) {
            green->setEnabled(true);
            green->setNormalImage("PublicUI/BtnTopGreenSmall.png", 1);
        }
    }
    card->computeFightScore();
    sendFightScoreIfGrouped(card);
    refreshBagCounters(false);
}

// Gives 0 when the list is null or empty, or when its first entry is not a Group.
int HomeItemTrainingLayer::firstGroupFightScore() {
    CCArray* groups = HomeData::getInstance()->getGroups();
    auto* first = groups && groups->count() > 0 ? dynamic_cast<Group*>(groups->objectAtIndex(0)) : nullptr;
    return first ? first->getFightScore() : 0;
}

// The request carries the first group's score, not the card's own; a card with a group id of 0 or
// below sends nothing.
void HomeItemTrainingLayer::sendFightScoreIfGrouped(HomeCard* card) {
    if (!card || card->getGroupId() <= 0) return;
    CGameSceneHttpManager::getInstance()->requestCardSetFightScore(
        this, callfuncO_selector(HomeItemTrainingLayer::onSetFightScoreReply), firstGroupFightScore());
}

void HomeItemTrainingLayer::onSetFightScoreReply(CCObject*) {
    // The server keeps the score for rankings; nothing here depends on its answer.
}

// Also works with no dialog open. The pointers must be nulled here because later callbacks test
// them to learn whether there is still anything to draw on.
void HomeItemTrainingLayer::closeStarUpDialog() {
    m_oneKeyList->removeAllObjects();
    if (m_starUpDialog) m_starUpDialog->close();
    m_starUpDialog = nullptr;
    m_equipmentBar = nullptr;
    m_oneKeyButton = nullptr;
}

void HomeItemTrainingLayer::onStarUpDialogClose(CCObject*) {
    closeStarUpDialog();
}

// Counts the six pieces again instead of relying on the button's state; with fewer, the dialog
// stays open and nothing starts.
void HomeItemTrainingLayer::onStarUpConfirm(CCObject*) {
    HomeCard* card = getLoadedCard();
    if (!card || !card->getEquipment() || card->getEquipment()->count() < kParts) return;
    closeStarUpDialog();
    // The same start as the machine's button: busy and touches blocked until the reply.
    m_busy = true;
    Services::overlays().blockTouches();
    startProduction();
}

void HomeItemTrainingLayer::onStarUpDialogOpened(CCNode*) {
    if (m_equipmentBar) m_equipmentBar->setVisible(true);
}
