#pragma once
// Facts about the device that the game reports to its servers and writes into crash reports,
// and the network status that screens watch through "MSG_NETWORK_CHANGED".
#include "cocos2d.h"

class DeviceInfo : public cocos2d::CCObject {
public:
    static DeviceInfo* getInstance();
    // Forgets the identifier and the network status (tests, teardown).
    static void purge();

    // Stores the device identifier, then reads the carrier once (which logs it).
    static void setup();
    void setDeviceId(const char* deviceId);
    // Null until setup.
    const char* getDeviceId() const;
    // The identifier as a fixed buffer, readable from a signal handler; empty until setup.
    static const char* crashSafeDeviceId();

    static const char* getTelecomOperator();
    static const char* getAppVersion();

    // 0 not reachable, 1 WiFi (any network that is not mobile), 2 mobile network.
    void setNetworkStatus(int status);
    void refreshNetworkStatus() {}
    int getNetworkStatus() const { return m_networkStatus; }

private:
    DeviceInfo() = default;
    ~DeviceInfo() override;

    cocos2d::CCString* m_deviceId = nullptr;
    int m_networkStatus = 0;
};

// The identifier of this installation: made once and kept in the writable directory.
// The scale of points laid out for a 3:2 screen on a narrower one (1 on a wider one).
float getScreenWidthScale();
const char* getDeviceIdentifier();
// No telephony on this platform: always "null".
const char* getCarrierName();
const char* getBundleShortVersion();
// The hardware identifier (the machine name the kernel reports).
const char* getDeviceMachine();
const char* getDeviceModelName();
// Model name for a hardware identifier; an unknown one comes back unchanged.
const char* deviceModelNameFor(const char* machine);
// The system's name and version separated by one blank.
const char* getSystemVersionString();
