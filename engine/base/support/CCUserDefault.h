#pragma once
#include <map>
#include <string>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// The game's small key-value store, kept in a property list in the writable directory.
// The file is read at first use; setters change memory only and flush() writes the whole
// store atomically, so a crash keeps either the old or the new file. Purging flushes what is
// still unwritten.
class CCUserDefault {
public:
    static CCUserDefault* sharedUserDefault();
    static void purgeSharedUserDefault();

    bool getBoolForKey(const char* pKey) { return getBoolForKey(pKey, false); }
    bool getBoolForKey(const char* pKey, bool defaultValue);
    int getIntegerForKey(const char* pKey) { return getIntegerForKey(pKey, 0); }
    int getIntegerForKey(const char* pKey, int defaultValue);
    float getFloatForKey(const char* pKey) { return getFloatForKey(pKey, 0.f); }
    float getFloatForKey(const char* pKey, float defaultValue);
    double getDoubleForKey(const char* pKey) { return getDoubleForKey(pKey, 0.0); }
    double getDoubleForKey(const char* pKey, double defaultValue);
    std::string getStringForKey(const char* pKey) { return getStringForKey(pKey, ""); }
    std::string getStringForKey(const char* pKey, const std::string& defaultValue);

    void setBoolForKey(const char* pKey, bool value);
    void setIntegerForKey(const char* pKey, int value);
    void setFloatForKey(const char* pKey, float value);
    void setDoubleForKey(const char* pKey, double value);
    void setStringForKey(const char* pKey, const std::string& value);

    // Writes the store if it changed since the last write; false when the write failed (the
    // store stays dirty, so the next flush tries again).
    bool flush();

    // The file name inside the writable directory ("UserDefault.xml" by default); takes effect
    // for the next shared instance.
    static void setFileName(const std::string& name);
    static const std::string& getFileName();
    static std::string getXMLFilePath();
    static bool isXMLFileExist();

private:
    CCUserDefault();
    ~CCUserDefault();
    void load();
    const std::string* find(const char* pKey) const;
    void set(const char* pKey, std::string value);

    std::string m_path;
    std::map<std::string, std::string> m_values;
    bool m_dirty = false;
};

NS_CC_END
