// The item cards, the hero list cells and the item detail popup drawn for real, offscreen, over
// placeholder art and the sample static data: each saved as a screenshot (in QOR_SCREENSHOT_DIR
// when set, for the screenshot check) and required to hold more than one colour.
#include <chrono>
#include <cstdlib>
#include <thread>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "engine/ScreenshotTestSupport.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameItemCard.h"
#include "home/EquipCard.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/ItemCardInfoLayer.h"
#include "player/CGamePlayerInfoManager.h"
#include "support/RecordingServices.h"

// Puts cards, slot cells and popups into a scene, runs some frames and saves the picture. The
// fixture opens the database and loads the language and static data before each test, then drops
// those singletons so that the next test starts from fresh ones. Each test lays its nodes over a
// plain colour layer, runs the scene and checks the number shoot returns. The popup tests wait in
// between until the popup says it is open, as it opens over several frames.
USING_NS_CC;

namespace {

class CardScreenshotTest : public shottest::ScreenshotTestBase {
protected:
    void SetUp() override {
        ScreenshotTestBase::SetUp();
        // Without a renderer the setup stops here, so services stays empty and no data is loaded.
        // TearDown has to cope with that state too.
        if (!renderer) return;
        services.emplace();
        std::ifstream sizes(QOR_SOURCE_DIR "/data/resources/image_sizes.txt");
        std::stringstream text;
        text << sizes.rdbuf();
        // The sizes go in before a card is made, since the cards are drawn over placeholder art
        // instead of real image files.
        CCTextureCache::addPlaceholderSizes(text.str(), nullptr);
        ASSERT_EQ(0, CGameSceneDataManager::getInstance()->openDatabase());
        TranslationDirector::getInstance()->loadLanguage(3);
        CGameJsonHelper::getInstance()->loadStaticData();
        // A new player, to whom no dungeon is open yet.
        CGamePlayerInfoManager::purge();
    }
    void TearDown() override {
        CGamePlayerInfoManager::purge();
        HomeData::destroyInstance();
        CGameJsonHelper::purge();
        TranslationDirector::purge();
        CGameSceneDataManager::destroyInstance();
        // The services go after the singletons, which could still reach them while being
        // destroyed. Resetting the empty optional of a setup that stopped early does nothing.
        services.reset();
        ScreenshotTestBase::TearDown();
    }
    std::optional<RecordingServices> services;
    // Frames until a popup's flight out has ended.
    void runUntilOpened(CCScene* scene, ItemCardInfoLayer* popup) {
        run(scene, 2);
        // The wait is bounded at 100 rounds of 20 ms, about two seconds plus drawing time. It ends
        // without an error when the popup stays shut, so each caller checks isOpened itself.
        for (int i = 0; i < 100 && !popup->isOpened(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            director->mainLoop();
        }
        for (int i = 0; i < 3; ++i) director->mainLoop();
    }
    static HomeCard* hero(int cardId, int heroId, int level) {
        auto* card = new HomeCard(cardId, heroId, level, 1, 0, 0);
        // The card belongs to the autorelease pool, so a caller must not release it and whatever
        // keeps it longer has to retain it.
        card->autorelease();
        return card;
    }
};

TEST_F(CardScreenshotTest, EveryCardLookSmallAndBigAndTheSlotCells) {
    CCScene* scene = CCScene::create();
    scene->addChild(CCLayerColor::create(ccc4(40, 60, 80, 255)));
    // The top row: small cards of each look, then the cells of the group slots.
    const struct {
        int type, id, level;
    } small[] = {{2, 1, 1}, {24, 201, 1}, {26, 1, 1}, {15, 1003, 45}, {16, 1, 1}};
    // Steps of 130 put the five small cards at x 80, 210, 340, 470 and 600, clear of the slot
    // cells that start at 680.
    float x = 80;
    for (const auto& s : small) {
        CGameItemCard* card = CGameItemCard::createByType(s.type, s.id, s.type == 2 ? 3 : 1, false, s.level, 1);
        ASSERT_NE(nullptr, card) << s.type;
        card->setScale(0.8f);
        card->setPosition(ccp(x, 640));
        scene->addChild(card);
        x += 130;
    }
    const struct {
        int cardId, heroId, kind;
        // In order: a slot with a hero, an empty one, an empty one of kind 1, and the same one
        // locked. The empty ones still get a HomeCard, with card id and hero id 0.
        bool locked;
    } slots[] = {{7, 1001, 0, false}, {0, 0, 0, false}, {0, 0, 1, false}, {0, 0, 1, true}};
    x = 20;
    for (const auto& s : slots) {
        HeroTableViewCell* cell = HeroTableViewCell::create(nullptr, 0, CCSizeMake(150, 250), true, false);
        cell->setItem(hero(s.cardId, s.heroId, 10), CCSizeMake(150, 250), 0, true, s.kind, s.locked, 101);
        cell->setScale(0.6f);
        cell->setPosition(ccp(660 + x, 520));
        scene->addChild(cell);
        x += 90;
    }
    // The bottom row: the big looks.
    const struct {
        int type, id;
    } big[] = {{2, 1}, {15, 1002}, {16, 42}};
    x = 150;
    for (const auto& b : big) {
        CGameItemCard* card = CGameItemCard::createByType(b.type, b.id, 1, true, 60, 1);
        ASSERT_NE(nullptr, card) << b.type;
        card->setScale(0.55f);
        card->setPosition(ccp(x, 230));
        scene->addChild(card);
        x += 330;
    }
    run(scene, 5);
    // A frame showing nothing but the background layer would have one colour, so the check fails
    // unless something was drawn over it.
    EXPECT_GT(shoot("item_cards.png"), 1u);
}

TEST_F(CardScreenshotTest, TheItemPopupOfAGem) {
    CCScene* scene = CCScene::create();
    scene->addChild(CCLayerColor::create(ccc4(80, 50, 40, 255)));
    HomeCardDelegate* gem = HomeData::createItem(-1, 2, 1, 2, 1, 1, false);
    ItemCardInfoLayer* popup = ItemCardInfoLayer::create(gem, ccp(100, 100), -200, nullptr, nullptr, nullptr,
                                                         nullptr, nullptr, nullptr, true);
    ASSERT_NE(nullptr, popup);
    scene->addChild(popup);
    runUntilOpened(scene, popup);
    EXPECT_TRUE(popup->isOpened());
    EXPECT_GT(shoot("item_popup.png"), 1u);
}

TEST_F(CardScreenshotTest, TheHeroPageOfACardWithItsEquipment) {
    CCScene* scene = CCScene::create();
    HomeCard* card = hero(9, 1004, 35);
    auto* helm = new EquipCard(-1, 201, 1);
    card->addEquipment(helm);
    // The test drops the reference it got from new after the card has taken the piece. Releasing
    // it earlier would destroy it.
    helm->release();
    card->setWeapon(1);
    ItemCardInfoLayer* popup = ItemCardInfoLayer::create(card, ccp(500, 100), -200);
    ASSERT_NE(nullptr, popup);
    scene->addChild(popup);
    runUntilOpened(scene, popup);
    EXPECT_TRUE(popup->isOpened());
    // One cell for the helm and one for the weapon make two.
    ASSERT_EQ(2u, popup->getEquipmentCells()->count());
    EXPECT_GT(shoot("hero_popup.png"), 1u);
}

}  // namespace
