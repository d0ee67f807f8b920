// The server list: which server counts as the current one, the row frame, the choice and paging.
#include "support/StartupTestSupport.h"
#include "app/login/ServerList.h"
#include "app/login/ServerListLayer.h"

USING_NS_CC;
using apptest::StartupTest;

namespace {

struct CurrentCase {
    const char* name;
    std::vector<std::pair<std::string, int>> servers;  // id, status
    std::string remembered;
    int expected;
};

const CurrentCase kCurrentCases[] = {
    {"nothing remembered, no recommended server", {{"1", 1}, {"2", 0}}, "", -1},
    {"nothing remembered: the last recommended one", {{"1", 4}, {"2", 1}, {"3", 4}}, "", 2},
    {"remembered and present", {{"1", 4}, {"2", 1}}, "2", 1},
    {"remembered but absent: no recommended fallback", {{"1", 4}, {"2", 1}}, "9", -1},
    {"the same id twice: the later wins", {{"5", 1}, {"5", 2}, {"6", 1}}, "5", 1},
};

bool shown(ServerList* row) {
    return row->isVisible();
}

}  // namespace

class ServerListTest : public StartupTest {
protected:
    ServerListLayer* build(CCDictionary* data) {
        CGameLoginLogic::getInstance()->setServerList(data);
        ServerListLayer* layer = ServerListLayer::create();
        EXPECT_NE(layer, nullptr);
        return layer;
    }
    ServerList* row(ServerListLayer* layer, unsigned i) {
        return static_cast<ServerList*>(layer->getRows()->objectAtIndex(i));
    }
    // The page table's button of a page index, as the table hands it to its delegate.
    void touchPage(ServerListLayer* layer, unsigned index) {
        extension::CCTableViewCell* cell = extension::CCTableViewCell::create();
        cell->setIdx(index);
        layer->tableCellTouched(layer->getPageTable(), cell);
    }
    // The row carrying the row frame, or -1.
    int framedRow(ServerListLayer* layer) {
        for (unsigned i = 0; i < ServerListLayer::kRows; ++i)
            if (layer->getRowFrame()->getParent() == row(layer, i)) return int(i);
        return -1;
    }
};

TEST_F(ServerListTest, CurrentServerRule) {
    for (const CurrentCase& c : kCurrentCases) {
        CCArray* entries = CCArray::create();
        for (const auto& [id, status] : c.servers) entries->addObject(server(id, status));
        EXPECT_EQ(ServerListLayer::findCurrentServer(entries, c.remembered), c.expected) << c.name;
    }
    EXPECT_EQ(ServerListLayer::findCurrentServer(nullptr, "1"), -1);
}

TEST_F(ServerListTest, BuildShowsThePageWithFrameAndCurrentRow) {
    start();
    // Nothing remembered, no recommended server: no frame, no current server.
    ServerListLayer* plain = build(page({server("1", 1), server("2", 0), server("3", 2)}, 2, 1));
    EXPECT_FALSE(plain->hasCurrentServer());
    EXPECT_EQ(plain->getCurrentServerRow(), nullptr);
    EXPECT_EQ(framedRow(plain), -1);
    EXPECT_TRUE(shown(row(plain, 2)));
    EXPECT_FALSE(shown(row(plain, 3)));
    EXPECT_FALSE(shown(row(plain, 4)));
    EXPECT_EQ(row(plain, 1)->getStatusLabel()->getColor().r, 210);

    // Recommended servers: the frame moves to the last of them and it becomes the current one.
    ServerListLayer* recommended = build(page({server("1", 4), server("2", 1), server("3", 4)}, 2, 1));
    EXPECT_TRUE(recommended->hasCurrentServer());
    EXPECT_EQ(framedRow(recommended), 2);
    ASSERT_NE(recommended->getCurrentServerRow(), nullptr);
    EXPECT_STREQ(recommended->getCurrentServerRow()->getNameLabel()->getString(), "Server 3");
}

TEST_F(ServerListTest, ChoosingWritesAddressesAndRemembersTheServer) {
    start();
    ServerListLayer* layer = build(page({server("1", 1), server("7", 4)}, 3, 2));
    struct Chooser : CCObject {
        int calls = 0;
        void onChosen() { ++calls; }
    } chooser;
    layer->setSelectCallback(&chooser, callfunc_selector(Chooser::onChosen));
    manager->getSceneStack().back()->addChild(layer);

    layer->onServerSelected(nullptr);
    EXPECT_EQ(chooser.calls, 1);
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    EXPECT_EQ(http->domainId, "7");
    EXPECT_EQ(http->serverName, "Server 7");
    http->setEnvironment(4);
    EXPECT_EQ(http->gameEndpoint(), "http://127.0.0.1:9/game/7");
    EXPECT_EQ(http->socialEndpoint(), "http://127.0.0.1:9/social/7");
    EXPECT_EQ(pomeloServerHost, "pomelo7");
    EXPECT_EQ(pomeloServerPort, 307);
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    EXPECT_EQ(defaults->getStringForKey("NEAR_SELECT_SERVER"), "7");
    EXPECT_EQ(defaults->getIntegerForKey("NEAR_SELECT_SERVER_PAGE"), 2);
    EXPECT_EQ(layer->getParent(), nullptr) << "the list removes itself";
}

