// The PvP card draft: the pages a list of 25 or 20 starts on, opening the packs by hand, by the
// open-all sequence and by a mix of both, choosing five, and confirming each page to the server.
#include "PvpScreenFixture.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HeroTableViewCell.h"
#include "pvp/CGamePVPUnpackLayer.h"
#include "pvp/CGamePVPUnpackList.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/CGamePVPUnpackChooseButton.h"

using namespace cocos2d;
using pvptest::PvpScreenTest;

namespace {

// The helpers stand in for a player's hands: they call the layer's handlers directly and use
// seconds() to let scrolls and animations pass. What they return is filtered from the layer's own
// lists, so it has to be read again after anything that may rebuild them.
class CardPackTest : public PvpScreenTest {
protected:
    // The group is set before create because the layer builds its cells from it, one for each
    // card. The layer is kept since some tests still read it after it has left the scene.
    CGamePVPUnpackLayer* openPacks(unsigned cards) {
        setPvpGroup(cards);
        CGamePVPUnpackLayer* layer = CGamePVPUnpackLayer::create(PVPDungeonLayer::kCardPackPriority);
        EXPECT_NE(layer, nullptr);
        keep(layer);
        director->getRunningScene()->addChild(layer, 1000);
        seconds(0.5);  // the scroll to the current page
        return layer;
    }
    // An index in the result is not a slot number. A list of 25 has five face-up slots in front,
    // so element 0 here is slot 5 of getPacks().
    std::vector<CGamePVPUnpackList*> packsOf(CGamePVPUnpackLayer* layer) {
        std::vector<CGamePVPUnpackList*> out;
        for (unsigned i = 0; i < layer->getPacks()->count(); ++i)
            if (auto* p = dynamic_cast<CGamePVPUnpackList*>(layer->getPacks()->objectAtIndex(i))) out.push_back(p);
        return out;
    }
    std::vector<CGamePVPUnpackChooseButton*> boxesOf(CGamePVPUnpackLayer* layer) {
        std::vector<CGamePVPUnpackChooseButton*> out;
        for (unsigned i = 0; i < layer->getCheckBoxes()->count(); ++i)
            if (auto* b = dynamic_cast<CGamePVPUnpackChooseButton*>(layer->getCheckBoxes()->objectAtIndex(i)))
                out.push_back(b);
        return out;
    }
    // The box is toggled first because the handler works on the new state and may take it back: a
    // sixth tick ends with the box unselected again.
    void tick(CGamePVPUnpackLayer* layer, CGamePVPUnpackChooseButton* box) {
        box->toggleSelected();
        layer->onChooseClicked(box);
    }
    // This goes straight to the handler, so a disabled button does not stop it. A test that cares
    // about the enabled state has to check it separately.
    void press(CGamePVPUnpackLayer* layer, CGameNormalButton* button) { layer->onButton(button); }
    // The packs of the page being decided, slot by slot.
    std::vector<CGamePVPUnpackList*> pagePacks(CGamePVPUnpackLayer* layer) {
        std::vector<CGamePVPUnpackList*> out;
        // Pages advance by five slots but show ten. Page 1 covers slots 5 to 14 and page 2 slots
        // 10 to 19, because the five cards kept on page 1 fill slots 5 to 9.
        const unsigned first = 5 * unsigned(layer->getCurrentPage());
        for (unsigned i = first; i < first + 10 && i < layer->getPacks()->count(); ++i)
            if (auto* p = dynamic_cast<CGamePVPUnpackList*>(layer->getPacks()->objectAtIndex(i))) out.push_back(p);
        return out;
    }
    // Opens every pack of the page by hand and lets their animations end.
    void openAllByHand(CGamePVPUnpackLayer* layer) {
        // All packs start opening in the same frame, so one wait covers them all.
        for (CGamePVPUnpackList* pack : pagePacks(layer)) pack->open();
        seconds(2);
    }
    void chooseFirstFive(CGamePVPUnpackLayer* layer) {
        std::vector<CGamePVPUnpackChooseButton*> boxes = boxesOf(layer);
        // A failed ASSERT leaves only this helper, not the calling test. It is here to keep the
        // loop from indexing past the end.
        ASSERT_GE(boxes.size(), 5u);
        for (int i = 0; i < 5; ++i) tick(layer, boxes[i]);
    }
    std::string nextLabel(CGamePVPUnpackLayer* layer) {
        // A button without a label gives an empty string, so the test fails on a comparison
        // instead of crashing.
        CGameStrokeLabel* label = layer->getNextButton()->getStrokeLabel();
        return label ? label->getString() : "";
    }
    // Counts ids without parsing them: a list of n ids has n - 1 commas, so 20 ids give 19. An
    // empty list and a single id both give 0.
    static unsigned commas(const std::string& s) { return unsigned(std::count(s.begin(), s.end(), ',')); }
};

TEST_F(CardPackTest, TheListSizeDecidesTheFirstDraftingPage) {
    // The packs are the cards left after the face-up slots, five for each page already passed: 25
    // - 5 = 20 from page 1, and 20 - 10 = 10 from page 2.
    struct Case {
        unsigned cards;
        int page;
        unsigned packs;
    } cases[] = {{25, 1, 20}, {20, 2, 10}};
    for (const Case& c : cases) {
        CGamePVPUnpackLayer* layer = openPacks(c.cards);
        EXPECT_EQ(layer->getCurrentPage(), c.page) << c.cards;
        EXPECT_EQ(layer->getViewedPage(), c.page);
        EXPECT_EQ(layer->getCells()->count(), c.cards);
        EXPECT_EQ(packsOf(layer).size(), c.packs);
        // Face-up slots stand in with empty nodes; the cells of page 0 show.
        EXPECT_EQ(dynamic_cast<CGamePVPUnpackList*>(layer->getPacks()->objectAtIndex(0)), nullptr);
        EXPECT_TRUE(static_cast<CCNode*>(layer->getCells()->objectAtIndex(0))->isVisible());
        // The container moves left by one 1024-wide page at a time, to -1024 for page 1 and -2048
        // for page 2. The value holds only once the scroll has ended, which is why openPacks
        // waits.
        EXPECT_FLOAT_EQ(layer->getPageContainer()->getPositionX(), -1024.0f * c.page);
        EXPECT_EQ(layer->getOpenMode(), CGamePVPUnpackLayer::kPacksClosed);
        EXPECT_FALSE(blocked());
        layer->removeFromParentAndCleanup(true);
    }
}

TEST_F(CardPackTest, OpeningTheTenPacksByHandLeadsToChoosing) {
    CGamePVPUnpackLayer* layer = openPacks(20);
    openAllByHand(layer);
    EXPECT_EQ(layer->getOpened(), 10);
    EXPECT_EQ(layer->getOpenMode(), CGamePVPUnpackLayer::kAllOpen);
    for (CGamePVPUnpackChooseButton* box : boxesOf(layer)) EXPECT_TRUE(box->isVisible());
    // Opening is not enough to go on. The button stays disabled until five cards are chosen.
    EXPECT_FALSE(layer->getNextButton()->isEnabled());
    EXPECT_EQ(nextLabel(layer), TranslationDirector::getText("PVPUnpackLayer.button.title.4"));
    EXPECT_STREQ(layer->getDescription()->getString(), TranslationDirector::getText("PVPUnpackLayer.des.title.2"));
}

TEST_F(CardPackTest, TheOpenAllSequenceEndsWhateverWasOpenedByHand) {
    // None, one, four top-row packs and a whole top row opened by hand before open all.
    for (std::vector<unsigned> byHand : {std::vector<unsigned>{}, {0}, {0, 2, 4, 6}, {0, 2, 4, 6, 8}, {1, 3}}) {
        CGamePVPUnpackLayer* layer = openPacks(20);
        std::vector<CGamePVPUnpackList*> packs = pagePacks(layer);
        // The numbers index the page's packs, with even ones in the top row and odd ones in the
        // bottom row. The last case, 1 and 3, therefore leaves the top row untouched.
        for (unsigned i : byHand) packs[i]->open();
        seconds(2);
        press(layer, layer->getNextButton());
        // Right after the press the sequence is either running, with input blocked, or already
        // over. Both are accepted here; the checks after the wait decide.
        EXPECT_TRUE(blocked() || layer->getOpenMode() == CGamePVPUnpackLayer::kAllOpen);
        seconds(6);
        EXPECT_EQ(layer->getOpenMode(), CGamePVPUnpackLayer::kAllOpen) << byHand.size();
        // A pack opened by hand must not be counted again by the sequence. With five opened by
        // hand it adds the other five, for 10 in all.
        EXPECT_EQ(layer->getOpened(), 10) << byHand.size();
        EXPECT_FALSE(blocked()) << byHand.size();
        layer->removeFromParentAndCleanup(true);
    }
}

TEST_F(CardPackTest, FiveChoicesEnableTheNextButtonAndHideTheOtherBoxes) {
    CGamePVPUnpackLayer* layer = openPacks(20);
    openAllByHand(layer);
    chooseFirstFive(layer);
    std::vector<CGamePVPUnpackChooseButton*> boxes = boxesOf(layer);
    EXPECT_EQ(layer->getChosen(), 5);
    EXPECT_TRUE(layer->getNextButton()->isEnabled());
    // The first five boxes are the ticked ones, so those from index 5 on are the ones to hide.
    for (unsigned i = 5; i < boxes.size(); ++i) EXPECT_FALSE(boxes[i]->isVisible());
    // A sixth tick is refused with a notice.
    tick(layer, boxes[7]);
    EXPECT_EQ(layer->getChosen(), 5);
    EXPECT_FALSE(boxes[7]->isSelected());
    // Unticking one shows the others again and disables the button.
    tick(layer, boxes[2]);
    EXPECT_EQ(layer->getChosen(), 4);
    EXPECT_FALSE(layer->getNextButton()->isEnabled());
    for (unsigned i = 5; i < boxes.size(); ++i) EXPECT_TRUE(boxes[i]->isVisible());
}

TEST_F(CardPackTest, ConfirmingEachPageTellsTheServerTheRemainingList) {
    CGamePVPUnpackLayer* layer = openPacks(25);
    openAllByHand(layer);
    chooseFirstFive(layer);
    press(layer, layer->getNextButton());
    EXPECT_EQ(lastRequest(), "pvp/setgroups");
    // Choosing five drops the other five of the page's ten: 25 - 5 = 20 ids, joined by 19 commas.
    EXPECT_EQ(commas(lastParam("cards")), 19u);
    EXPECT_EQ(layer->getIdentifiers()->count(), 20u);
    // A refused confirmation stays applied; the next press sends the same list again.
    layer->onSetGroupsReply(parse(R"({"optcode":"false","errcode":"90001"})"));
    EXPECT_EQ(layer->getCurrentPage(), 1);
    const std::string sent = lastParam("cards");
    EXPECT_TRUE(sends([&] { press(layer, layer->getNextButton()); }));
    EXPECT_EQ(lastParam("cards"), sent);
    // The cut was made before the first request, so a second press must not cut again. Otherwise
    // 15 cells would be left.
    EXPECT_EQ(layer->getCells()->count(), 20u);

    layer->onSetGroupsReply(parse(R"({"optcode":"true","data":{}})"));
    EXPECT_EQ(layer->getCurrentPage(), 2);
    ASSERT_NE(player->getPvpGroup(), nullptr);
    EXPECT_EQ(player->getPvpGroup()->count(), 20u);
    seconds(0.5);
    // The five kept cards stand in one row in the middle of page 1.
    for (unsigned k = 0; k < 5; ++k) {
        auto* cell = static_cast<CCNode*>(layer->getCells()->objectAtIndex(5 + k));
        EXPECT_FLOAT_EQ(cell->getPositionY(), 384) << k;
        // Each position is a centre: k + 1 gaps and k + 0.5 pack widths from the left edge of page
        // 1, which starts at 1024. For k = 1 that is two gaps and one and a half widths.
        EXPECT_FLOAT_EQ(cell->getPositionX(),
                        layer->getGap() * (k + 1) + 1024 + layer->getPackWidth() * (k + 0.5f))
            << k;
    }

    // The same button opens the packs while they are closed and confirms the page once five are
    // chosen.
    press(layer, layer->getNextButton());  // open all on page 2
    seconds(6);
    EXPECT_EQ(layer->getOpenMode(), CGamePVPUnpackLayer::kAllOpen);
    chooseFirstFive(layer);
    EXPECT_EQ(layer->getChosen(), 5);
    press(layer, layer->getNextButton());
    // The second cut takes 20 down to 15 ids, hence 14 commas.
    EXPECT_EQ(commas(lastParam("cards")), 14u);
    layer->onSetGroupsReply(parse(R"({"optcode":"true","data":{}})"));
    EXPECT_EQ(player->getPvpGroup()->count(), 15u);
    EXPECT_EQ(layer->getParent(), nullptr);  // closed into the PvP group editor
}

TEST_F(CardPackTest, BrowsingBackAndForthKeepsTheDraftWhereItWas) {
    CGamePVPUnpackLayer* layer = openPacks(25);
    EXPECT_TRUE(layer->getBackButton()->isVisible());
    press(layer, layer->getBackButton());
    seconds(0.5);
    EXPECT_EQ(layer->getViewedPage(), 0);
    EXPECT_FALSE(layer->getBackButton()->isVisible());
    EXPECT_EQ(nextLabel(layer), TranslationDirector::getText("PVPUnpackLayer.button.title.2"));
    // On a page already passed the next button only scrolls forward. The packs staying closed
    // shows that the press was not taken as open all.
    press(layer, layer->getNextButton());
    seconds(0.5);
    EXPECT_EQ(layer->getViewedPage(), 1);
    EXPECT_EQ(layer->getOpenMode(), CGamePVPUnpackLayer::kPacksClosed);
    EXPECT_EQ(nextLabel(layer), TranslationDirector::getText("PVPUnpackLayer.button.title.1"));
}

}  // namespace
