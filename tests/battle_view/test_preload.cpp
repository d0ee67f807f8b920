/*
 * Checks how PreloadManager gathers image files, loads them into the texture cache and calls a
 * target back once at the end of a run. Screen plays that target and counts its calls. Cached
 * files finish inside startLoading(), while others load in the background and need the director's
 * scheduler to be updated, which the tests do in bounded loops. The manager is a singleton and is
 * purged after each PreloadTest. The last test checks the table from skills to files on its own.
 */
#include <chrono>
#include <thread>

#include "battle/BattleSetup.h"
#include "battle/view/PreloadManager.h"
#include "engine/ResourcesTestSupport.h"

using namespace cocos2d;

namespace {
class Screen : public CCObject {
public:
    int done = 0;
    bool again = false;
    void loaded() {
        ++done;
        // The completion may start the next run at once.
        if (again) {
            // Cleared before the restart: the file is cached, so the next completion arrives
            // inside startLoading(), and a flag still set would recurse without end.
            again = false;
            PreloadManager* p = PreloadManager::getInstance();
            p->addFile("images/rgb_7x4.png");
            p->startLoading(this, callfunc_selector(Screen::loaded));
        }
    }
};

class PreloadTest : public restest::ResourcesTest {
protected:
    void TearDown() override {
        PreloadManager::purge();
        restest::ResourcesTest::TearDown();
    }
};
}  // namespace

TEST_F(PreloadTest, CachedFilesCompleteInsideTheLoopAndTheNextRunMayStartFromTheCompletion) {
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    // Both images go into the cache first, so the run needs neither the loader's thread nor a
    // scheduler update.
    ASSERT_TRUE(cache->addImage("images/rgb_7x4.png"));
    ASSERT_TRUE(cache->addImage("images/rgba_5x3.png"));
    PreloadManager* p = PreloadManager::getInstance();
    p->addFile("images/rgb_7x4.png");
    p->addFile("images/absent-preload.png");  // skipped
    p->addFile("images/rgba_5x3.png");
    p->addFile("images/rgb_7x4.png");  // twice: loaded twice
    // The absent file is left out, but the repeated one is not merged: rgb, rgba, rgb.
    EXPECT_EQ(p->getFileList().size(), 3u);
    EXPECT_EQ(restest::countLogLines("PRELOAD FILE: images/rgba_5x3.png"), 1);

    // A target on the stack will do here, as both completions come before startLoading() returns.
    Screen screen;
    screen.again = true;
    p->startLoading(&screen, callfunc_selector(Screen::loaded));
    EXPECT_EQ(screen.done, 2);  // the first run and the one its completion started
    EXPECT_TRUE(p->isAccepting());
    EXPECT_TRUE(p->getFileList().empty());
    EXPECT_FLOAT_EQ(p->getProgress(), 1.0f);
}

TEST_F(PreloadTest, ProgressCountsAsyncLoadsAndAnEmptyListCompletesAtOnce) {
    Screen screen;
    PreloadManager* p = PreloadManager::getInstance();
    p->startLoading(&screen, callfunc_selector(Screen::loaded));
    // With nothing to load the callback comes before startLoading() returns.
    EXPECT_EQ(screen.done, 1);

    p->addFile("images/photo_9x6.jpg");
    p->addFile("images/rgba_5x3.png");
    p->startLoading(&screen, callfunc_selector(Screen::loaded));
    EXPECT_FALSE(p->isAccepting());
    p->addFile("images/rgb_7x4.png");  // refused while loading
    // The refused file neither joins the run nor changes its total, so progress still counts
    // against 2.
    EXPECT_EQ(p->getTotal(), 2);
    EXPECT_FLOAT_EQ(p->getProgress(), 0.0f);
    // From here on p may not be used, since the manager can vanish when the run ends; the loop
    // therefore watches the screen's counter.
    PreloadManager::purge();  // the run keeps the manager alive to its end
    // Sleeping gives the loader's thread time, and the scheduler update delivers what it has
    // finished. The limit of 2000 rounds turns a lost callback into a failed check rather than a
    // hang.
    for (int i = 0; i < 2000 && screen.done < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        CCDirector::sharedDirector()->getScheduler()->update(1.0f / 30);
    }
    EXPECT_EQ(screen.done, 2);
}

