/*
 * Turns game calls into tracking records and passes them to mServiceManager, through one
 * process-wide manager that the free functions at the end create on demand. Each record is built
 * from mInfo, which Start, NewPlayer and Login fill in, so the player's id has to be set before
 * counters that should carry it. A background thread adds a heartbeat at a fixed period while the
 * client is started and a player is known. mMutex guards the state this thread shares with the
 * callers.
 */
#include "VXDTEventsManager.h"

#include <chrono>
#include <iostream>

namespace {
std::mutex gManagerMutex;
VXDTEventsManager* gManager = nullptr;
}  // namespace

VXDTEventsManager::VXDTEventsManager() = default;

VXDTEventsManager::~VXDTEventsManager() {
    {
        // Set under the mutex so the heartbeat cannot miss the wake between testing mEnding and
        // going to sleep. The join must finish before the members are destroyed, as the thread
        // uses mInfo and mServiceManager.
        std::lock_guard<std::mutex> lock(mMutex);
        mEnding = true;
    }
    mWake.notify_all();
    if (mHeartbeat.joinable()) mHeartbeat.join();
}

void VXDTEventsManager::Start(const std::string& appid, const std::string& publisherid,
                              const std::string& channelid, const std::string& platform, int test,
                              int region) {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mInfo.appid = appid;
        mInfo.version = "1.31";
        mInfo.publisherid = publisherid;
        mInfo.channelid = channelid;
        mInfo.platform = platform;
    }
    mServiceManager.Start(test, region);
    std::lock_guard<std::mutex> lock(mMutex);
    mStarted = true;
    // A second Start updates the info but keeps the running thread, so heartbeats are not doubled.
    if (!mHeartbeat.joinable()) mHeartbeat = std::thread([this] { Heartbeat(); });
}

void VXDTEventsManager::Heartbeat() {
    std::unique_lock<std::mutex> lock(mMutex);
    while (!mEnding) {
        // Read anew each round, so a changed period applies from the next wait. The wait releases
        // mMutex while it sleeps.
        auto period = std::chrono::milliseconds(VXDTSettings::GetHeartbeatMs());
        if (mWake.wait_for(lock, period, [this] { return mEnding; })) break;
        // paused (disconnected) or without a player: the beat is skipped, not kept. The beat is
        // handed over under the lock, so none slips in after a pause has returned.
        if (!mStarted || mInfo.userid.empty()) continue;
        mServiceManager.AddEvent(new VXDTEventContents(mInfo, "heartbeat", {}));
    }
}

// Works on a copy of mInfo, so mMutex is free again before the record is built and handed over.
// mStarted is not checked here: unlike heartbeats, counters still reach AddEvent during a pause.
void VXDTEventsManager::Queue(const std::string& counter,
                              const std::map<std::string, std::string>& metadata) {
    VXDTInfo info = GetInfo();
    mServiceManager.AddEvent(new VXDTEventContents(info, counter, metadata));
}

void VXDTEventsManager::Activate(const std::string& udid) {
    Queue("activate", {{"udid", udid}});
}

void VXDTEventsManager::NewPlayer(const std::string& playerId) {
    {
        // The id is stored first so that both records below carry it; the extra heartbeat spares
        // waiting a whole period for the first one.
        std::lock_guard<std::mutex> lock(mMutex);
        mInfo.userid = playerId;
    }
    Queue("newplayer", {{"nickname", playerId}});
    SendCounter("heartbeat", {});
}

void VXDTEventsManager::Session() {
    Queue("session", {});
}

void VXDTEventsManager::Login(const std::string& userid) {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mInfo.userid = userid;
    }
    SendCounter("heartbeat", {});
}

void VXDTEventsManager::SendCounter(const std::string& counter,
                                    const std::map<std::string, std::string>& metadata) {
    if (counter.empty()) {
        std::cout << "SendCounter: counter ID cannot be empty" << std::endl;
        return;
    }
    Queue(counter, metadata);
}

int VXDTEventsManager::Disconnect() {
    {
        // Cleared before the sender disconnects, so the heartbeat thread stops adding records
        // first; Reconnect goes the other way round.
        std::lock_guard<std::mutex> lock(mMutex);
        mStarted = false;
    }
    mServiceManager.Disconnect();
    return 0;
}

int VXDTEventsManager::Reconnect() {
    mServiceManager.Reconnect();
    std::lock_guard<std::mutex> lock(mMutex);
    mStarted = true;
    return 1;
}

VXDTInfo VXDTEventsManager::GetInfo() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mInfo;
}

bool VXDTEventsManager::IsStarted() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mStarted;
}

VXDTEventsManager* VXDTGetEventsManager() {
    std::lock_guard<std::mutex> lock(gManagerMutex);
    if (!gManager) gManager = new VXDTEventsManager();
    return gManager;
}

void VXDTPurgeEventsManager() {
    VXDTEventsManager* doomed;
    {
        // Only the pointer is detached under the lock. The destructor joins a thread, and other
        // callers should not wait on gManagerMutex for that.
        std::lock_guard<std::mutex> lock(gManagerMutex);
        doomed = gManager;
        gManager = nullptr;
    }
    delete doomed;
}

void VXDTStart(const std::string& appid, const std::string& publisherid, const std::string& channelid,
               const std::string& folder, int type, int test, int region) {
    VXDTSetFolder(folder);
    static const char* const platforms[] = {"0", "1", "2", "3"};
    // Types 1 to 3 map to their own digit and others to "0": 2 gives "2", 7 gives "0".
    std::string platform = platforms[type >= 1 && type <= 3 ? type : 0];
    VXDTGetEventsManager()->Start(appid, publisherid, channelid, platform, test, region);
}

void VXDTActivate(const std::string& udid) {
    VXDTGetEventsManager()->Activate(udid);
}
void VXDTNewPlayer(const std::string& playerId) {
    VXDTGetEventsManager()->NewPlayer(playerId);
}
void VXDTSession() {
    VXDTGetEventsManager()->Session();
}
void VXDTLogin(const std::string& userid) {
    VXDTGetEventsManager()->Login(userid);
}
void VXDTSendCounter(const std::string& counter, const std::map<std::string, std::string>& metadata) {
    VXDTGetEventsManager()->SendCounter(counter, metadata);
}
int VXDTDisconnect() {
    return VXDTGetEventsManager()->Disconnect();
}
int VXDTReconnect() {
    return VXDTGetEventsManager()->Reconnect();
}
