// The download job against a local server: progress, the digest check, unpacking, and failures
// that must keep the file already there.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/AppTestSupport.h"
#include "support/ZipTestSupport.h"
#include "cocos2d.h"
#include "net/MD5.h"
#include "session/download/AssetsManager.h"
#include "session/download/ZipExtractor.h"
#include "tests/engine/LocalHttpServer.h"

using namespace cocos2d;

namespace {
using Entry = apptest::ZipEntry;
using apptest::makeZip;

// A file that cannot be opened reads as "<missing>", so one comparison covers both content and
// absence. An empty file gives an empty string instead, which keeps the two cases apart.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces what the file held. The folder must already exist, because an ofstream creates none and
// a failed open goes unnoticed here.
void writeFile(const std::string& path, const std::string& data) {
    std::ofstream(path, std::ios::binary) << data;
}

std::string md5Of(const std::string& data) {
    MD5 md5;
    md5.update(data.data(), unsigned(data.size()));
    return md5.hexdigest();
}

// Keeps the delegate's calls as lists and a count rather than flags, so a test that compares the
// whole list also fails on a repeated or extra callback.
struct Recorder : AssetsManagerDelegateProtocol {
    std::vector<int> checks, errors, percents;
    int successes = 0;
    void onDownloadError(int code) override { errors.push_back(code); }
    void onDownloadProgress(int percent) override { percents.push_back(percent); }
    void onDownloadSuccess() override { ++successes; }
    void onCheckResult(bool needed) override { checks.push_back(needed); }
    // A check result of true is no end, since a download follows it. A last result of false is
    // one, because no success or error comes after it when the database is current.
    bool done() const { return successes > 0 || !errors.empty() || (!checks.empty() && !checks.back()); }
};

// Stands in for a job whose transfer handle cannot be made, which SetupFailuresAreErrors needs and
// a real server cannot provoke.
struct NoHandleJob : AssetsManager {
    using AssetsManager::AssetsManager;
    void* createTransferHandle() override { return nullptr; }
};

class DownloadJobTest : public ::testing::Test {
protected:
    void SetUp() override { CCUserDefault::sharedUserDefault(); }
    // The scheduler that pump() drives belongs to the shared director, so both singletons go after
    // each test and the next one starts with fresh ones.
    void TearDown() override {
        CCUserDefault::purgeSharedUserDefault();
        CCDirector::purgeSharedDirector();
    }
    // Frames until the job reported its end and every message is delivered; the bound only
    // stops a broken job from hanging the suite.
    void pump(AssetsManager& job, Recorder& rec) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Waits for the report and for the job to stop running: the recorder can be done while the
        // job still works, and some tests start the same job again straight after.
        while (std::chrono::steady_clock::now() < until && (!rec.done() || job.isRunning())) {
            CCDirector::sharedDirector()->getScheduler()->update(1 / 30.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // These extra frames let a late or doubled callback reach the recorder before the test
        // compares its lists.
        for (int i = 0; i < 8; ++i) CCDirector::sharedDirector()->getScheduler()->update(1 / 30.f);
    }
    // Returns the bytes for the server but also leaves made.zip in the test's folder, where a
    // later call overwrites it. A test that lists the folder has to expect that file.
    std::string package(const std::vector<Entry>& entries) {
        return makeZip(dir.path() + "made.zip", entries);
    }

    TempDir dir;
    LocalHttpServer server;
    Recorder rec;
};
}  // namespace

TEST_F(DownloadJobTest, PackageIsDownloadedWithProgressUnpackedAndRemoved) {
    std::string db(300000, '\0');
    // The multiplier shares no factor with the prime 251, so the bytes run through 251 different
    // values before they repeat: 0, 138, 25 and so on. A block lost or written at the wrong place
    // would therefore show in the comparison, which a run of equal bytes would hide.
    for (size_t i = 0; i < db.size(); ++i) db[i] = char(i * 7919 % 251);
    // Stored, not squeezed, so the transfer is long enough to report several steps.
    std::string zip = package({{"maps/", ""}, {"maps/a.txt", "map"}, {"qor.db", db}});
    server.serveBody("/qor.zip", zip);
    // Its digest differs from the announced one, so the first check has to ask for a download.
    writeFile(dir.path() + "qor.db", "old database");

    // The digest is that of the database inside the package, not of the zip. The job compares it
    // with the qor.db lying beside the target path.
    AssetsManager job(server.url("/qor.zip").c_str(), md5Of(db).c_str(), (dir.path() + "qor.zip").c_str());
    job.setDelegate(&rec);
    job.start();
    pump(job, rec);

    EXPECT_EQ(rec.checks, std::vector<int>{true});
    EXPECT_TRUE(rec.errors.empty());
    EXPECT_EQ(rec.successes, 1);
    ASSERT_FALSE(rec.percents.empty());
    EXPECT_EQ(rec.percents.back(), 100);
    EXPECT_TRUE(std::is_sorted(rec.percents.begin(), rec.percents.end()));
    // Sorted alone would let 10, 10, 20 pass. Finding no equal neighbours as well means that the
    // percentages strictly rise, so no step is reported twice.
    EXPECT_EQ(std::adjacent_find(rec.percents.begin(), rec.percents.end()), rec.percents.end());
    EXPECT_EQ(readFile(dir.path() + "qor.db"), db);
    EXPECT_EQ(readFile(dir.path() + "maps/a.txt"), "map");
    EXPECT_EQ(readFile(dir.path() + "qor.zip"), "<missing>");

    // Now the database has the announced digest: nothing more to fetch.
    Recorder again;
    job.setDelegate(&again);
    job.start();
    pump(job, again);
    EXPECT_EQ(again.checks, std::vector<int>{false});
    // The count covers both runs, so the one request is the first run's and the second was settled
    // from the local file.
    EXPECT_EQ(server.paths().size(), 1u);
}

TEST_F(DownloadJobTest, DigestDecidesWhetherToDownload) {
    const std::string db = "current database";
    writeFile(dir.path() + "qor.db", db);
    // The check before the download compares the digest's text exactly, so upper-case digits cause
    // a fetch even though they name the same bytes. The check after unpacking does accept them, as
    // DatabaseUnlikeTheAnnouncedDigestIsRefused shows.
    std::string upper = md5Of(db);
    for (char& c : upper) c = char(toupper(c));
    struct Case {
        std::string digest;
        // An empty digest matches no file, so it leads to a download even when a database is
        // present.
        bool needed;
    } cases[] = {{md5Of(db), false}, {upper, true}, {md5Of("other"), true}, {"", true}};
    for (const Case& c : cases) {
        Recorder r;
        // Nothing is served under this path. Cases that need a download end with an error and the
        // others end with the check result, and pump() stops for both.
        AssetsManager job(server.url("/missing.zip").c_str(), c.digest.c_str(),
                          (dir.path() + "qor.zip").c_str());
        job.setDelegate(&r);
        job.start();
        pump(job, r);
        EXPECT_EQ(r.checks, std::vector<int>{c.needed}) << c.digest;
    }
    EXPECT_EQ(readFile(dir.path() + "qor.db"), db);  // the failed fetches left it alone
}

TEST_F(DownloadJobTest, HostileEntriesRefuseThePackage) {
    // Every package opens with a harmless entry. If names were only checked as their turn came,
    // fine.txt would already be on disk when the bad one was met.
    const std::vector<std::vector<Entry>> hostile = {
        {{"fine.txt", "x"}, {"../escaped.txt", "bad"}},
        {{"fine.txt", "x"}, {"sub/../../escaped.txt", "bad"}},
        {{"fine.txt", "x"}, {dir.path() + "escaped.txt", "bad"}},
        {{"fine.txt", "x"}, {"link", dir.path() + "..", true}},
    };
    for (size_t i = 0; i < hostile.size(); ++i) {
        TempDir target;
        server.serveBody("/h.zip", package(hostile[i]));
        Recorder r;
        // The job unpacks one level down, in out/, so that a name climbing one step would land in
        // target.path(), where the test can look for it. With an empty digest the refusal cannot
        // come from a digest mismatch.
        AssetsManager job(server.url("/h.zip").c_str(), "", (target.path() + "out/qor.zip").c_str());
        // The folder has to exist before start(), because a target in a missing folder ends in
        // kCreateFile and the names would never be looked at.
        std::filesystem::create_directories(target.path() + "out");
        job.setDelegate(&r);
        job.start();
        pump(job, r);
        EXPECT_EQ(r.errors, std::vector<int>{AssetsManager::kUncompress}) << i;
        EXPECT_EQ(r.successes, 0) << i;
        EXPECT_EQ(readFile(target.path() + "escaped.txt"), "<missing>") << i;
        EXPECT_EQ(readFile(target.path() + "out/fine.txt"), "<missing>") << i;  // nothing written
        EXPECT_EQ(readFile(dir.path() + "escaped.txt"), "<missing>") << i;
    }
}

// A package past its limits, or with a name its caller does not allow, writes nothing: a few
// kilobytes that unpack to megabytes, too many entries, a name outside the list.
TEST_F(DownloadJobTest, PackagesPastTheirLimitsAreRefusedBeforeAnythingIsWritten) {
    ZipExtractor::Limits small;
    // The limit is 1 MiB of unpacked data. The zeros below come to 4 MiB, although their zip stays
    // under 64 KiB.
    small.mostBytes = 1 << 20;
    small.mostEntries = 3;
    ZipExtractor::Limits onlyMaps;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test:
    // "maps/a.txt" gives 0 and passes, "UserDefault.xml" gives npos and is refused.
    onlyMaps.allowName = [](const std::string& name) { return name.rfind("maps/", 0) == 0; };
    const std::string zeros(4 << 20, '\0');
    const struct {
        const char* what;
        std::vector<Entry> entries;
        ZipExtractor::Limits limits;
    } cases[] = {
        {"a squeezed bomb", {{"maps/a.txt", "x"}, {"maps/zeros.bin", zeros}}, small},
        {"more entries", {{"maps/a.txt", "x"}, {"maps/b.txt", "x"}, {"maps/c.txt", "x"}, {"maps/d.txt", "x"}}, small},
        {"a name outside the list", {{"maps/a.txt", "x"}, {"UserDefault.xml", "<planted/>"}}, onlyMaps},
    };
    for (const auto& c : cases) {
        TempDir target;
        writeFile(target.path() + "UserDefault.xml", "<mine/>");
        const std::string zip = makeZip(dir.path() + "limits.zip", c.entries, 9);
        // Shows that the archive itself is far below the byte limit, so the refusal must come from
        // what it would unpack to, from the entry count or from a name.
        EXPECT_LT(zip.size(), 64u << 10) << c.what;
        EXPECT_FALSE(ZipExtractor::extract(dir.path() + "limits.zip", target.path(), nullptr, c.limits)) << c.what;
        // maps/a.txt comes first and would be acceptable by itself in all three cases. Its absence
        // shows that the whole list is judged before the first write.
        EXPECT_EQ(readFile(target.path() + "maps/a.txt"), "<missing>") << c.what;
        EXPECT_EQ(readFile(target.path() + "UserDefault.xml"), "<mine/>") << c.what;
    }
    // Within the limits the same kind of package unpacks.
    TempDir target;
    // Two entries and 1001 bytes stay within the limits of 3 entries and 1 MiB, so this guards
    // against limits that refuse everything.
    makeZip(dir.path() + "fits.zip", {{"maps/a.txt", "x"}, {"maps/zeros.bin", std::string(1000, '\0')}}, 9);
    EXPECT_TRUE(ZipExtractor::extract(dir.path() + "fits.zip", target.path(), nullptr, small));
    EXPECT_EQ(readFile(target.path() + "maps/zeros.bin").size(), 1000u);
}

TEST_F(DownloadJobTest, TransfersLongerThanAllowedFailAndLeaveNoFile) {
    server.serveBody("/long.png", std::string(5000, 'n'));
    // Without an announced length the job cannot know the size beforehand, so the limit has to
    // hold against the bytes as they arrive.
    server.serveBody("/unsaid.png", std::string(5000, 'n'), LocalHttpServer::Body::NoLength);
    for (const char* path : {"/long.png", "/unsaid.png"}) {
        const std::string target = dir.path() + "notice.png";
        Recorder r;
        AssetsManager job(server.url(path).c_str(), "", target.c_str());
        job.setMostDownloadBytes(1000);
        job.setDelegate(&r);
        job.start();
        pump(job, r);
        EXPECT_EQ(r.errors, std::vector<int>{AssetsManager::kNetwork}) << path;
        EXPECT_EQ(readFile(target), "<missing>") << path;
        // The transfer collects its bytes in a .part file beside the target, and a refused one
        // must not leave that behind either.
        EXPECT_EQ(readFile(target + ".part"), "<missing>") << path;
    }
}

TEST_F(DownloadJobTest, EntryNames) {
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {{"qor.db", true},    {"a/b/c.png", true}, {"dir/", true},       {"a..b", true},
                 {"..", false},       {"../x", false},     {"a/../../x", false}, {"/etc/x", false},
                 {"a\\..\\x", false}, {"C:/x", false},     {"", false}};
    for (const Case& c : cases) EXPECT_EQ(ZipExtractor::isSafeEntryName(c.name), c.safe) << c.name;
}

// Entry names come from the downloaded package: one that does not fit the 512-byte name buffer
// with its terminator, or one with a NUL that would end the written path early, refuses it.
TEST_F(DownloadJobTest, NamesThatDoNotFitOrHideANulRefuseThePackage) {
    const std::string folder(250, 'd');
    // The lengths add up to 250 + 1 + 200 + 1 + 59 = 511, the longest name that leaves room for
    // the terminator in 512 bytes. It is split into folders because common file systems allow at
    // most 255 bytes in one component.
    const std::string fits = folder + "/" + std::string(200, 'e') + "/" + std::string(59, 'f');
    ASSERT_EQ(fits.size(), 511u);
    {
        TempDir out;
        // The first 452 characters end with the second slash, so that entry is the inner folder
        // and both folders come before the file.
        makeZip(out.path() + "p.zip", {{folder + "/", ""}, {fits.substr(0, 452), ""}, {fits, "fits"}});
        EXPECT_TRUE(ZipExtractor::extract(out.path() + "p.zip", out.path()));
        EXPECT_EQ(readFile(out.path() + fits), "fits");
    }
    // 512 is the first length that no longer fits once the terminator is counted; the larger ones
    // go well past the buffer.
    for (size_t size : {512u, 600u, 4000u}) {
        TempDir out;
        std::string name = folder + "/" + std::string(size - folder.size() - 1, 'x');
        makeZip(out.path() + "p.zip", {{"first.txt", "x"}, {name, "long"}});
        EXPECT_FALSE(ZipExtractor::extract(out.path() + "p.zip", out.path())) << size;
        EXPECT_EQ(readFile(out.path() + "first.txt"), "<missing>") << size;
    }
    // "qor.db#x" with the '#' made a NUL in both headers: it would be written as "qor.db".
    TempDir out;
    std::string bytes = makeZip(out.path() + "p.zip", {{"qor.db#x", "not a database"}});
    // A zip stores the name in the local header and again in the central directory, hence the
    // loop. Overwriting one byte at index 6 keeps the lengths and offsets valid, and the CRC
    // covers only the data, so the NUL is all that is wrong.
    for (size_t at = bytes.find("qor.db#x"); at != std::string::npos; at = bytes.find("qor.db#x", at))
        bytes[at + 6] = '\0';
    writeFile(out.path() + "p.zip", bytes);
    EXPECT_FALSE(ZipExtractor::extract(out.path() + "p.zip", out.path()));
    EXPECT_EQ(readFile(out.path() + "qor.db"), "<missing>");
    // The explicit length matters: without it the string would end at the NUL and the test would
    // ask about plain "a".
    EXPECT_FALSE(ZipExtractor::isSafeEntryName(std::string("a\0b", 3)));
}

// The package address comes from the server: a local file or another scheme is never fetched.
TEST_F(DownloadJobTest, OnlyWebAddressesAreFetched) {
    const std::string planted = dir.path() + "planted.zip";
    makeZip(planted, {{"qor.db", "planted database"}});
    for (const std::string& url :
         std::vector<std::string>{"file://" + planted, "ftp://127.0.0.1/qor.zip", "gopher://127.0.0.1/x"}) {
        writeFile(dir.path() + "qor.db", "current database");
        Recorder r;
        // The announced digest is that of the planted database, so a job that did read the local
        // file would pass the digest check and replace qor.db. Only the refused scheme can keep
        // it.
        AssetsManager job(url.c_str(), md5Of("planted database").c_str(), (dir.path() + "qor.zip").c_str());
        job.setDelegate(&r);
        job.start();
        pump(job, r);
        EXPECT_EQ(r.errors, std::vector<int>{AssetsManager::kNetwork}) << url;
        EXPECT_EQ(readFile(dir.path() + "qor.db"), "current database") << url;
    }
}

// The unpacked database must have the digest the version check announced; upper-case digits
// name the same digest.
TEST_F(DownloadJobTest, DatabaseUnlikeTheAnnouncedDigestIsRefused) {
    server.serveBody("/qor.zip", package({{"notes.txt", "new notes"}, {"qor.db", "some other database"}}));
    struct Case {
        std::string digest;
        bool accepted;
    } cases[] = {{md5Of("the announced database"), false}, {"", true}};
    std::string upper = md5Of("some other database");
    for (char& c : upper) c = char(toupper(c));
    // The refused digest goes first, then the right one in upper case, then an empty one, with
    // which any database is accepted.
    for (const Case& c : {cases[0], Case{upper, true}, cases[1]}) {
        // Both files are put back for each case, because an accepted package replaces them.
        writeFile(dir.path() + "qor.db", "current database");
        writeFile(dir.path() + "notes.txt", "old notes");
        Recorder r;
        AssetsManager job(server.url("/qor.zip").c_str(), c.digest.c_str(), (dir.path() + "qor.zip").c_str());
        job.setDelegate(&r);
        job.start();
        pump(job, r);
        EXPECT_EQ(r.successes, c.accepted ? 1 : 0) << c.digest;
        EXPECT_EQ(readFile(dir.path() + "qor.db"), c.accepted ? "some other database" : "current database");
        // notes.txt precedes the database in the package. It still has its old text after a
        // refusal, so files move into place only once the digest has been compared.
        EXPECT_EQ(readFile(dir.path() + "notes.txt"), c.accepted ? "new notes" : "old notes");
        if (!c.accepted) {
            EXPECT_EQ(r.errors, std::vector<int>{AssetsManager::kUncompress});
        }
        EXPECT_FALSE(std::filesystem::exists(dir.path() + ".qor.zip.unpack")) << "the side folder is gone";
    }
}

// A later entry that fails its CRC leaves every earlier one out of place too.
TEST_F(DownloadJobTest, EntryFailingItsCrcLeavesEveryFileAsItWas) {
    std::string zip = package({{"maps/", ""}, {"maps/a.txt", "new map"}, {"qor.db", "new database bytes"}});
    // The entry is stored uncompressed, so its text can be found in the zip. Offset 4 is the d of
    // "database", and flipping 0x20 makes it D while the recorded CRC stays the same.
    zip[zip.find("new database bytes") + 4] ^= 0x20;
    server.serveBody("/qor.zip", zip);
    std::filesystem::create_directories(dir.path() + "maps");
    writeFile(dir.path() + "maps/a.txt", "old map");
    writeFile(dir.path() + "qor.db", "old database");
    AssetsManager job(server.url("/qor.zip").c_str(), "", (dir.path() + "qor.zip").c_str());
    job.setDelegate(&rec);
    job.start();
    pump(job, rec);
    EXPECT_EQ(rec.errors, std::vector<int>{AssetsManager::kUncompress});
    EXPECT_EQ(readFile(dir.path() + "maps/a.txt"), "old map");
    EXPECT_EQ(readFile(dir.path() + "qor.db"), "old database");
    EXPECT_FALSE(std::filesystem::exists(dir.path() + ".qor.zip.unpack"));
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) left.push_back(e.path().filename());
    std::sort(left.begin(), left.end());
    // The listing is sorted first because directory order is unspecified. made.zip comes from
    // package(), and qor.zip is the downloaded package, which stays after a failed unpacking
    // though a successful one removes it.
    EXPECT_EQ(left, (std::vector<std::string>{"made.zip", "maps", "qor.db", "qor.zip"}));
}