TEST_F(PreloadTest, ALoadingScreenIsHeldUntilCalledAndAForgottenOneIsNeitherCalledNorKept) {
    // On the heap, because this test is about reference counts: new gives each screen a count of
    // 1, owned by the test.
    auto* kept = new Screen();
    auto* gone = new Screen();
    PreloadManager* p = PreloadManager::getInstance();
    p->addFile("images/rgba_5x3.png");
    p->startLoading(kept, callfunc_selector(Screen::loaded));
    // One reference is the test's, the other the manager's for the length of the run.
    EXPECT_EQ(kept->retainCount(), 2u);
    kept->release();  // its owner lets go while the image still loads
    // kept may already be deleted when the run ends, so the loop asks the manager: the total
    // returns to 0 at the end.
    for (int i = 0; i < 2000 && p->getTotal() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        CCDirector::sharedDirector()->getScheduler()->update(1.0f / 30);
    }
    EXPECT_EQ(p->getTotal(), 0);  // called back on a live screen, then released

    p->addFile("images/photo_9x6.jpg");
    p->startLoading(gone, callfunc_selector(Screen::loaded));
    // Forgetting gives the manager's reference back at once, while the image goes on loading; the
    // run still ends, only without a call.
    PreloadManager::forgetTarget(gone);
    EXPECT_EQ(gone->retainCount(), 1u);
    for (int i = 0; i < 2000 && p->getTotal() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        CCDirector::sharedDirector()->getScheduler()->update(1.0f / 30);
    }
    EXPECT_EQ(gone->done, 0);
    gone->release();
}

TEST_F(PreloadTest, BattleImagesComeInOrderWithEachSkillOnce) {
    CCFileUtils::sharedFileUtils()->setResourceRoot(std::string(QOR_TEST_FIXTURES) + "/battle_view/res/");
    BattleSetup::purge();
    battleParams().dungeon_res_id = 3;
    HeroBattleInfo h;
    // Skill 1 comes twice but brings its files once, and 0 brings none. Skill 6 goes to the other
    // side, so both sides are searched. Skill 4 is pushed first, yet skill 1's icon leads the
    // list, because files follow the skill ids and not the heroes.
    for (int skill : {4, 1, 1, 0, 6}) {
        h.skill.skillId = skill;
        BattleSetup::shared().sides[skill == 6 ? 1 : 0].heroes.push_back(h);
    }
    Screen screen;
    PreloadManager* p = PreloadManager::getInstance();
    // Gathers the list and starts the run in one call, so no startLoading() follows.
    p->preloadBattle(&screen, callfunc_selector(Screen::loaded));
    // Only the files that exist: the map, a common image, the name icon, skill 1's icon, then the
    // stun image once for each of skills 4 and 6.
    const std::vector<std::string> expected = {"town/battle_map_3.jpg",
                                               "CardUI/b_card_shadow.png",
                                               "BattleEffect/b_skill_nameicon.png",
                                               "BattleEffect/b_skill_1_bullet_icon.png",
                                               "BattleEffect/b_buff_stun_ani.png",
                                               "BattleEffect/b_buff_stun_ani.png"};
    EXPECT_EQ(p->getFileList(), expected);
    EXPECT_EQ(p->getTotal(), 6);
    for (int i = 0; i < 2000 && screen.done < 1; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        CCDirector::sharedDirector()->getScheduler()->update(1.0f / 30);
    }
    EXPECT_EQ(screen.done, 1);
    EXPECT_TRUE(CCTextureCache::sharedTextureCache()->textureForKey("town/battle_map_3.jpg"));
    BattleSetup::purge();
}

TEST(PreloadSkillTable, RowsAreAscendingAndSkipTheSkillsWithoutFiles) {
    int last = 0;
    for (const auto& row : PreloadManager::skillFileTable()) {
        // Strictly greater, so a skill cannot have two rows, and ids start above 0.
        EXPECT_GT(row.skillId, last);
        last = row.skillId;
        for (int none : {45, 46, 48, 53, 54, 59, 67, 68}) EXPECT_NE(row.skillId, none);
        EXPECT_FALSE(row.names.empty());
    }
    EXPECT_EQ(last, 76);
    // Together with the checks above this leaves no gap: 1 to 76 without the eight listed ids is
    // 68 rows.
    EXPECT_EQ(PreloadManager::skillFileTable().size(), 68u);
}
