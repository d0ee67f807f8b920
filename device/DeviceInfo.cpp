/*
 * Supplies the installation's identifier, the hardware and system names, the app version and a
 * layout scale. setup fetches the identifier from its file, or makes and writes a new one, and
 * setDeviceId then keeps it twice: as a CCString for normal callers and in a static buffer for the
 * crash path. The hardware and system strings come from a single uname call whose result is
 * cached. Network status is only stored here and announced to observers; the caller determines it.
 */
#include "DeviceInfo.h"

#include <sys/random.h>
#include <sys/utsname.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "gamedata/MessageObj.h"

USING_NS_CC;

namespace qor {
const char* appVersion();
}

namespace {

const char* const kDeviceIdFile = "DeviceIdentifier";

// Static storage needs no allocation or object access to read. The 64 bytes hold a 36-character
// identifier and its terminator; anything longer is cut by snprintf.
char s_crashSafeId[64];

struct ModelName {
    const char* machine;
    const char* name;
};

const ModelName kModelNames[] = {
    {"iPhone1,1", "iPhone 2G"},
    {"iPhone1,2", "iPhone 3G"},
    {"iPhone2,1", "iPhone 3GS"},
    {"iPhone3,1", "iPhone 4"},
    {"iPhone3,2", "iPhone 4"},
    {"iPhone3,3", "iPhone 4 (CDMA)"},
    {"iPhone4,1", "iPhone 4S"},
    {"iPhone5,1", "iPhone 5"},
    {"iPhone5,2", "iPhone 5 (GSM+CDMA)"},
    {"iPod1,1", "iPod Touch (1 Gen)"},
    {"iPod2,1", "iPod Touch (2 Gen)"},
    {"iPod3,1", "iPod Touch (3 Gen)"},
    {"iPod4,1", "iPod Touch (4 Gen)"},
    {"iPod5,1", "iPod Touch (5 Gen)"},
    {"iPad1,1", "iPad"},
    {"iPad1,2", "iPad 3G"},
    {"iPad2,1", "iPad 2 (WiFi)"},
    {"iPad2,2", "iPad 2"},
    {"iPad2,3", "iPad 2 (CDMA)"},
    {"iPad2,4", "iPad 2"},
    {"iPad2,5", "iPad Mini (WiFi)"},
    {"iPad2,6", "iPad Mini"},
    {"iPad2,7", "iPad Mini (GSM+CDMA)"},
    {"iPad3,1", "iPad 3 (WiFi)"},
    {"iPad3,2", "iPad 3 (GSM+CDMA)"},
    {"iPad3,3", "iPad 3"},
    {"iPad3,4", "iPad 4 (WiFi)"},
    {"iPad3,5", "iPad 4"},
    {"iPad3,6", "iPad 4 (GSM+CDMA)"},
    {"i386", "Simulator"},
    {"x86_64", "Simulator"},
};

// Kernel facts, read once; afterwards plain reads, safe from a signal handler.
struct MachineFacts {
    char machine[sizeof(utsname::machine)] = "";
    char systemVersion[sizeof(utsname::sysname) + sizeof(utsname::release) + 2] = "";
};

// If uname fails, both strings stay empty, and call_once does not try again.
const MachineFacts& machineFacts() {
    static MachineFacts facts;
    static std::once_flag once;
    std::call_once(once, [] {
        utsname u;
        if (uname(&u) != 0) return;
        std::snprintf(facts.machine, sizeof facts.machine, "%s", u.machine);
        std::snprintf(facts.systemVersion, sizeof facts.systemVersion, "%s %s", u.sysname, u.release);
    });
    return facts;
}

// Accepts 8-4-4-4-12 hexadecimal digits with dashes at indexes 8, 13, 18 and 23. Either letter
// case and any UUID version pass.
bool isIdentifier(const std::string& s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

// A random (version 4) UUID in upper case, the form of a vendor identifier.
std::string newIdentifier() {
    unsigned char b[16] = {};
    // A failed or short read falls back to the random device file.
    if (getrandom(b, sizeof b, 0) != ssize_t(sizeof b)) {
        FILE* f = std::fopen("/dev/urandom", "rb");
        if (f) {
            size_t got = std::fread(b, 1, sizeof b, f);
            (void)got;
            std::fclose(f);
        }
    }
    // The high four bits become the version, 4: 0xAB turns into 0x4B.
    b[6] = (b[6] & 0x0f) | 0x40;
    // The top two bits become binary 10, the UUID variant: 0xFF turns into 0xBF, so the fourth
    // group begins with 8, 9, A or B.
    b[8] = (b[8] & 0x3f) | 0x80;
    // 32 digits, 4 dashes and the terminator.
    char out[37];
    std::snprintf(out, sizeof out, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return out;
}

}  // namespace

DeviceInfo* DeviceInfo::getInstance() {
    static DeviceInfo* instance = new DeviceInfo();
    return instance;
}

DeviceInfo::~DeviceInfo() {
    CC_SAFE_RELEASE(m_deviceId);
}

// The object itself stays, and so does the identifier's file, so the next setup brings the same
// identifier back.
void DeviceInfo::purge() {
    DeviceInfo* d = getInstance();
    CC_SAFE_RELEASE_NULL(d->m_deviceId);
    s_crashSafeId[0] = '\0';
    d->m_networkStatus = 0;
}

void DeviceInfo::setup() {
    getInstance()->setDeviceId(getDeviceIdentifier());
    getCarrierName();
}

// Changes the string object and the crash buffer together; null clears both. The new CCString
// starts with one reference, which this object keeps and releases later.
void DeviceInfo::setDeviceId(const char* deviceId) {
    CC_SAFE_RELEASE_NULL(m_deviceId);
    if (!deviceId) {
        s_crashSafeId[0] = '\0';
        return;
    }
    m_deviceId = new CCString(deviceId);
    std::snprintf(s_crashSafeId, sizeof s_crashSafeId, "%s", deviceId);
}

// The pointer is good until the next setDeviceId or purge releases the string.
const char* DeviceInfo::getDeviceId() const {
    return m_deviceId ? m_deviceId->getCString() : nullptr;
}

const char* DeviceInfo::crashSafeDeviceId() {
    return s_crashSafeId;
}

const char* DeviceInfo::getTelecomOperator() {
    return getCarrierName();
}

const char* DeviceInfo::getAppVersion() {
    return getBundleShortVersion();
}

// The status is stored before posting, so an observer that calls getNetworkStatus sees the new
// value. An unchanged status is posted too.
void DeviceInfo::setNetworkStatus(int status) {
    m_networkStatus = status;
    CCNotificationCenter::sharedNotificationCenter()->postNotification(
        "MSG_NETWORK_CHANGED", PlayerInfoMsgObj::create("MSG_NETWORK_CHANGED", status));
}

// The static string keeps the returned pointer alive after the call; a further call reads the file
// again and assigns the string anew.
const char* getDeviceIdentifier() {
    static std::string id;
    CCFileUtils* fu = CCFileUtils::sharedFileUtils();
    std::string path = fu->getWritablePath() + kDeviceIdFile;
    std::string kept;
    // The check below demands exactly 36 characters, so a line break at the file's end would
    // otherwise make a good identifier fail.
    if (fu->getFileString(path, kept)) {
        while (!kept.empty() && std::isspace(static_cast<unsigned char>(kept.back()))) kept.pop_back();
    }
    if (isIdentifier(kept)) {
        id = kept;
    } else {
        // First run, or the kept file is unreadable: a new identifier from now on.
        id = newIdentifier();
        if (!fu->writeFileAtomically(path, id.data(), id.size()))
            CCLogLevel(LogLevel::Warning, "device identifier could not be kept in %s", path.c_str());
    }
    return id.c_str();
}

const char* getCarrierName() {
    CCLog("carrier:(null)");
    return "null";
}

const char* getBundleShortVersion() {
    static const std::string version = qor::appVersion();
    return version.c_str();
}

const char* getDeviceMachine() {
    return machineFacts().machine;
}

// Needs an exact match: "iPad2,5" gives "iPad Mini (WiFi)". For an unknown machine the result is
// the argument's own pointer and lives only as long as that. Null gives an empty string.
const char* deviceModelNameFor(const char* machine) {
    if (!machine) return "";
    for (const ModelName& m : kModelNames)
        if (std::strcmp(m.machine, machine) == 0) return m.name;
    return machine;
}

const char* getDeviceModelName() {
    return deviceModelNameFor(getDeviceMachine());
}

const char* getSystemVersionString() {
    return machineFacts().systemVersion;
}

float getScreenWidthScale() {
    cocos2d::CCSize s = cocos2d::CCDirector::sharedDirector()->getWinSize();
    if (s.height <= 0) return 1.0f;
    float r = s.width / s.height;
    return r < 1.5f ? r / 1.5f : 1.0f;
}
