/*
 * Shows another player's page from the friend data's current record and carries out the actions on
 * that player. Init copies the record's id, name and flags into members, so the record must be set
 * before the page is created. A button tap goes through onButton to send, directly or by way of a
 * confirmation box, and send notes the action in m_requestAction so that the shared onReply knows
 * which result to apply. The mode decides which buttons exist, which battle request is used and
 * where going back leads. Leaving through close clears the record and removes the page.
 */
#include "social/CGameFriendInforLayer.h"

#include "gamedata/ServerReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/EquipCard.h"
#include "home/Group.h"
#include "home/HomeCard.h"
#include "home/ItemCardInfoLayer.h"
#include "net/CGameSceneHttpManager.h"
#include "social/CGameCorpsInforLayer.h"
#include "social/CGameFriendDataManger.h"
#include "social/CGameFriendHomeLayer.h"
#include "social/CGameFriendLayer.h"
#include "social/CGameSingleChatRoomLayer.h"
#include "social/ChatMessage.h"
#include "social/SocialReply.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "social/SocialWidgets.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameSwitchTab.h"
#include "ui/NewTableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
// Two pages of five make up the ten cards of kCardCount; changing one number means changing the
// other.
constexpr int kCardsPerPage = 5;
constexpr float kCellWidth = 155, kCellHeight = 150;
constexpr float kGap = 22;
constexpr float kChatWidth = 620;
// cocos2d-x offers touches to lower priority values first, so -110 comes before the page's own
// buttons at -101 and the chat room at -102.
constexpr int kPopupPriority = -110;
constexpr int kConfirmZ = 5;
// Button tags are this base plus the Button number, for example 303 for kBattle, which is how
// getButton finds a button again.
constexpr int kButtonTag = 300;
constexpr int kCardTag = 100;
const char* const kEnabledArt = "PublicUI/BtnTopGreenSmall.png";
const char* const kDisabledArt = "PublicUI/BtnTopBlackSmall.png";

CGameFriendDataManger* friendData() {
    return CGameFriendDataManger::getInstance();
}
}  // namespace