TEST_F(DownloadJobTest, FailedTransferKeepsTheOldFile) {
    server.serveBody("/cut.png", std::string(100000, 'n'), LocalHttpServer::Body::CutShort);
    // Three ways to fail: a body that ends early, an error status and a port where nobody listens.
    // The old image must survive all of them, so the target may not be touched until a transfer is
    // complete.
    const std::string urls[] = {server.url("/cut.png"), server.url("/status/404"),
                                "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/x"};
    const std::string target = dir.path() + "notice.png";
    for (const std::string& url : urls) {
        writeFile(target, "old image");
        Recorder r;
        AssetsManager job(url.c_str(), "", target.c_str());
        job.setConnectTimeout(5);
        job.setDelegate(&r);
        job.start();
        pump(job, r);
        EXPECT_EQ(r.errors, std::vector<int>{AssetsManager::kNetwork}) << url;
        EXPECT_EQ(r.successes, 0) << url;
        EXPECT_EQ(readFile(target), "old image") << url;
        EXPECT_EQ(readFile(target + ".part"), "<missing>") << url;
    }
}

TEST_F(DownloadJobTest, ImageWithoutLengthIsFetchedWithoutProgress) {
    server.serveBody("/a.png", "image bytes", LocalHttpServer::Body::NoLength);
    server.serveBody("/b.png", "second image");
    AssetsManager job(server.url("/a.png").c_str(), "", (dir.path() + "a.png").c_str());
    job.setDelegate(&rec);
    job.start();
    pump(job, rec);
    EXPECT_EQ(rec.successes, 1);
    // A percentage needs a total, and without an announced length there is none, so success
    // arrives with no progress call before it.
    EXPECT_TRUE(rec.percents.empty());
    EXPECT_EQ(readFile(dir.path() + "a.png"), "image bytes");

    // The same job fetches the next image.
    Recorder next;
    job.setDelegate(&next);
    // Address and target are changed between two runs, once pump() has seen the job stop, and the
    // next start() uses them.
    job.setPackageUrl(server.url("/b.png").c_str());
    job.setTargetPath((dir.path() + "b.png").c_str());
    job.start();
    pump(job, next);
    EXPECT_EQ(next.successes, 1);
    EXPECT_EQ(readFile(dir.path() + "b.png"), "second image");
}

TEST_F(DownloadJobTest, SetupFailuresAreErrors) {
    {
        // The job does not create missing folders for its target and reports that it could not
        // create the file.
        AssetsManager job(server.url("/x.png").c_str(), "", (dir.path() + "no/such/dir/x.png").c_str());
        job.setDelegate(&rec);
        job.start();
        pump(job, rec);
        EXPECT_EQ(rec.errors, std::vector<int>{AssetsManager::kCreateFile});
    }
    // No transfer handle is a failure, not "nothing to download".
    Recorder r;
    NoHandleJob job(server.url("/x.zip").c_str(), "", (dir.path() + "qor.zip").c_str());
    job.setDelegate(&r);
    job.start();
    pump(job, r);
    // A check result of false would read as "already current" and make the recorder done without
    // an error, so no check result may be reported here.
    EXPECT_TRUE(r.checks.empty());
    EXPECT_EQ(r.errors, std::vector<int>{AssetsManager::kNetwork});
}
