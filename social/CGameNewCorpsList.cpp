/*
 * Fills a table row in one of two ways. With a background sprite, setMember empties that sprite
 * and rebuilds the head, title and labels on it from the member's dictionary; without one,
 * setCorpsEntries hangs up to two cards directly on the row. Both clear the earlier content first,
 * so a row can be filled again and again. The pointers behind the getters are not retained and
 * hold until the next fill.
 */
#include "social/CGameNewCorpsList.h"

#include "gamedata/text/TranslationDirector.h"
#include "social/CGameFriendDataManger.h"
#include "social/CGameFriendList.h"
#include "social/ChatMessage.h"
#include "social/SocialReply.h"
#include "player/CGamePlayerInfoManager.h"
#include "map/model/UserLevelTable.h"
#include "social/SocialWidgets.h"
#include "ui/CGameHelpers.h"

USING_NS_CC;

namespace {
constexpr ccColor3B kDim = {181, 157, 118};
constexpr ccColor3B kOrange = {245, 166, 59};
constexpr int kCardPriority = -120;
constexpr float kCardStep = 30;

using social::fontLabel;
}  // namespace

CGameNewCorpsList* CGameNewCorpsList::create(const char* background) {
    auto* row = new CGameNewCorpsList();
    row->autorelease();
    // The background decides the row's use: setMember draws nothing without it.
    if (background) {
        row->m_background = spriteOrEmpty(background);
        row->m_background->setAnchorPoint(CCPointZero);
        row->m_background->setPosition(ccp(50, 0));
        row->addChild(row->m_background);
    }
    return row;
}

CGameNewCorpsList* CGameNewCorpsList::createEmpty() {
    return create(nullptr);
}

// Null for an index past 1 and also for a slot that got no card.
CGameFriendList* CGameNewCorpsList::cardAt(unsigned i) const {
    return i < 2 ? m_cards[i] : nullptr;
}

// Removing the children may free them, so the pointers must go too. They are not all set again: an
// empty slot leaves them null, and the title and leader icon depend on the member.
void CGameNewCorpsList::clearContent() {
    if (m_background) m_background->removeAllChildren();
    m_nameLabel = m_levelLabel = m_lastLoginLabel = nullptr;
    m_leaderIcon = nullptr;
    m_title = nullptr;
}

