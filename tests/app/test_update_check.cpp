// The static-data check: the writable copy made from the resources, the version reply, the
// package download, and the failures that must keep the database already there.
#include <chrono>
#include <fstream>
#include <thread>

#include "support/StartupTestSupport.h"
#include "support/ZipTestSupport.h"
#include "app/login/CheckUpdateLayer.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/MessageObj.h"
#include "net/CGameHttpSettings.h"
#include "net/GameServerPeer.h"
#include "net/MD5.h"
#include "tests/engine/LocalHttpServer.h"
#include "ui/CGameProgressBar.h"
#include "ui/CGameStrokeLabel.h"
#include "session/download/AssetsManager.h"
#include "ui/CGameDialogLayer.h"
#include "gamedata/text/TranslationDirector.h"

// Puts the update layer through its version check and package download, and judges each outcome by
// the callbacks counted, the message box flag and the bytes of the writable database. Most tests
// hand a reply straight to onCheckServerReply and serve the package from the local HTTP server;
// the two peer tests go through startCheck and let a node process answer both the check and the
// download. Every database made here carries a marker row, so reading it back tells which database
// is in place. Tests that loop share one screen and one writable folder between passes, so they
// reset whatever the next pass relies on.
USING_NS_CC;
using apptest::fileBytes;
using apptest::StartupTest;

namespace {

// Hex digest over the raw file bytes. Put in a version reply, it either matches the writable copy
// and ends the check, or describes a database still to be fetched.
std::string md5Of(const std::string& data) {
    MD5 md5;
    md5.update(data.data(), unsigned(data.size()));
    return md5.hexdigest();
}

// Derives from CCObject because callfunc_selector casts to a CCObject member function. It counts
// instead of setting flags, so a callback fired twice gives 2 and fails an expectation of 1.
struct Screen : CCObject {
    int finished = 0, cancelled = 0;
    void onFinished() { ++finished; }
    void onCancelled() { ++cancelled; }
};

}  // namespace

class UpdateCheckTest : public StartupTest {
protected:
    // makeLayer takes the top of the scene stack, so start() must have put a scene there before a
    // test body runs.
    void SetUp() override {
        StartupTest::SetUp();
        start();
    }
    // The callbacks are set before the layer joins the scene, so that no report from it is lost.
    // The caller gets no reference of its own: once frames run after the layer has removed itself,
    // the pointer is only valid if the test retained it.
    CheckUpdateLayer* makeLayer() {
        CheckUpdateLayer* layer = CheckUpdateLayer::create();
        layer->setFinishCallback(&screen, callfunc_selector(Screen::onFinished));
        layer->setCancelCallback(&screen, callfunc_selector(Screen::onCancelled));
        manager->getSceneStack().back()->addChild(layer, 2);
        return layer;
    }
    // Builds a successful reply with the package address at data/db/zip and the digest at
    // data/db/md5. An empty md5 still leaves the key present, which is a different case from a key
    // that is absent.
    static CCDictionary* versionReply(const std::string& zip, const std::string& md5) {
        CCDictionary* db = CCDictionary::create();
        db->setObject(CCString::create(zip), "zip");
        db->setObject(CCString::create(md5), "md5");
        CCDictionary* data = CCDictionary::create();
        data->setObject(db, "db");
        return reply("true", data);
    }
    // A database file's bytes, made from the start-up tables with the given marker.
    std::string databaseBytes(const std::string& value, const std::string& key = "") {
        // The marker is part of the file name, so databases with different markers do not
        // overwrite each other within a test.
        std::string path = dir.path() + "made-" + value + ".db";
        std::string error;
        // ASSERT needs a function returning void, so a failed write is only recorded here and the
        // test runs on with whatever fileBytes gives for the path.
        EXPECT_TRUE(CGameDatabaseWriter::writeFromSql(path, apptest::startupSql(value), key, &error))
            << error;
        return fileBytes(path);
    }
    // Frames until the screen heard the end or the retry box shows.
    void pumpUntilSettled(CheckUpdateLayer* layer) {
        // The 20 s deadline leaves room for the 10 s speed limit tested below. Running into it
        // raises no failure here; the caller's expectations do that. screen.finished and the
        // message box flag must be clear beforehand, or the loop ends without pumping a frame.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until && !screen.finished &&
               !manager->isShowing(CGameSceneManager::kMessageBox)) {
            frames(1);
            // The transfer needs real time, which pumping frames alone need not take, so each
            // round gives it a millisecond.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        (void)layer;
    }
    std::string writableDb() const { return rw() + "qor.db"; }
    std::string markerOfWritable() {
        CGameSceneDataManager::getInstance()->openDatabase();
        CCArray* rows = CCArray::create();
        CGameSceneDataManager::getInstance()->queryRows(
            "SELECT Value FROM Localizable WHERE Key = 'which.db'", rows);
        // No row gives an empty string, which matches none of the expected markers, so a database
        // without the marker fails the expectation instead of reading past the array's end.
        return rows->count() ? static_cast<CCString*>(rows->objectAtIndex(0))->m_sString : "";
    }