CGameFriendInforLayer* CGameFriendInforLayer::create(int mode) {
    auto* layer = new CGameFriendInforLayer();
    if (!layer->initWithMode(mode)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CGameFriendInforLayer::~CGameFriendInforLayer() {
    // These three are the retained members; the other pointers are children of the page or links
    // it does not own.
    CC_SAFE_RELEASE(m_playerId);
    CC_SAFE_RELEASE(m_cards);
    CC_SAFE_RELEASE(m_cardPopup);
}

// Turns the server's list into exactly ten cards, keeping positions. An entry without an id
// becomes an empty card with card id 0, a shorter list is filled up at the end, and entries past
// the tenth are ignored. With seven entries of which the third has no id, indexes 2, 7, 8 and 9
// are empty. A null list gives ten empty cards.
CCArray* CGameFriendInforLayer::cardsFromFightList(CCArray* fightCards) {
    CCArray* cards = CCArray::create();
    for (unsigned i = 0; fightCards && i < fightCards->count() && cards->count() < kCardCount; ++i) {
        auto* entry = dynamic_cast<CCDictionary*>(fightCards->objectAtIndex(i));
        HomeCard* card = nullptr;
        if (entry && entry->objectForKey("id")) {
            card = new HomeCard(ChatMessage::number(entry, "id"), ChatMessage::number(entry, "card_id"),
                                ChatMessage::number(entry, "card_level"), ChatMessage::number(entry, "skill_level"),
                                0, 0);
            // Each equipment slot names its detail number; 0 is an empty slot.
            if (CCDictionary* equip = ServerReply::dictOf(entry, "equip")) {
                CCDICT_FOREACH(equip, element) {
                    auto* value = dynamic_cast<CCString*>(element->getObject());
                    int detail = ServerReply::toInt(value);
                    if (detail <= 0) continue;
                    auto* piece = new EquipCard(-1, detail, 1);
                    card->addEquipment(piece);
                    piece->release();
                }
            }
        } else {
            card = new HomeCard(0, 0, 0, 0, 0, 0);
        }
        // The array retains the card, so releasing the reference from new leaves the array as its
        // owner.
        cards->addObject(card);
        card->release();
    }
    while (cards->count() < kCardCount) {
        auto* empty = new HomeCard(0, 0, 0, 0, 0, 0);
        cards->addObject(empty);
        empty->release();
    }
    return cards;
}

bool CGameFriendInforLayer::initWithMode(int mode) {
    if (!CCLayer::init()) return false;
    m_mode = mode;
    m_winSize = CCDirector::sharedDirector()->getWinSize();
    setContentSize(m_winSize);
    CCDictionary* record = friendData()->getFriendInfo();
    // CCString::create returns an autoreleased string; the retain keeps it for requests sent long
    // after init, and the destructor releases it.
    m_playerId = CCString::create(ChatMessage::text(record, "role_id"));
    m_playerId->retain();
    m_userName = ChatMessage::text(record, "user_name");
    m_canSendEnergy = social::flag(record, "is_can_send_energy");
    m_canGetEnergy = social::flag(record, "is_can_get_energy");
    m_isFriend = social::flag(record, "IsFriend");
    m_requestSent = social::flag(record, "send_Friend");
    m_canBattle = social::flag(record, "is_can_pk");
    // The cards must be ready before the score label and the table below, since both are built
    // from m_cards.
    m_cards = cardsFromFightList(ServerReply::arrayOf(record, "fight_card_list"));
    m_cards->retain();

    social::addBackdrop(this, "SocialUI/s_Layer_bg.jpg");
    social::addTopLeftButton(this, "SocialUI/s_goBack_bt_icon.png", menu_selector(CGameFriendInforLayer::onBack),
                             kButtonPriority, 1);
    buildTitle(record);

    // The fight score and the switch between the two pages of cards.
    const float scoreY = m_winSize.height - 130;
    CCSprite* scoreBack = CCSprite::create("SocialUI/s_fight_power_bg.png");
    scoreBack->setPosition(ccp(m_winSize.width / 2 - 120, scoreY));
    addChild(scoreBack);
    m_fightScoreLabel =
        social::textLabel(formatLocalized("Social.InforLayer.6", Group::getFightScoreOf(m_cards)), 26, ccWHITE);
    m_fightScoreLabel->setPosition(scoreBack->getPosition());
    addChild(m_fightScoreLabel, 1);
    m_cardSwitch = CGameSwitchTab::create(6, 2, this, int_selector(CGameFriendInforLayer::onCardPage));
    if (m_cardSwitch) {
        m_cardSwitch->setPosition(ccp(scoreBack->getPositionX() + scoreBack->getContentSize().width / 2 + 120, scoreY));
        addChild(m_cardSwitch, 1);
    }

    // The table is exactly five cells wide, 5 * 155 = 775 by 150, so one page of cards fills it
    // and the switch, not scrolling, brings the other five.
    const CCSize tableSize = CCSizeMake(kCellWidth * kCardsPerPage, kCellHeight);
    CCSprite* tableBack = CCSprite::create("homeUI/h_group_hero_list_bg.jpg");
    tableBack->setPosition(ccp(m_winSize.width / 2, scoreY - 40 - tableSize.height / 2));
    addChild(tableBack);
    m_cardTable = NewTableView::create(this, tableSize, nullptr);
    m_cardTable->setDirection(kCCScrollViewDirectionHorizontal);
    m_cardTable->setDelegate(this);
    m_cardTable->setTouchPriority(kButtonPriority);
    m_cardTable->setPosition(ccp(m_winSize.width / 2 - tableSize.width / 2, tableBack->getPositionY() - tableSize.height / 2));
    addChild(m_cardTable, 1);
    m_cardTable->reloadData();

    // The private chat at the bottom left, as high as the column of three action buttons.
    CCSprite* art = CCSprite::create(kEnabledArt);
    m_buttonHeight = art ? art->getContentSize().height : 60;
    // Three button heights and two gaps; with a height of 60 that is 3 * 60 + 2 * 22 = 224.
    // Starting at y 22, the room ends at 246, level with the top of the highest button.
    const CCSize chatSize = CCSizeMake(kChatWidth, 3 * m_buttonHeight + 2 * kGap);
    m_chatRoom = CGameSingleChatRoomLayer::create(CGameSingleChatRoomLayer::kPrivateRoom, chatSize, -102);
    // Both keep to the page's background: on a frame wider than its picture they stand from the
    // picture's left side, not the frame's.
    const float left = (m_winSize.width - panelWidth("SocialUI/s_Layer_bg.jpg")) / 2;
    if (m_chatRoom) {
        m_chatRoom->setPosition(ccp(left + kGap, kGap));
        m_chatRoom->savePosition();
        addChild(m_chatRoom, 2);
    }
    // Must be set, like m_buttonHeight, before buildButtons, because addButton positions each
    // button from both. The column's centre lies 22 + 620 + 180 = 822 from the picture's left
    // side.
    m_buttonX = left + kGap + kChatWidth + 180;
    buildButtons();
    return true;
}

// Lays out the title and the name as one centred group with 10 between them; a tier below 1 has no
// title and the name is centred alone. With a title 120 wide and a name 200 wide the group is 330,
// so the title starts 165 left of the centre and the name 35 left of it.
void CGameFriendInforLayer::buildTitle(CCDictionary* record) {
    const float y = m_winSize.height - 45;
    m_nameLabel = social::textLabel(m_userName, 30, ccWHITE);
    const int tier =
        CGamePlayerInfoManager::getInstance()->getRankTierForScore(ChatMessage::number(record, "rankScore"));
    CCLabelTTF* title = nullptr;
    float width = m_nameLabel->getContentSize().width;
    if (tier >= 1) {
        title = social::textLabel(TranslationDirector::getText(("pvp.Title." + std::to_string(tier)).c_str()),
                                  30, social::kGold);
        width += title->getContentSize().width + 10;
    }
    // The title and the name are centred together.
    float x = m_winSize.width / 2 - width / 2;
    // Both labels are anchored at their left edge, so x can simply move on by the title's width
    // and the gap.
    if (title) {
        title->setAnchorPoint(ccp(0, 0.5f));
        title->setPosition(ccp(x, y));
        addChild(title, 1);
        x += title->getContentSize().width + 10;
    }
    m_nameLabel->setAnchorPoint(ccp(0, 0.5f));
    m_nameLabel->setPosition(ccp(x, y));
    addChild(m_nameLabel, 1);
}

// Rows count from the bottom, 0 being the lowest. Friend mode fills all three; member mode puts
// battle or friend request in row 2 and leaves the two lower rows empty unless the local player
// leads the corps.
void CGameFriendInforLayer::buildButtons() {
    if (m_mode == kFriendMode) {
        addButton(kDelete, "Social.InforLayer.1", 0, true);
        addButton(kSendEnergy, "Social.InforLayer.2", 1, m_canSendEnergy);
        addButton(kBattle, "Social.InforLayer.3", 2, m_canBattle);
        return;
    }
    if (m_isFriend)
        addButton(kBattle, "Social.InforLayer.3", 2, true);
    else
        addButton(kFriendRequest, "Social.InforLayer.5", 2, !m_requestSent);
    if (CGamePlayerInfoManager::getInstance()->isCorpsLeader()) {
        addButton(kKick, "Social.InforLayer.4", 1, true);
        addButton(kAppoint, "Social.InforLayer.7", 0, true);
    }
}

void CGameFriendInforLayer::addButton(int number, const char* key, int row, bool enabled) {
    CGameNormalButton* button = CGameNormalButton::create(kEnabledArt, nullptr,
                                                          menu_selector(CGameFriendInforLayer::onButton), this,
                                                          kButtonPriority, true);
    button->setStrokeLabel(TranslationDirector::getText(key), TranslationDirector::getText("text.font"), 30,
                           CCSizeZero, ccp(-1, -1), 2);
    button->setButtonIndex(number);
    // Each row is one button height plus one gap above the last: with a height of 60, row 0 is
    // centred at 30 + 22 = 52 and row 1 at 90 + 44 = 134.
    button->setPosition(ccp(m_buttonX, (row + 0.5f) * m_buttonHeight + (row + 1) * kGap));
    addChild(button, 3, kButtonTag + number);
    // Has to follow addChild, as setButtonEnabled looks the button up by its tag among the
    // children.
    setButtonEnabled(number, enabled);
}

// Gives null for a button the current mode never made and for kick and appoint once they have been
// removed, so callers check the result.
CGameNormalButton* CGameFriendInforLayer::getButton(int number) {
    return dynamic_cast<CGameNormalButton*>(getChildByTag(kButtonTag + number));
}

// Picture and enabled state change together; onButton also refuses a button that is not enabled.
void CGameFriendInforLayer::setButtonEnabled(int number, bool enabled) {
    CGameNormalButton* button = getButton(number);
    if (!button) return;
    button->setNormalImage(enabled ? kEnabledArt : kDisabledArt, 1);
    button->setEnabled(enabled);
}

// Neither pointer is retained, so both objects must outlive this page or be reset here. Either may
// be null, and onReply and onBack check for that.
void CGameFriendInforLayer::setFriendLinks(CGameFriendHomeLayer* home, CGameFriendLayer* friendPage) {
    m_home = home;
    m_friendPage = friendPage;
}

void CGameFriendInforLayer::setKickCallback(CCObject* target, SEL_CallFuncO selector) {
    m_kickTarget = target;
    m_kickSelector = selector;
}

void CGameFriendInforLayer::setAppointCallback(CCObject* target, SEL_CallFuncO selector) {
    m_appointTarget = target;
    m_appointSelector = selector;
}

void CGameFriendInforLayer::layoutChatInput() {
    if (m_chatRoom) m_chatRoom->layoutInput();
}

HomeCard* CGameFriendInforLayer::cardAt(unsigned i) const {
    return i < m_cards->count() ? dynamic_cast<HomeCard*>(m_cards->objectAtIndex(i)) : nullptr;
}

CCSize CGameFriendInforLayer::cellSizeForTable(CCTableView*) {
    return CCSizeMake(kCellWidth, kCellHeight);
}

unsigned int CGameFriendInforLayer::numberOfCellsInTableView(CCTableView*) {
    return kCardsPerPage;
}

CCTableViewCell* CGameFriendInforLayer::tableCellAtIndex(CCTableView* table, unsigned int idx) {
    CCTableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    // A dequeued cell still carries the card of its last use, so it is emptied before being filled
    // again.
    cell->removeAllChildren();
    // On the second page the index shifts by five: cell 3 shows card 8.
    HomeCard* card = cardAt(idx + (m_cardPage == 2 ? kCardsPerPage : 0));
    // An empty card leaves the cell bare, and tableCellTouched then finds no widget to open.
    if (card && card->getCardId() != 0) {
        if (CGameItemCard* widget = CGameItemCard::create(card, false, kButtonPriority, false)) {
            widget->listener = this;
            widget->setPosition(ccp(kCellWidth / 2, kCellHeight / 2));
            cell->addChild(widget, 0, kCardTag);
        }
    }
    return cell;
}

void CGameFriendInforLayer::tableCellTouched(CCTableView*, CCTableViewCell* cell) {
    if (CCNode* widget = cell ? cell->getChildByTag(kCardTag) : nullptr) onCardTapped(widget);
}

void CGameFriendInforLayer::onCardPage(int position) {
    // The switch counts positions from 0 while m_cardPage counts from 1. The reload is what makes
    // the cells read the new page.
    m_cardPage = position == 1 ? 2 : 1;
    m_cardTable->reloadData();
}

void CGameFriendInforLayer::onExit() {
    // An open confirmation holds this page; it goes with the page.
    if (m_confirmBox) m_confirmBox->removeFromParent();
    m_confirmBox = nullptr;
    CCLayer::onExit();
}

void CGameFriendInforLayer::onButton(CCObject* sender) {
    auto* button = dynamic_cast<CGameNormalButton*>(sender);
    if (!button || !button->isEnabled()) return;
    const int number = button->getButtonIndex();
    const char* confirmKey = nullptr;
    // Delete, kick and appoint only note a pending action and ask first; energy, battle and friend
    // request are sent at once.
    switch (number) {
        case kDelete:
            m_pendingAction = kDeleteAction;
            confirmKey = "Social.mesageBox.title.3";
            break;
        case kKick:
            m_pendingAction = kKickAction;
            confirmKey = "Social.mesageBox.title.4";
            break;
        case kAppoint:
            m_pendingAction = kAppointAction;
            confirmKey = "Corps.mesageBox.title.2";
            break;
        default:
            send(number);
            return;
    }
    if (m_confirmBox) return;
    m_confirmBox = CGameMsgboxLayer::create(
        formatLocalized(confirmKey, m_userName).c_str(), TranslationDirector::getText("home.msg.cue"),
        TranslationDirector::getText("home.msg.cancel"), nullptr, nullptr,
        TranslationDirector::getText("home.msg.ok"), menu_selector(CGameFriendInforLayer::onConfirm), this);
    if (m_confirmBox) addChild(m_confirmBox, kConfirmZ);
}

void CGameFriendInforLayer::onConfirm(CCObject*) {
    // The Pending and Button numbers differ, so the action is translated back: kDeleteAction 3
    // becomes kDelete 1, kKickAction 2 becomes kKick 5, and kAppointAction 1 becomes kAppoint 6.
    const int button = m_pendingAction == kDeleteAction ? kDelete : m_pendingAction == kKickAction ? kKick : kAppoint;
    if (m_confirmBox) m_confirmBox->close();
    // Cleared at once because the reply may remove the page, and onExit would otherwise reach for
    // a box that has already closed.
    m_confirmBox = nullptr;
    send(button);
}

void CGameFriendInforLayer::send(int button) {
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    const SEL_CallFuncO reply = callfuncO_selector(CGameFriendInforLayer::onReply);
    // All requests of the buttons answer to the same onReply, which has only this number to tell
    // them apart.
    m_requestAction = button;
    Services::overlays().showLoading();
    switch (button) {
        case kDelete: http->requestFriendDelFriend(this, reply, m_playerId); break;
        case kSendEnergy: http->requestFriendSendSprit(this, reply, m_playerId); break;
        case kBattle:
            // A friend's record already on the page is enough for a battle. For a corps member the
            // request instead fetches the record to fight against, and it takes the id as a
            // number.
            if (m_mode == kFriendMode)
                http->requestFriendPvp(this, reply, m_playerId);
            else
                http->requestCorpsShowFriend(this, reply, ServerReply::toInt(m_playerId));
            break;
        case kFriendRequest: http->requestFriendSend(this, reply, m_playerId->getCString()); break;
        case kKick: http->requestCorpsKick(this, reply, m_playerId); break;
        case kAppoint: http->requestCorpsAppoint(this, reply, m_playerId); break;
        default:
            // No request was sent, so no reply will come to end the loading overlay.
            Services::overlays().hideLoading();
            break;
    }
}

void CGameFriendInforLayer::onReply(CCObject* object) {
    social::Reply reply = social::readReply(object);
    // After an error the buttons, flags and record stay as they were, so the player can try again.
    if (!reply.ok) {
        social::showError(reply);
        return;
    }
    CGameFriendDataManger* data = friendData();
    switch (m_requestAction) {
        case kDelete: {
            PlayerVIPData& vip = CGamePlayerInfoManager::getInstance()->getVipData();
            // Each delete raises the stored friend limit by one, for example from 19 to 20,
            // without asking the server again.
            vip.setFriendLimit(vip.getFriendLimit() + 1);
        }
            if (m_friendPage) {
                // The send flag is passed as it stands now, so it is false if energy was already
                // sent from this page.
                m_friendPage->onFriendGone(m_canSendEnergy, m_canGetEnergy);
                m_friendPage->removeFriend(nullptr);
            }
            if (m_home) m_home->setPagesShown(true, 1);
            data->clearFriendInfo();
            removeAllChildren();
            // Removing the page may drop its last reference, so no member is touched after this.
            removeFromParent();
            break;
        case kSendEnergy: {
            if (m_friendPage) {
                // Told the flag's value from before the send, which is why this comes ahead of the
                // reset below.
                m_friendPage->onEnergySent(m_canSendEnergy);
                m_friendPage->clearOpenedCardSendFlag();
            }
            MessageBox box;
            box.text = TranslationDirector::getText("Social.Dialog.title.2");
            box.title = TranslationDirector::getText("error.prompt.title");
            box.button1 = TranslationDirector::getText("home.msg.ok");
            Services::overlays().showMessageBox(box);
            // The record is changed along with the member because initWithMode takes the flag from
            // the record; a page built on it again starts with the button disabled.
            social::setFlag(data->getFriendInfo(), "is_can_send_energy", false);
            setButtonEnabled(kSendEnergy, false);
            m_canSendEnergy = false;
            break;
        }
        case kBattle:
            if (m_mode == kFriendMode) {
                // The button goes dark before the battle is prepared, so it stays disabled even if
                // startBattle finds a side missing.
                setButtonEnabled(kBattle, false);
                social::setFlag(data->getFriendInfo(), "is_can_pk", false);
                m_canBattle = false;
                startBattle(data->getFriendInfo());
            } else {
                // The fetched record replaces the current friendInfo, and the opponent is then
                // read back from there.
                data->setFriendInfo(ServerReply::dictOf(reply.data(), "FriendInfo"));
                startBattle(data->getFriendInfo());
            }
            break;
        case kFriendRequest:
            setButtonEnabled(kFriendRequest, false);
            m_requestSent = true;
            break;
        case kKick:
            // The callback receives this page, so it must run before onBack, which may destroy it.
            if (m_kickTarget && m_kickSelector) (m_kickTarget->*m_kickSelector)(this);
            onBack(nullptr);  // closes as the back button does: the corps page shows again
            break;
        case kAppoint: {
            // Leadership passes to the shown player: the local leader flag is dropped and the
            // corps record held in memory gets the new LeaderID, so both agree without a reload.
            CGamePlayerInfoManager::getInstance()->setCorpsLeader(false);
            if (CCDictionary* corps = ServerReply::dictOf(data->getCorpsInfo(), "CorpsInfo"))
                corps->setObject(CCString::create(m_playerId->getCString()), "LeaderID");
            if (m_appointTarget && m_appointSelector) (m_appointTarget->*m_appointSelector)(this);
            // Only a leader may kick or appoint, so both buttons go, while the one in row 2 stays.
            // Either lookup may give null.
            for (int number : {kKick, kAppoint})
                if (CGameNormalButton* button = getButton(number)) button->removeFromParent();
            break;
        }
        default: break;
    }
}

// Hands a dictionary with the keys "local" and "remote" to the battle service. A null opponent or
// a missing side ends it quietly, with no battle and no message.
void CGameFriendInforLayer::startBattle(CCDictionary* opponent) {
    if (!opponent) return;
    BattleService& battles = Services::battles();
    CCDictionary* local = battles.localSide();
    // The other player's side comes retained.
    CCDictionary* remote = battles.sideFromFightCards(opponent, true);
    // Balances the reference the caller was given. Doing it before the check below means that an
    // early return doesn't leak the side; the battle dictionary retains it when one is made.
    if (remote) remote->autorelease();
    if (!local || !remote) return;
    CCDictionary* battle = CCDictionary::create();
    battle->setObject(local, "local");
    battle->setObject(remote, "remote");
    battles.startFriendBattle(battle);
}

// Friend mode brings the home layer back on its friend page, and member mode shows the corps page
// it came from. Without a corps page the corps index is requested first and the page stays open
// until the reply.
void CGameFriendInforLayer::onBack(CCObject*) {
    if (m_mode == kFriendMode) {
        if (m_home) m_home->setPagesShown(true, 1);
    } else if (m_corpsPage) {
        m_corpsPage->setPageShown(true);
    } else {
        Services::overlays().showLoading();
        CGameSceneHttpManager::getInstance()->requestCorpsIndex(
            this, callfuncO_selector(CGameFriendInforLayer::onCorpsIndexReply));
        return;
    }
    close();
}

void CGameFriendInforLayer::onCorpsIndexReply(CCObject* object) {
    social::Reply reply = social::readReply(object);
    // A failed index request leaves this page open under the error, so going back can be tried
    // again.
    if (!reply.ok) {
        social::showError(reply);
        return;
    }
    close();
}

void CGameFriendInforLayer::close() {
    friendData()->clearFriendInfo();
    // Last on purpose, since it may destroy the page.
    removeFromParent();
}

void CGameFriendInforLayer::onCardTapped(CCNode* node) {
    auto* widget = dynamic_cast<CGameItemCard*>(node);
    HomeCardDelegate* item = widget ? widget->getItem() : nullptr;
    if (!item || item->getCardId() == 0) return;
    // One popup at a time: taps are ignored while the last one is still attached to a parent.
    if (m_cardPopup && m_cardPopup->getParent()) return;
    // The page keeps its reference after a popup has closed, which keeps the getParent test above
    // valid; that reference is dropped here before a new popup takes its place.
    CC_SAFE_RELEASE_NULL(m_cardPopup);
    // The card's position is relative to its cell, so it is converted to world coordinates before
    // the offset: a card at (400, 300) gives the popup (475, 425).
    const CCPoint at = widget->getParent()->convertToWorldSpace(widget->getPosition());
    m_cardPopup = ItemCardInfoLayer::create(item, ccp(at.x + 75, at.y + 125), kPopupPriority);
    if (!m_cardPopup) return;
    m_cardPopup->retain();
    // The popup joins the running scene rather than this page, at z 200, so it is not one of the
    // children that go when the page is removed.
    if (CCScene* running = CCDirector::sharedDirector()->getRunningScene()) running->addChild(m_cardPopup, 200);
}