TEST_F(ServerListTest, PagingRefillsRowsWithoutRecommendedFallback) {
    start();
    remember("12");
    ServerListLayer* layer = build(page({server("1", 4), server("2", 1), server("3", 1)}, 9, 1));
    manager->getSceneStack().back()->addChild(layer);
    EXPECT_FALSE(layer->hasCurrentServer()) << "a remembered id elsewhere hides the recommended one";
    EXPECT_EQ(layer->numberOfCellsInTableView(layer->getPageTable()), 9u);

    // Touching the current page's button sends nothing.
    int sent = CGameSceneHttpManager::getRequestCounter();
    touchPage(layer, 0);
    EXPECT_EQ(CGameSceneHttpManager::getRequestCounter(), sent);
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kLoading));

    // Page 3: the loading overlay shows until its reply, which refills all five rows.
    touchPage(layer, 2);
    EXPECT_EQ(CGameSceneHttpManager::getRequestCounter(), sent + 1);
    EXPECT_TRUE(manager->isShowing(CGameSceneManager::kLoading));
    CCDictionary* third =
        page({server("11", 4), server("12", 1), server("13", 1), server("14", 4), server("15", 0)}, 9, 3);
    layer->onPageResponse(reply("true", third));
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kLoading));
    EXPECT_EQ(layer->getCurrentPage(), 3);
    for (unsigned i = 0; i < ServerListLayer::kRows; ++i) EXPECT_TRUE(shown(row(layer, i))) << i;
    EXPECT_EQ(framedRow(layer), 1);
    EXPECT_EQ(CGameLoginLogic::getInstance()->getServerList(), third);
    EXPECT_EQ(layer->getCurrentServerRow(), nullptr) << "the current-server row is not changed by paging";

    // Nothing remembered on the new page: no frame, even with recommended servers there.
    remember("");
    touchPage(layer, 3);
    layer->onPageResponse(reply("true", page({server("21", 4)}, 9, 4)));
    EXPECT_EQ(framedRow(layer), -1);
    EXPECT_FALSE(shown(row(layer, 1)));

    // A failed page changes nothing but hides the overlay.
    touchPage(layer, 4);
    layer->onPageResponse(reply("false", nullptr, "99998"));
    EXPECT_EQ(layer->getCurrentPage(), 4);
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kLoading));
}

TEST_F(ServerListTest, LongListOpensAtTheStoredPageUnlessNearTheEnd) {
    start();
    struct Case {
        int pages, current;
        unsigned firstShown;  // the page index whose button is on top
    };
    // Seven buttons fit: 490 / 72. The first page of a long list opens at the start, not the end.
    for (Case c : {Case{20, 14, 0}, Case{20, 13, 12}, Case{9, 1, 0}, Case{9, 2, 1}, Case{3, 2, 0}}) {
        ServerListLayer* layer = build(page({server("1", 1)}, c.pages, c.current));
        extension::CCTableView* table = layer->getPageTable();
        ASSERT_NE(table, nullptr);
        float content = 72.0f * float(c.pages);
        if (content >= 490) {
            EXPECT_FLOAT_EQ(table->getContentOffset().y, 490 - content + 72.0f * float(c.firstShown))
                << c.pages << "/" << c.current;
        }
        unsigned lastShown = std::min(unsigned(c.pages), c.firstShown + 7) - 1;
        for (unsigned i = c.firstShown; i <= lastShown; ++i) {
            auto* button = dynamic_cast<ServerList*>(table->cellAtIndex(i));
            ASSERT_NE(button, nullptr) << c.pages << "/" << c.current << " page " << i;
            EXPECT_EQ(button->getKind(), ServerList::kPageButton);
            // The current page's button carries the page frame.
            bool framed = button->getChildren()->containsObject(layer->getPageFrame());
            EXPECT_EQ(framed, int(i) + 1 == c.current) << i;
        }
    }
}

// The page count and page come from the server: a list claiming a hundred million pages builds a
// bounded table at once, and page numbers that would overflow the labels are bounded too.
TEST_F(ServerListTest, PageCountAndPageAreBounded) {
    start();
    struct Case {
        const char *pages, *current;
        int expectedPages, expectedCurrent;
    } cases[] = {
        {"99999999", "1", ServerListLayer::kMostPages, 1},
        {"-5", "-2147483648", 0, 0},
        {"3", "2147483647", 3, ServerListLayer::kMostPages},
        {"x", "", 0, 0},
    };
    for (const Case& c : cases) {
        CCDictionary* data = page({server("1", 1)}, 1, 1);
        data->setObject(CCString::create(c.pages), "count_pages");
        data->setObject(CCString::create(c.current), "current_page");
        ServerListLayer* layer = build(data);
        ASSERT_NE(layer, nullptr) << c.pages;
        EXPECT_EQ(layer->getPageCount(), c.expectedPages) << c.pages;
        EXPECT_EQ(layer->getCurrentPage(), c.expectedCurrent) << c.current;
        EXPECT_EQ(layer->numberOfCellsInTableView(layer->getPageTable()), unsigned(c.expectedPages));
    }
}