    // Layers hold this object's address as their callback target, so it belongs to the fixture and
    // outlasts the test body.
    Screen screen;
    LocalHttpServer server;
};

TEST_F(UpdateCheckTest, FirstStartCopiesTheResourceAndMatchingDigestFinishesAtOnce) {
    // A missing copy and a copy of 0 bytes must both be replaced by the resource: the first pass
    // leaves the file deleted, the second creates it empty.
    for (bool emptyCopy : {false, true}) {
        std::filesystem::remove(writableDb());
        if (emptyCopy) std::ofstream(writableDb(), std::ios::trunc);
        screen.finished = 0;
        CheckUpdateLayer* layer = makeLayer();
        std::string resource = fileBytes(res() + "qor.db");
        // Making the layer and adding it to the scene is enough to produce the copy; no reply has
        // been handed over yet.
        EXPECT_EQ(fileBytes(writableDb()), resource) << "empty copy: " << emptyCopy;

        // The digest equals that of the copy just made, so the layer must finish inside this call,
        // with no frame pumped, and never ask for the address.
        layer->onCheckServerReply(versionReply(server.url("/qor.zip"), md5Of(resource)));
        EXPECT_EQ(screen.finished, 1);
        EXPECT_TRUE(server.paths().empty()) << "nothing downloaded";
        // No frame has been pumped since create(), so the autorelease pool still holds the layer
        // and it can be read without a retain.
        EXPECT_EQ(layer->getParent(), nullptr) << "the layer removes itself";
        EXPECT_EQ(markerOfWritable(), "resource");
    }
}

TEST_F(UpdateCheckTest, NewPackageIsDownloadedAndReplacesTheDatabase) {
    // Plain, and in codec form as the server's packages hold it.
    for (std::string key : {std::string(), CGameSceneDataManager::getDatabaseKey()}) {
        // The writable database is not reset between passes: the codec package arrives while the
        // plain one from the first pass is in place, and must replace it too.
        screen.finished = 0;
        CheckUpdateLayer* layer = makeLayer();
        std::string fresh = databaseBytes(key.empty() ? "plain" : "codec", key);
        std::string path = key.empty() ? "/plain.zip" : "/codec.zip";
        server.serveBody(path, apptest::makeZip(dir.path() + "p.zip", {{"qor.db", fresh}}));
        // On success the layer removes itself while frames are being pumped, which would free it.
        // The retain keeps it alive until the bar and label have been read.
        layer->retain();
        layer->onCheckServerReply(versionReply(server.url(path), md5Of(fresh)));
        EXPECT_TRUE(layer->getProgressBar()->isVisible());
        pumpUntilSettled(layer);
        EXPECT_EQ(screen.finished, 1);
        EXPECT_FLOAT_EQ(layer->getProgressBar()->getPercent(), 1.0f);
        EXPECT_STREQ(layer->getStatusLabel()->getString(), "login.loading") << "the key stands for its text";
        layer->release();
        EXPECT_EQ(fileBytes(writableDb()), fresh);
        // The archive must be gone once its database is in place; fileBytes answers "<missing>"
        // for a file that does not exist.
        EXPECT_EQ(fileBytes(rw() + "qor.zip"), "<missing>");
        EXPECT_EQ(markerOfWritable(), key.empty() ? "plain" : "codec");
    }
}

