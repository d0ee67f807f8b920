// The people lists' cards and columns: how friends (players, then contacts) and requests (then
// recommendations) map onto columns of three, what a card shows by kind, and which cards a tap opens.
#include "FriendsPeerTest.h"
#include "social/CGameFriendList.h"
#include "social/CGameNewFriendList.h"
#include "social/SocialWidgets.h"
#include "ui/CGameNormalButton.h"

// Checks how the people lists divide into columns and what their cards show and answer to. The
// column tests call the static functions of CGameNewFriendList with plain counts or lists, so they
// need no cards. The later tests build cells and cards from small JSON records and read them back
// through getters. Tap tests put cards under the fixture's root and send touches, with an Owner
// noting which card reached which callback.
USING_NS_CC;

namespace {

using socialtest::friendJson;
using socialtest::listJson;

// Adds list building, a card background and a callback target to the shared friends fixture.
class FriendCardsTest : public socialtest::FriendsPeerTest {
protected:
    // game players, then contacts.
    static CCArray* friends(int players, int contacts) {
        // Ids start at 100 for players and 200 for contacts, so an id tells the group. Players go
        // in first because the column functions work on a list in which contacts follow players.
        std::vector<std::string> entries;
        for (int i = 0; i < players; ++i) entries.push_back(friendJson(100 + i, "p" + std::to_string(i)));
        for (int i = 0; i < contacts; ++i) entries.push_back(friendJson(200 + i, "c" + std::to_string(i), false));
        return array(listJson(entries));
    }
    // The texture cache returns the same texture for the same path, so repeated calls don't load
    // the image again.
    CCTexture2D* background() { return CCTextureCache::sharedTextureCache()->addImage("SocialUI/s_friend_new_bg.png"); }
    // Callback target that sorts the cards it is called with by callback. The casts are unchecked
    // and rely on the sender being the card itself. The vectors hold plain pointers without
    // retaining them, so an entry is only good while its card lives.
    struct Owner : CCObject {
        std::vector<CGameFriendList*> opened, accepted, rejected, added;
        void onOpen(CCObject* c) { opened.push_back(static_cast<CGameFriendList*>(c)); }
        void onAccept(CCObject* c) { accepted.push_back(static_cast<CGameFriendList*>(c)); }
        void onReject(CCObject* c) { rejected.push_back(static_cast<CGameFriendList*>(c)); }
        void onAdd(CCObject* c) { added.push_back(static_cast<CGameFriendList*>(c)); }
    };
};

// Each group is rounded up to whole columns by itself, so a part-filled player column is never
// topped up with contacts. With 5 players and 2 contacts, players take {0,1,2} and {3,4}, and
// contacts start a new column at index 5.
TEST_F(FriendCardsTest, FriendColumnsKeepPlayersAndContactsApart) {
    struct Case {
        int players, contacts;
        // Expected list positions, one inner vector per column from left to right.
        std::vector<std::vector<unsigned>> columns;
    } cases[] = {
        {0, 4, {{0, 1, 2}, {3}}},
        {5, 2, {{0, 1, 2}, {3, 4}, {5, 6}}},
        {3, 3, {{0, 1, 2}, {3, 4, 5}}},
        {4, 0, {{0, 1, 2}, {3}}},
        {10, 4, {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9}, {10, 11, 12}, {13}}},
    };
    for (const Case& c : cases) {
        CCArray* list = friends(c.players, c.contacts);
        // The number of player columns is also the index of the first contact column, which
        // friendColumn needs to tell the groups apart. For 10 players it is 4, so column 4 starts
        // at entry 10.
        const unsigned first = CGameNewFriendList::playerColumns(list);
        ASSERT_EQ(c.columns.size(), first + CGameNewFriendList::contactColumns(list)) << c.players << "+" << c.contacts;
        for (unsigned col = 0; col < c.columns.size(); ++col)
            EXPECT_EQ(c.columns[col], CGameNewFriendList::friendColumn(list, col, first))
                << c.players << "+" << c.contacts << " column " << col;
    }
}