// The dictionary is kept as a plain pointer and must stay alive while getMember is in use. A null
// member leaves the three ids at their earlier values and is drawn as an empty slot. Kinds other
// than kEmptySlot draw the member.
void CGameNewCorpsList::setMember(CCDictionary* member, int kind) {
    m_member = member;
    m_kind = kind;
    if (member) {
        m_headId = ChatMessage::number(member, "HeadId");
        m_teamId = ChatMessage::number(member, "TeamID");
        m_memberId = ChatMessage::number(member, "MemberID");
    }
    clearContent();
    if (!m_background) return;
    const float middle = m_background->getContentSize().height / 2;
    if (kind == kEmptySlot || !member) {
        CCSprite* frame = spriteOrEmpty("PublicUI/NoUserHeadFrame.png");
        frame->setPosition(ccp(30, middle));
        m_background->addChild(frame);
        CCLabelTTF* none =
            fontLabel(TranslationDirector::getText("Corps.none.title"), "text.font", 30, kOrange);
        none->setAnchorPoint(ccp(0, 0.5f));
        none->setPosition(ccp(110, 62));
        m_background->addChild(none);
        return;
    }
    CCSprite* frame = spriteOrEmpty("PublicUI/UserHeadBG.png");
    frame->setPosition(ccp(30, middle));
    m_background->addChild(frame);
    CCSprite* head = spriteOrEmpty(social::headImage(m_headId).c_str());
    // The head is a child of the frame, so its centre is given in the frame's own coordinates.
    head->setPosition(ccp(frame->getContentSize().width / 2, frame->getContentSize().height / 2));
    frame->addChild(head);
    const int tier =
        CGamePlayerInfoManager::getInstance()->getRankTierForScore(ChatMessage::number(member, "rankScore"));
    // Tiers below 1 get no title plate, and getTitle stays null. The plate is centred on the
    // frame's lower edge, with z order 1 to draw over it.
    if (tier >= 1) {
        CCSprite* titleBack = spriteOrEmpty("SocialUI/s_user_head_titleBK.png");
        titleBack->setPosition(ccp(frame->getPositionX(), middle - frame->getContentSize().height / 2));
        m_background->addChild(titleBack, 1);
        // Room enough: the prefix takes 10 characters, a positive int at most 10 more, and the end
        // mark 1.
        char key[32];
        std::snprintf(key, sizeof key, "pvp.Title.%d", tier);
        CCLabelTTF* title = fontLabel(TranslationDirector::getText(key), "title.font", 20, ccWHITE);
        title->setPosition(ccp(titleBack->getContentSize().width / 2, titleBack->getContentSize().height / 2));
        titleBack->addChild(title);
        m_title = titleBack;
    }
    m_levelLabel = fontLabel(std::string(TranslationDirector::getText("Corps.leve")) +
                                 std::to_string(getLevelForExp(ChatMessage::number(member, "Exp"))),
                             "text.font", 24, kDim);
    m_levelLabel->setAnchorPoint(ccp(0, 0.5f));
    m_levelLabel->setPosition(ccp(110, 38));
    m_background->addChild(m_levelLabel);
    m_nameLabel = fontLabel(ChatMessage::text(member, "MemberName"), "text.font", 24, ccWHITE);
    m_nameLabel->setAnchorPoint(ccp(0, 0.5f));
    m_nameLabel->setPosition(ccp(110, middle + 22));
    m_background->addChild(m_nameLabel);
    CCDictionary* corps =
        ServerReply::dictOf(CGameFriendDataManger::getInstance()->getCorpsInfo(), "CorpsInfo");
    // The ids are compared as text. Without corps data nobody gets the mark.
    if (corps && ChatMessage::text(member, "MemberID") == ChatMessage::text(corps, "LeaderID")) {
        m_leaderIcon = spriteOrEmpty("SocialUI/s_sorps_Leader_icon.png");
        // The name is anchored at its left edge, so x plus width is its right end: a name 140 wide
        // starting at 110 puts the icon at 280. The name label must therefore be made first.
        m_leaderIcon->setPosition(ccp(m_nameLabel->getPositionX() + m_nameLabel->getContentSize().width + 30,
                                      m_nameLabel->getPositionY()));
        m_background->addChild(m_leaderIcon);
    }
    const int seconds = ChatMessage::number(member, "LastLoginTime");
    // Exactly 3600 still takes "title.font"; "number.font" starts at 3601.
    m_lastLoginLabel = fontLabel(CGameFriendList::lastLoginText(seconds), seconds <= 3600 ? "title.font" : "number.font",
                             23, kDim);
    m_lastLoginLabel->setAnchorPoint(ccp(0, 0.5f));
    // Follows the level text with a gap of 15, so it shifts as that label grows.
    m_lastLoginLabel->setPosition(ccp(m_levelLabel->getPositionX() + m_levelLabel->getContentSize().width + 15,
                                      m_levelLabel->getPositionY()));
    m_background->addChild(m_lastLoginLabel);
}

// Meant for rows from createEmpty: removeAllChildren would take a background sprite as well, while
// m_background went on pointing to it.
void CGameNewCorpsList::setCorpsEntries(CCArray* list, unsigned column, CCTexture2D* background, CCObject* target,
                                        SEL_CallFuncO add) {
    for (CGameFriendList*& card : m_cards) {
        if (card) card->removeFromParent();
        card = nullptr;
    }
    removeAllChildren();
    const unsigned count = list ? list->count() : 0;
    float y = 0;
    for (unsigned slot = 0; slot < 2; ++slot) {
        // Column 1 takes entries 2 and 3; in a list of three it gets entry 2 and stops.
        const unsigned index = 2 * column + slot;
        if (index >= count) break;
        auto* entry = dynamic_cast<CCDictionary*>(list->objectAtIndex(index));
        CGameFriendList* card =
            entry ? CGameFriendList::create(entry, background, CGameFriendList::kCorps, kCardPriority, false) : nullptr;
        // An entry that gives no card leaves its slot null, and the other slot is still tried.
        if (!card) continue;
        // The index counts through the whole list, not within this column.
        card->setIndex(int(index));
        card->setAddCallback(add, target);
        card->setAnchorPoint(CCPointZero);
        // The first entry stands on top.
        if (slot == 0) y = card->getContentSize().height + kCardStep;
        // With cards 200 high the first stands at y 230 and the second at 0. A first card without
        // a second keeps its upper place.
        card->setPosition(ccp(10, slot == 0 ? y : 0));
        addChild(card);
        m_cards[slot] = card;
    }
}
