// The tracking client: adds the common members to every counter, keeps a heartbeat, and
// hands each record to the sender.
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "VXDTEventContents.h"
#include "VXDTServiceManager.h"

class VXDTEventsManager {
public:
    VXDTEventsManager();
    ~VXDTEventsManager();  // ends the heartbeat thread

    void Start(const std::string& appid, const std::string& publisherid, const std::string& channelid,
               const std::string& platform, int test, int region);
    void Activate(const std::string& udid);
    void NewPlayer(const std::string& playerId);
    void Session();
    void Login(const std::string& userid);
    void SendCounter(const std::string& counter, const std::map<std::string, std::string>& metadata);
    int Disconnect();
    int Reconnect();

    VXDTServiceManager* GetServiceManager() { return &mServiceManager; }
    VXDTInfo GetInfo();
    bool IsStarted();

private:
    void Queue(const std::string& counter, const std::map<std::string, std::string>& metadata);
    void Heartbeat();

    // guards the info record and the flags, read by the heartbeat thread too
    std::mutex mMutex;
    std::condition_variable mWake;
    VXDTInfo mInfo;
    VXDTServiceManager mServiceManager;
    bool mStarted = false;
    bool mEnding = false;
    std::thread mHeartbeat;
};

void VXDTStart(const std::string& appid, const std::string& publisherid, const std::string& channelid,
               const std::string& folder, int type, int test, int region);
VXDTEventsManager* VXDTGetEventsManager();
// Ends the client, its heartbeat and its connection (the game keeps it for its life; tests do not).
void VXDTPurgeEventsManager();
void VXDTActivate(const std::string& udid);
void VXDTNewPlayer(const std::string& playerId);
void VXDTSession();
void VXDTLogin(const std::string& userid);
void VXDTSendCounter(const std::string& counter, const std::map<std::string, std::string>& metadata);
int VXDTDisconnect();
int VXDTReconnect();