// Requests and recommendations share one run of indices, with the recommendations starting at the
// request count. For 4 and 5, column 1 holds only entry 3 and column 2 begins at entry 4.
TEST_F(FriendCardsTest, RequestColumnsStartTheRecommendationsOnAColumnOfTheirOwn) {
    struct Case {
        unsigned requests, recommended;
        std::vector<std::vector<unsigned>> columns;
        // Expected out value per column: 1 for the column that starts the requests, 2 for the one
        // that starts the recommendations, 0 for a column that continues its group. With no
        // requests, column 0 gives 2.
        std::vector<int> results;
    } cases[] = {
        {4, 5, {{0, 1, 2}, {3}, {4, 5, 6}, {7, 8}}, {1, 0, 2, 0}},
        {0, 2, {{0, 1}}, {2}},
        {3, 1, {{0, 1, 2}, {3}}, {1, 2}},
        {2, 0, {{0, 1}}, {1}},
    };
    for (const Case& c : cases) {
        const unsigned count = c.requests + c.recommended;
        for (unsigned col = 0; col < c.columns.size(); ++col) {
            // No case expects -1, so a call that leaves the out value unwritten fails the
            // comparison.
            int result = -1;
            std::vector<unsigned> indices;
            for (const auto& place : CGameNewFriendList::requestColumn(count, col, c.requests, &result)) {
                indices.push_back(place.index);
                // The flag must agree with the index: from c.requests on, an entry is a
                // recommendation.
                EXPECT_EQ(place.index >= c.requests, place.recommended);
            }
            EXPECT_EQ(c.columns[col], indices) << c.requests << "+" << c.recommended << " column " << col;
            EXPECT_EQ(c.results[col], result) << c.requests << "+" << c.recommended << " column " << col;
        }
    }
}

TEST_F(FriendCardsTest, AColumnCellStacksItsCardsWithTheirListPositions) {
    // Kept across frames, as the page that owns the cards is.
    Owner* owner = new Owner();
    // The pool takes over the reference from new, and retain adds the one that the release at the
    // end of the test gives back.
    owner->autorelease();
    owner->retain();
    CGameNewFriendList* cell = CGameNewFriendList::create(callfuncO_selector(Owner::onOpen), owner);
    CCArray* list = friends(5, 2);
    // Five players fill two columns, hence the last argument 2. Column 2 is then the first contact
    // column and holds entries 5 and 6.
    cell->fillFriends(list, 2, background(), CGameFriendList::kFriend, 2);
    std::vector<CGameFriendList*> cards = cell->getCards();
    ASSERT_EQ(2u, cards.size());
    EXPECT_EQ(5, cards[0]->getIndex());
    EXPECT_EQ(6, cards[1]->getIndex());
    const float h = cards[0]->getContentSize().height;
    // Cards stack downwards in steps of their height plus 22. With a height of 100 the first would
    // sit at 768 - 122 - 280 = 366 and the second at 244.
    EXPECT_FLOAT_EQ(768 - (h + 22) - 280, cards[0]->getPositionY());
    EXPECT_FLOAT_EQ(768 - 2 * (h + 22) - 280, cards[1]->getPositionY());
    EXPECT_FLOAT_EQ(640, cell->getContentSize().width);
    // Refilled for another column, the old cards go.
    cell->fillFriends(list, 0, background(), CGameFriendList::kFriend, 2);
    // Column 0 holds entries 0, 1 and 2. Cards left over from the earlier fill would make the
    // count 5, and the pointers copied before the refill must not be used from here on.
    EXPECT_EQ(3u, cell->getCards().size());
    owner->release();
}

// Each kind reads its record under its own key names, and the kind and the last argument of create
// decide which buttons appear.
TEST_F(FriendCardsTest, CardsShowTheirKindsIdentityAndButtons) {
    CGameFriendList* friendCard = CGameFriendList::create(
        dict(R"({"role_id":"9","name":"Bo","head_id":"0","exp":"300","rankScore":"1500","is_game_friend":"0",)"
             R"("last_login_t":"7300","is_can_send_energy":"true","is_can_get_energy":"true"})"),
        background(), CGameFriendList::kFriend, -120, false);
    ASSERT_NE(nullptr, friendCard);
    EXPECT_STREQ("9", friendCard->getPlayerId()->getCString());
    EXPECT_STREQ("Bo", friendCard->getNameLabel()->getString());
    EXPECT_TRUE(friendCard->canSendEnergy());
    ASSERT_NE(nullptr, friendCard->getEnergyButton());
    // 7300 seconds is two full hours, 7300 / 3600 = 2, put in front of the text key.
    EXPECT_STREQ("2Social.LastLoginTime.2", friendCard->getLastLoginLabel()->getString());
    EXPECT_EQ(nullptr, friendCard->getButton(1));

    // With the last argument true the identity comes from userId and nickname instead of role_id
    // and name.
    CGameFriendList* recommended =
        CGameFriendList::create(dict(R"({"userId":"44","nickname":"Cy","headId":"5","exp":"0"})"), background(),
                                CGameFriendList::kRequest, 120, true);
    EXPECT_STREQ("44", recommended->getPlayerId()->getCString());
    EXPECT_STREQ("Cy", recommended->getNameLabel()->getString());
    EXPECT_EQ(nullptr, recommended->getButton(1)) << "no reject for a suggestion";
    ASSERT_NE(nullptr, recommended->getButton(2));

    // A record with only an id and a name is enough for a request card, which gets both of its
    // buttons.
    CGameFriendList* request = CGameFriendList::create(dict(R"({"role_id":"45","name":"Di"})"), background(),
                                                       CGameFriendList::kRequest, 120, false);
    EXPECT_NE(nullptr, request->getButton(1));
    EXPECT_NE(nullptr, request->getButton(2));
    EXPECT_FALSE(request->canSendEnergy()) << "only friends carry energy flags";

    CGameFriendList* member = CGameFriendList::createMember(dict(R"({"MemberID":"77","MemberName":"Ed"})"), background());
    EXPECT_STREQ("77", member->getPlayerId()->getCString());
    EXPECT_EQ(CGameFriendList::kMember, member->getKind());
    EXPECT_EQ(nullptr, CGameFriendList::create(dict("{}"), nullptr, 1, -120, false)) << "no background, no card";
}