TEST_F(UpdateCheckTest, BadPackagesKeepTheOldDatabaseAndOfferTheRetry) {
    struct Case {
        const char* name;
        std::string body;
        LocalHttpServer::Body mode;
    };
    std::string zipOfJunk = apptest::makeZip(dir.path() + "j.zip", {{"qor.db", "not a database at all"}});
    // A valid package, so the broken transfer is what spoils it. If its database got through all
    // the same, the marker would read "downloaded" instead of "resource".
    std::string good = apptest::makeZip(dir.path() + "g.zip", {{"qor.db", databaseBytes("downloaded")}});
    const Case cases[] = {
        {"an unpacked file that is no database", zipOfJunk, LocalHttpServer::Body::WithLength},
        {"a transfer cut short", good, LocalHttpServer::Body::CutShort},
        {"not an archive", "<html>error page</html>", LocalHttpServer::Body::WithLength},
    };
    for (const Case& c : cases) {
        // A flag left from the previous case would end pumpUntilSettled at once, before this
        // case's download had been tried.
        manager->resetMessageBoxFlag();
        CheckUpdateLayer* layer = makeLayer();
        std::string before = fileBytes(writableDb());
        // The distance from the array's start gives each case its own path: /0.zip, /1.zip and
        // /2.zip. This needs c to be a reference into the array, not a copy.
        std::string path = std::string("/") + std::to_string(&c - cases) + ".zip";
        server.serveBody(path, c.body, c.mode);
        // The digest only has to differ from that of the copy in place, so that the download
        // starts.
        layer->onCheckServerReply(versionReply(server.url(path), "0123456789abcdef0123456789abcdef"));
        pumpUntilSettled(layer);
        EXPECT_TRUE(manager->isShowing(CGameSceneManager::kMessageBox)) << c.name;
        EXPECT_EQ(screen.finished, 0) << c.name;
        EXPECT_EQ(fileBytes(writableDb()), before) << c.name;
        EXPECT_EQ(markerOfWritable(), "resource") << c.name;
        // After a failure the layer stays in the scene to offer the retry, so the test has to take
        // it out before the next case.
        layer->removeFromParentAndCleanup(true);
    }
}

