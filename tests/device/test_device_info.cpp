/*
 * Checks what the device layer reports: the model name, the stored identifier, the version strings
 * and the network status. Each case gets a writable directory of its own, handed to the file
 * utilities after DeviceInfo is purged, so an identifier made in one case does not reach the next.
 * The identifier is followed from its file through setup into DeviceInfo, and a network change
 * from the setter through the notification centre to a Watcher.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/AppTestSupport.h"
#include "device/DeviceInfo.h"
#include "gamedata/MessageObj.h"

USING_NS_CC;

namespace {

// Counts notifications of one name and keeps the last object's value.
class Watcher : public CCObject {
public:
    void onNetwork(CCObject* o) {
        ++calls;
        // An object of another type still counts as a call but leaves last alone, so last stays -1
        // until a PlayerInfoMsgObj arrives.
        if (auto* p = dynamic_cast<PlayerInfoMsgObj*>(o)) last = p->getValue();
    }
    int calls = 0;
    int last = -1;
};

class DeviceInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screens' tests before may have left an identifier: each case starts without one.
        DeviceInfo::purge();
        CCFileUtils::sharedFileUtils()->setWritablePath(dir.path());
    }
    void TearDown() override {
        CCDirector::purgeSharedDirector();
        CCNotificationCenter::purgeNotificationCenter();
        CCPoolManager::sharedPoolManager()->pop();
        DeviceInfo::purge();
        CCFileUtils::purgeFileUtils();
    }
    // As a member it outlives TearDown, so the directory's path stays valid while the singletons
    // are purged.
    TempDir dir;
};

TEST_F(DeviceInfoTest, ModelNamesComeFromTheTableAndUnknownOnesComeBackUnchanged) {
    struct Case {
        const char* machine;
        const char* name;
    };
    for (const Case& c :
         {Case{"iPad2,4", "iPad 2"}, Case{"iPhone3,2", "iPhone 4"}, Case{"iPod5,1", "iPod Touch (5 Gen)"},
          Case{"x86_64", "Simulator"}, Case{"aarch64", "aarch64"}, Case{"iPhone9,9", "iPhone9,9"}})
        EXPECT_STREQ(deviceModelNameFor(c.machine), c.name) << c.machine;
    EXPECT_STREQ(getDeviceModelName(), deviceModelNameFor(getDeviceMachine()));
    EXPECT_STRNE(getDeviceMachine(), "");
    EXPECT_NE(std::string(getSystemVersionString()).find(' '), std::string::npos);
}

TEST_F(DeviceInfoTest, TheIdentifierIsMadeOnceAndKeptInTheWritableDirectory) {
    std::string first = getDeviceIdentifier();
    ASSERT_EQ(first.size(), 36u);
    // The text is 36 long, 32 digits and 4 hyphens; index 14 (8 + 1 + 4 + 1) opens the third
    // group, which holds the version.
    EXPECT_EQ(first[14], '4');  // a random UUID
    EXPECT_EQ(getDeviceIdentifier(), first);

    std::ifstream kept(dir.path() + "DeviceIdentifier");
    std::string onDisk;
    kept >> onDisk;
    EXPECT_EQ(onDisk, first);

    // A damaged file gives a new identifier, which is kept from then on.
    std::ofstream(dir.path() + "DeviceIdentifier") << "not an identifier";
    // The new value shows that the file is read again on each call, not just a copy in memory.
    std::string second = getDeviceIdentifier();
    EXPECT_EQ(second.size(), 36u);
    EXPECT_NE(second, first);
    EXPECT_EQ(getDeviceIdentifier(), second);
}

TEST_F(DeviceInfoTest, SetupStoresTheIdentifierAndALaterIdReplacesIt) {
    DeviceInfo* d = DeviceInfo::getInstance();
    // Before setup the two getters differ: one gives null, the crash-safe one an empty string.
    EXPECT_EQ(d->getDeviceId(), nullptr);
    EXPECT_STREQ(DeviceInfo::crashSafeDeviceId(), "");
    DeviceInfo::setup();
    ASSERT_NE(d->getDeviceId(), nullptr);
    EXPECT_STREQ(d->getDeviceId(), getDeviceIdentifier());

    d->setDeviceId("first");
    d->setDeviceId("second");
    EXPECT_STREQ(d->getDeviceId(), "second");
    EXPECT_STREQ(DeviceInfo::crashSafeDeviceId(), "second");
    EXPECT_STREQ(DeviceInfo::getTelecomOperator(), "null");
    EXPECT_STREQ(DeviceInfo::getAppVersion(), getBundleShortVersion());
}

TEST_F(DeviceInfoTest, ANetworkChangePostsTheStatusAndKeepsIt) {
    Watcher w;
    CCNotificationCenter::sharedNotificationCenter()->addObserver(&w, callfuncO_selector(Watcher::onNetwork),
                                                                  "MSG_NETWORK_CHANGED", nullptr);
    DeviceInfo* d = DeviceInfo::getInstance();
    EXPECT_EQ(d->getNetworkStatus(), 0);
    d->setNetworkStatus(1);
    EXPECT_EQ(w.calls, 1);
    EXPECT_EQ(w.last, 1);
    d->refreshNetworkStatus();
    EXPECT_EQ(d->getNetworkStatus(), 1);
    // The watcher lives on the stack, so it has to leave the centre before the test returns.
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(&w);
}

}  // namespace
