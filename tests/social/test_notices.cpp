// The notice pages and the letter reader: a picture on disk with its digest shown at once, a
// queued download not doubled, downloads shown only with the notice's digest; letters laid out
// once, paged in from the server, deleted, and the single letter without arrows.
#include <filesystem>
#include <fstream>

#include "SocialPeerFixture.h"
#include "gamedata/CGameJsonHelper.h"
#include "net/DownloadedImage.h"
#include "net/MD5.h"
#include "social/CGameNewNoticeLayer.h"
#include "social/CGameNoticeListLayer.h"
#include "social/CGameWebNoticeLayer.h"
#include "ui/CGameNormalButton.h"

// The picture tests replace the platform's download with a hook that records each request, then
// write the file themselves and tell the layer it has arrived. The letter tests talk to a local
// peer whose answers are scripted in advance, so they wait for a reply before checking the reader.
// A letter or picture request is thus followed from the call that starts it to what the page
// shows. The last test hands a plain object to the web notice in place of a platform view and
// follows its reference count.
USING_NS_CC;

namespace {

std::string md5Of(const std::string& bytes) {
    MD5 md5;
    md5.update(bytes.data(), unsigned(bytes.size()));
    return md5.hexdigest();
}

class NoticesTest : public socialtest::PeerTest {
protected:
    void SetUp() override {
        socialtest::PeerTest::SetUp();
        CCTextureCache::setPlaceholdersEnabled(true);
        // Nothing is fetched. The address goes into the same array that the queuedUrls hook
        // returns, so the layer finds its own earlier requests there, as it would with a real
        // queue.
        services.imageDownload = [this](CCString* url, const std::string& path, int page) {
            queuedUrls->addObject(CCString::create(url->m_sString));
            queuedPages.push_back(page);
            queuedPaths.push_back(path);
        };
        services.queuedUrls = [this] { return queuedUrls; };
        queuedUrls = CCArray::create();
        // create() returns an autoreleased array, which would be gone after the first frames
        // without this reference. The tear-down releases it.
        queuedUrls->retain();
        std::filesystem::create_directories(downloaded::imagesDirectory());
    }
    void TearDown() override {
        queuedUrls->release();
        // A path stored twice in one test is listed twice; removing a file that is already gone
        // just returns false.
        for (const std::string& path : written) std::filesystem::remove(path);
        socialtest::PeerTest::TearDown();
        CCTextureCache::setPlaceholdersEnabled(false);
    }
    // A picture file for an address; its digest.
    std::string store(const std::string& url, const std::string& bytes) {
        // The file is put where the layer looks for this address. Storing the same address again
        // overwrites it, and the temporary stream is closed by the end of its statement, so the
        // content is complete when the digest is returned.
        const std::string path = downloaded::imagePathForUrl(url);
        std::ofstream(path, std::ios::binary) << bytes;
        written.push_back(path);
        return md5Of(bytes);
    }
    // One entry per pair of address and digest, in tab order: the first pair is page 1.
    CCArray* news(std::vector<std::pair<std::string, std::string>> urlAndDigest) {
        CCArray* entries = CCArray::create();
        for (const auto& [url, digest] : urlAndDigest) {
            CCDictionary* entry = CCDictionary::create();
            entry->setObject(CCString::create("News"), "title");
            entry->setObject(CCString::create(url), "url");
            entry->setObject(CCString::create(digest), "fileMD5");
            entries->addObject(entry);
        }
        return entries;
    }
    CGameNoticeListLayer* letters(const std::string& json) {
        CGameNoticeListLayer* reader =
            CGameNoticeListLayer::create(CGameJsonHelper::parseDictionary(json), -600100, nullptr, nullptr);
        root->addChild(reader);
        return reader;
    }
    // The newest request the peer has received, or a null value if there was none.
    Json::Value last() {
        Json::Value all = peer.requests();
        return all.empty() ? Json::Value() : all[all.size() - 1];
    }
    CCArray* queuedUrls = nullptr;
    // Filled together with queuedPaths, so the same index in both belongs to one request.
    std::vector<int> queuedPages;
    std::vector<std::string> queuedPaths, written;
};

TEST_F(NoticesTest, APictureOnDiskWithItsDigestShowsAtOnceAndAMissingOneIsFetchedOnce) {
    const std::string digest = store("http://cdn/notice/one.png", "picture one");
    CGameNewNoticeLayer* layer =
        CGameNewNoticeLayer::create(news({{"http://cdn/notice/one.png", digest}, {"http://cdn/two.png", md5Of("2")}}), -118);
    root->addChild(layer);
    frames(10);
    CCNode* first = layer->getPageImage(1);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(0u, first->numberOfRunningActions()) << "the picture, not the loading circle";
    // The first picture needed no download, and the second page's isn't asked for until its tab is
    // selected.
    EXPECT_TRUE(queuedPages.empty());

    // The first call queues the address; the second finds it in the queue and adds nothing, which
    // leaves a single entry for page 2.
    layer->onTabSelected(2);
    layer->onTabSelected(2);
    EXPECT_EQ(std::vector<int>{2}, queuedPages) << "an address already queued is not queued again";
    EXPECT_EQ(downloaded::imagesDirectory() + "two.png", queuedPaths[0]);
    ASSERT_NE(nullptr, layer->getPageImage(2));
    EXPECT_EQ(1u, layer->getPageImage(2)->numberOfRunningActions()) << "the loading circle turns";
}

TEST_F(NoticesTest, ADownloadIsShownOnlyWhenItMatchesTheNoticesDigest) {
    // The ".." in the address checks that the local name is still one the layer can store and find
    // the picture under.
    const std::string url = "http://cdn/../three.png";
    CGameNewNoticeLayer* layer = CGameNewNoticeLayer::create(news({{url, md5Of("good")}}), -118);
    root->addChild(layer);
    frames(10);
    // Must hold before going on, because the path recorded here is used below.
    ASSERT_EQ(1u, queuedPaths.size());
    // The bytes on disk don't give the digest of "good", so the page gets the error placeholder,
    // told apart from a picture by its one child.
    store(url, "tampered");
    layer->showNoticeImage(1, queuedPaths[0].c_str());
    ASSERT_NE(nullptr, layer->getPageImage(1));
    EXPECT_EQ(1u, layer->getPageImage(1)->getChildrenCount()) << "the error placeholder with its text";
    // The same path with the right bytes: a failed check isn't remembered, and the next call reads
    // the file anew.
    store(url, "good");
    layer->showNoticeImage(1, queuedPaths[0].c_str());
    EXPECT_EQ(0u, layer->getPageImage(1)->getChildrenCount()) << "the picture itself";
}

TEST_F(NoticesTest, ALetterIsLaidOutOnceIntoParagraphs) {
    // Each # ends a paragraph. The first paragraph is followed by a blank line, and the later ones
    // are indented by four spaces with a line break after each.
    EXPECT_EQ("A\n\n    B\n    C\n", CGameNoticeListLayer::layOut("A#B#C"));
    CGameNoticeListLayer* reader = letters(
        R"({"noticeInfo":[{"type":"0","id":"3","name":"","title":"T","content":"A#B#C"}],"totalCount":"1"})");
    EXPECT_STREQ("A\n\n    B\n    C\n", reader->getTextLabel()->getString());
    // Without an arrow as sender the reader shows the first letter, here the same one a second
    // time.
    reader->showPage(nullptr);
    EXPECT_STREQ("A\n\n    B\n    C\n", reader->getTextLabel()->getString()) << "not laid out twice";
    // The tutorial's single letter: no page label, no arrows.
    EXPECT_FALSE(reader->getPageLabel()->isVisible());
    EXPECT_FALSE(reader->getArrow(CGameNoticeListLayer::kPrevious)->isVisible());
    EXPECT_FALSE(reader->getArrow(CGameNoticeListLayer::kNext)->isVisible());
    EXPECT_FALSE(reader->getDeleteButton()->isVisible());
}

TEST_F(NoticesTest, TheNextArrowPagesInMoreLettersAndDeletingShowsTheFollowingOne) {
    // The total says three letters but only two come along, so the third has to be fetched when
    // the reader gets there.
    CGameNoticeListLayer* reader =
        letters(R"({"noticeInfo":[{"type":"1","id":"11","name":"","title":"First","content":"one"},)"
                R"({"type":"1","id":"12","name":"x","title":"Second","content":"two#more"}],"totalCount":"3"})");
    EXPECT_STREQ("1/3", reader->getPageLabel()->getString());
    EXPECT_TRUE(reader->getDeleteButton()->isVisible());
    reader->showPage(reader->getArrow(CGameNoticeListLayer::kNext));
    EXPECT_STREQ("Second", reader->getTitleLabel()->getString());
    // Scripted before the arrow is pressed, since the request goes out during that call.
    answer("notice", "index", R"({"noticeInfo":[{"type":"0","id":"13","name":"","title":"Third","content":"three"}]})");
    reader->showPage(reader->getArrow(CGameNoticeListLayer::kNext));
    // The reply comes in a later frame; the title and the page label are right only once the
    // second page is counted as loaded.
    ASSERT_TRUE(waitUntil([&] { return reader->getPagesLoaded() == 2; }));
    EXPECT_EQ("2", peer.param(last(), "Page"));
    EXPECT_STREQ("Third", reader->getTitleLabel()->getString());
    EXPECT_STREQ("3/3", reader->getPageLabel()->getString());
    EXPECT_FALSE(reader->getDeleteButton()->isVisible()) << "type 0 cannot be deleted";

    // Back to the first and delete it: the second comes to position 0, laid out on its first showing.
    reader->showPage(nullptr);
    reader->onDelete(nullptr);
    ASSERT_TRUE(waitUntil([&] { return reader->getTotalCount() == 2; }));
    EXPECT_EQ("11", peer.param(last(), "Eid"));
    // Deleting keeps the position, so the letter that moved up is shown. It had been opened once
    // before by the arrow, and its text still has just one indent.
    EXPECT_EQ(0, reader->getPosition());
    EXPECT_STREQ("Second", reader->getTitleLabel()->getString());
    EXPECT_STREQ("two\n\n    more\n", reader->getTextLabel()->getString());
}

TEST_F(NoticesTest, DeletingTheOnlyLetterLeavesAnEmptyReaderAndAFailureChangesNothing) {
    CGameNoticeListLayer* reader =
        letters(R"({"noticeInfo":[{"type":"1","id":"21","name":"","title":"Only","content":"x"}],"totalCount":"1"})");
    // The last argument makes the peer answer that the delete failed.
    answer("notice", "delete", "{}", "false");
    reader->onDelete(nullptr);
    ASSERT_TRUE(waitUntil([&] { return !errors.empty(); }));
    EXPECT_EQ(1, reader->getTotalCount());
    // A second request would fail as well and add another error, so the count staying at 1 after
    // some frames shows that none was sent.
    reader->onDelete(nullptr);  // the failed delete forgot the id
    frames(5);
    EXPECT_EQ(1u, errors.size());
    // Clears the scripted failure. Showing the letter again gives the reader its id back, and the
    // next delete goes through.
    peer.reset();
    reader->showPage(nullptr);
    reader->onDelete(nullptr);
    ASSERT_TRUE(waitUntil([&] { return reader->getTotalCount() == 0; }));
    EXPECT_EQ(0u, reader->getNoticeInfo()->count());
    EXPECT_STREQ("0/0", reader->getPageLabel()->getString());
}

TEST_F(NoticesTest, AWebNoticeFramesItsPageAboveTheCloseBandAndFreesItOnClose) {
    CCRect asked;
    // Starts with a count of 1, the reference that the layer takes over and has to release.
    CCObject* view = new CCObject();  // the platform's view, one reference for the layer
    services.screenSize = [] { return CCSizeMake(2048, 1536); };
    services.webPage = [&](const char*, const CCRect& frame) {
        asked = frame;
        return view;
    };
    CGameWebNoticeLayer* notice = CGameWebNoticeLayer::create("http://127.0.0.1:1/notice", -121);
    ASSERT_NE(nullptr, notice);
    EXPECT_TRUE(CGameWebNoticeLayer::isShowing()) << "no second page opens";
    root->addChild(notice);
    // Twice the design size: margins 40 and 60 device points, 216 for the close button's band.
    EXPECT_TRUE(asked.equals(CCRectMake(40, 60, 2048 - 80, 1536 - 120 - 216)))
        << asked.origin.x << "," << asked.origin.y << " " << asked.size.width << "x" << asked.size.height;
    // A reference of the test's own, so the view outlives the close and its count can be read: 2
    // before, 1 after, and freed by the release at the end.
    view->retain();
    notice->onClose();
    EXPECT_EQ(1u, view->retainCount()) << "the layer let go of the page";
    EXPECT_FALSE(CGameWebNoticeLayer::isShowing()) << "the map may open a web page again";
    view->release();
}

}  // namespace