TEST_F(UpdateCheckTest, PackagesLandOnlyOnTheDatabaseAndTheResourceFolders) {
    // A folder name is accepted by way of the resource root, so Map has to exist there.
    // "Other/a.png" has the same shape as an allowed entry but no such folder is made.
    std::filesystem::create_directories(res() + "Map");
    // The trailing slash matters: "Map/" is a folder entry and passes, "Map" would be a file with
    // the folder's name and does not, and "qor.db/" would be a folder with the database's name. A
    // leading slash is refused even before an allowed folder.
    const struct {
        const char* name;
        bool allowed;
    } cases[] = {
        {"qor.db", true},          {"Map/", true},           {"Map/a/b.png", true},
        {"UserDefault.xml", false}, {"credentials.json", false}, {"notice.txt", false},
        {"images/x.png", false},   {"Caches/log", false},    {"Map", false},
        {"qor.db/", false},        {"/Map/a.png", false},    {"Other/a.png", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.allowed, CheckUpdateLayer::isAllowedPackageEntry(c.name, res())) << c.name;
    // Without a resource root there is no folder to match, so an entry allowed above is refused.
    EXPECT_FALSE(CheckUpdateLayer::isAllowedPackageEntry("Map/a.png", ""));

    // A package with a good database and a file planted beside it changes nothing.
    std::string fresh = databaseBytes("planted");
    // The allowed Map/a.png comes before the refused pomelo.dat, so the checks below also rule out
    // a package that is unpacked up to its first bad entry.
    server.serveBody("/planted.zip", apptest::makeZip(dir.path() + "p.zip",
                                                      {{"Map/a.png", "png"}, {"pomelo.dat", "planted"},
                                                       {"qor.db", fresh}}));
    CheckUpdateLayer* layer = makeLayer();
    // The digest is right for the database inside, which leaves the planted entry as the reason to
    // refuse.
    layer->onCheckServerReply(versionReply(server.url("/planted.zip"), md5Of(fresh)));
    pumpUntilSettled(layer);
    EXPECT_TRUE(manager->isShowing(CGameSceneManager::kMessageBox));
    EXPECT_EQ(screen.finished, 0);
    EXPECT_EQ(fileBytes(rw() + "pomelo.dat"), "<missing>");
    EXPECT_EQ(fileBytes(rw() + "Map/a.png"), "<missing>");
    EXPECT_EQ(markerOfWritable(), "resource");
}

TEST_F(UpdateCheckTest, FailedOrIncompleteRepliesShowTheRetryBox) {
    CCDictionary* noDb = CCDictionary::create();
    noDb->setObject(CCString::create("x"), "other");
    // Three ways to end up without a package address: a failed reply, data without a db entry, and
    // a success with no data at all.
    CCDictionary* replies[] = {reply("false", nullptr, "99998"), reply("true", noDb), reply("true", nullptr)};
    for (CCDictionary* r : replies) {
        manager->resetMessageBoxFlag();
        CheckUpdateLayer* layer = makeLayer();
        layer->onCheckServerReply(r);
        EXPECT_TRUE(manager->isShowing(CGameSceneManager::kMessageBox));
        EXPECT_EQ(layer->getDownloadJob(), nullptr);
        EXPECT_EQ(screen.finished, 0);

        // Retry asks again from 0; cancel hands back to the start screen.
        int sent = CGameSceneHttpManager::getRequestCounter();
        // Moves the bar off 0 by hand; otherwise the reset made by onRetry could not be seen.
        layer->getProgressBar()->setPercent(0.4f);
        layer->onRetry();
        EXPECT_EQ(CGameSceneHttpManager::getRequestCounter(), sent + 1);
        EXPECT_FLOAT_EQ(layer->getProgressBar()->getPercent(), 0);
        layer->onCancel();
        EXPECT_STREQ(layer->getStatusLabel()->getString(), "");
        layer->removeFromParentAndCleanup(true);
    }
    // screen is not reset between replies, so this is one cancel for each of the three.
    EXPECT_EQ(screen.cancelled, 3);
    EXPECT_TRUE(server.paths().empty()) << "nothing downloaded";
}

// A package that cannot be written says so, not that the download failed: here the writable
// folder is a plain file (permissions alone stop no root test). The box's retry works as ever.
TEST_F(UpdateCheckTest, AnUnwritableFolderIsReportedAsAWriteFailure) {
    server.serveBody("/qor.zip", apptest::makeZip(dir.path() + "w.zip", {{"qor.db", databaseBytes("unwritten")}}));
    CheckUpdateLayer* layer = makeLayer();
    const std::string blocked = dir.path() + "blocked";
    { std::ofstream(blocked) << "a file where the folder should be"; }
    // The path changes only after makeLayer, which needs the real folder for its copy. From here
    // on the package would have to be written below "blocked/", which is impossible while a plain
    // file has that name.
    CCFileUtils::sharedFileUtils()->setWritablePath(blocked + "/");
    layer->onCheckServerReply(versionReply(server.url("/qor.zip"), "0123456789abcdef0123456789abcdef"));
    pumpUntilSettled(layer);
    // Restored before the ASSERT, which would return from the test and leave the shared
    // CCFileUtils on the blocked path.
    CCFileUtils::sharedFileUtils()->setWritablePath(rw());
    ASSERT_TRUE(manager->isShowing(CGameSceneManager::kMessageBox));
    const std::string shown = manager->getMessageBox()->getText();
    EXPECT_EQ(shown, TranslationDirector::getText("login.download.write.error"));
    // Guards the check above: if both keys gave the same text, it could not tell a write failure
    // from a failed download.
    EXPECT_NE(shown, TranslationDirector::getText("login.download.error"));
    EXPECT_EQ(screen.finished, 0);
    EXPECT_EQ(markerOfWritable(), "resource");

    // Any other failure keeps the download text.
    manager->resetMessageBoxFlag();
    layer->onDownloadError(AssetsManager::kNetwork);
    EXPECT_EQ(std::string(manager->getMessageBox()->getText()), TranslationDirector::getText("login.download.error"));
    layer->removeFromParentAndCleanup(true);
}

// A digest that is missing or empty matches no database: the package is downloaded.
TEST_F(UpdateCheckTest, AReplyWithoutADigestDownloadsThePackage) {
    std::string fresh = databaseBytes("undigested");
    server.serveBody("/qor.zip", apptest::makeZip(dir.path() + "u.zip", {{"qor.db", fresh}}));
    for (bool emptyDigest : {false, true}) {
        // Each pass has to start from the resource's copy. With the first pass's database still in
        // place, the second could find the right bytes and marker without any download.
        std::filesystem::remove(writableDb());
        screen.finished = 0;
        CheckUpdateLayer* layer = makeLayer();
        CCDictionary* check = versionReply(server.url("/qor.zip"), "");
        if (!emptyDigest) {
            // objectForKey returns the stored object itself, so removing the key here changes the
            // reply that the layer is about to get.
            CCDictionary* db = static_cast<CCDictionary*>(
                static_cast<CCDictionary*>(check->objectForKey("data"))->objectForKey("db"));
            db->removeObjectForKey("md5");
        }
        layer->retain();
        layer->onCheckServerReply(check);
        pumpUntilSettled(layer);
        EXPECT_EQ(screen.finished, 1) << "empty digest: " << emptyDigest;
        EXPECT_FALSE(manager->isShowing(CGameSceneManager::kMessageBox));
        layer->release();
        EXPECT_EQ(fileBytes(writableDb()), fresh);
        EXPECT_EQ(markerOfWritable(), "undigested");
    }
    // One request for each pass; a digest wrongly taken as a match would leave fewer.
    EXPECT_EQ(server.paths().size(), 2u);
}

TEST_F(UpdateCheckTest, NoNetworkWaitsAndSendsOnceWhenItComesBack) {
    DeviceInfo::getInstance()->setNetworkStatus(0);
    CheckUpdateLayer* layer = makeLayer();
    int sent = CGameSceneHttpManager::getRequestCounter();
    layer->startCheck();
    EXPECT_FALSE(layer->isCheckSent());
    EXPECT_STREQ(layer->getStatusLabel()->getString(), "login.checknetwork.error");
    EXPECT_EQ(CGameSceneHttpManager::getRequestCounter(), sent);

    CCNotificationCenter* nc = CCNotificationCenter::sharedNotificationCenter();
    // A change that still reports 0 must not trigger the check.
    nc->postNotification("MSG_NETWORK_CHANGED", PlayerInfoMsgObj::create("MSG_NETWORK_CHANGED", 0));
    EXPECT_EQ(CGameSceneHttpManager::getRequestCounter(), sent);
    // The network is announced as back twice. The first notice sends the waiting check and the
    // second must not repeat it, hence sent + 1 and not sent + 2.
    for (int i = 0; i < 2; ++i)
        nc->postNotification("MSG_NETWORK_CHANGED", PlayerInfoMsgObj::create("MSG_NETWORK_CHANGED", 1));
    EXPECT_EQ(CGameSceneHttpManager::getRequestCounter(), sent + 1);
    EXPECT_TRUE(layer->isCheckSent());
}

TEST_F(UpdateCheckTest, AgainstTheGameServerPeer) {
    std::string peerDb = dir.path() + "peer.db";
    writeDatabase(peerDb, "peer");
    // The peer gets the client's own salt, so that it can verify the request signature; signOk
    // below depends on it.
    nettest::GameServerPeer peer(CGameHttpSettings::shared().salt(), {"--db", peerDb});
    ASSERT_TRUE(peer.running()) << "node could not start the game server";
    CGameSceneHttpManager::getInstance()->setServer(peer.url("/social.php"), peer.url("/api_open.php"),
                                                    "Local", "1");
    CheckUpdateLayer* layer = makeLayer();
    layer->startCheck();
    pumpUntilSettled(layer);
    EXPECT_EQ(screen.finished, 1);
    EXPECT_EQ(markerOfWritable(), "peer");

    Json::Value seen = peer.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0]["module"].asString() + "/" + seen[0]["action"].asString(), "check/server");
    EXPECT_TRUE(seen[0]["signOk"].asBool());
    // The check sends the server no digest; the layer itself compares the reply's digest with its
    // copy.
    EXPECT_EQ(nettest::GameServerPeer::param(seen[0], "md5"), "");
    EXPECT_EQ(seen[1]["kind"].asString(), "download");
}