// Head numbers below 1 fall back to 63, and the others are padded to three digits, so 7 becomes
// 007.
TEST_F(FriendCardsTest, HeadsBelowOneShowHead63) {
    EXPECT_EQ("HeroUI/a_hero_pic_063_small.png", social::headImage(0));
    EXPECT_EQ("HeroUI/a_hero_pic_063_small.png", social::headImage(-4));
    EXPECT_EQ("HeroUI/a_hero_pic_007_small.png", social::headImage(7));
}

// The two limits differ: 3600 seconds still gives the first text, while 86400 already counts as
// one day. Between them hours are rounded down, so 86399 reads 23.
TEST_F(FriendCardsTest, LastLoginReadsInHoursAfterTheFirstAndInDaysAfterTheFirstDay) {
    EXPECT_EQ("Social.LastLoginTime.1", CGameFriendList::lastLoginText(0));
    EXPECT_EQ("Social.LastLoginTime.1", CGameFriendList::lastLoginText(3600));
    EXPECT_EQ("1Social.LastLoginTime.2", CGameFriendList::lastLoginText(3601));
    EXPECT_EQ("23Social.LastLoginTime.2", CGameFriendList::lastLoginText(86399));
    EXPECT_EQ("1Social.LastLoginTime.3", CGameFriendList::lastLoginText(86400));
}

TEST_F(FriendCardsTest, OnlyAFriendCardOpensOnATap) {
    // Kept across frames, as the page that owns the cards is.
    Owner* owner = new Owner();
    owner->autorelease();
    owner->retain();
    CGameFriendList* friendCard =
        CGameFriendList::create(dict(friendJson(9, "Bo")), background(), CGameFriendList::kFriend, -120, false);
    CGameFriendList* request = CGameFriendList::create(dict(friendJson(10, "Cy")), background(),
                                                       CGameFriendList::kRequest, 120, false);
    // Both cards get the callback, so the request card's silence comes from its kind and not from
    // a missing target.
    friendCard->setOpenCallback(callfuncO_selector(Owner::onOpen), owner);
    request->setOpenCallback(callfuncO_selector(Owner::onOpen), owner);
    // With a zero anchor the position is the card's lower left corner, so a touch at (60, 460)
    // lands 60 in and 60 up on the friend card.
    friendCard->setAnchorPoint(CCPointZero);
    request->setAnchorPoint(CCPointZero);
    friendCard->setPosition(ccp(0, 400));
    request->setPosition(ccp(0, 100));
    root->addChild(friendCard);
    root->addChild(request);
    frames(1);
    touchFromTo(ccp(60, 160), ccp(64, 162));  // the request card
    touchFromTo(ccp(60, 460), ccp(90, 460));  // a drag, not a tap
    EXPECT_TRUE(owner->opened.empty());
    // A shift of 4 by 2 still counts as a tap, whereas the 30 sideways above did not.
    touchFromTo(ccp(60, 460), ccp(64, 462));
    EXPECT_EQ(1u, owner->opened.size());
    // The size check above doesn't stop the test on failure, so emptiness is tested again before
    // the first element is read.
    EXPECT_TRUE(!owner->opened.empty() && owner->opened[0] == friendCard);
    owner->release();
}

}  // namespace