// A package trickling in below the download's speed limit (a byte every 2 s) fails after the
// 10 s the limit allows: the retry box shows and the database in place stays.
TEST_F(UpdateCheckTest, PackageTricklingBelowTheSpeedLimitFailsAndKeepsTheDatabase) {
    std::string peerDb = dir.path() + "peer.db";
    writeDatabase(peerDb, "peer");
    nettest::GameServerPeer peer(CGameHttpSettings::shared().salt(), {"--db", peerDb});
    ASSERT_TRUE(peer.running()) << "node could not start the game server";
    peer.override(R"({"path":"/qor.zip","mode":"trickle","interval":2000})");
    CGameSceneHttpManager::getInstance()->setServer(peer.url("/social.php"), peer.url("/api_open.php"),
                                                    "Local", "1");
    CheckUpdateLayer* layer = makeLayer();
    const std::string before = fileBytes(writableDb());
    auto start = std::chrono::steady_clock::now();
    layer->startCheck();
    pumpUntilSettled(layer);
    // The lower bound sits 1 s under the 10 s limit to allow for timing. It fails a transfer that
    // is given up at once for some other reason.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(9));
    EXPECT_EQ(screen.finished, 0);
    ASSERT_TRUE(manager->isShowing(CGameSceneManager::kMessageBox)) << "the retry box";
    EXPECT_EQ(fileBytes(writableDb()), before);
    EXPECT_EQ(markerOfWritable(), "resource");
    // The partly received archive must not stay behind after the failure.
    EXPECT_FALSE(std::filesystem::exists(rw() + "qor.zip.part"));
}
