/*
 * Holds every setting as text in a sorted map that is filled from the property list when the
 * instance is built. Typed getters look the text up through find and parse it, falling back to the
 * caller's default when the key is missing. Typed setters format their value and pass it to set,
 * the one place that marks the store dirty. flush turns the map back into a dictionary and writes
 * it to the path chosen at construction, and the destructor does the same for unsaved changes.
 */
#include "support/CCUserDefault.h"

#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"
#include "support/CCFileUtils.h"

NS_CC_BEGIN

namespace {
CCUserDefault* s_sharedUserDefault = nullptr;
std::string s_fileName = "UserDefault.xml";

// %g drops trailing zeros, so 0.5 is stored as "0.5", while the float 0.1 at 9 digits becomes
// "0.100000001". Sign, digits, point and exponent fit well inside the buffer at the 9 and 17
// digits used here.
std::string numberText(double v, int digits) {
    char buf[64];
    snprintf(buf, sizeof buf, "%.*g", digits, v);
    return buf;
}
}  // namespace

CCUserDefault* CCUserDefault::sharedUserDefault() {
    if (!s_sharedUserDefault) s_sharedUserDefault = new CCUserDefault();
    return s_sharedUserDefault;
}

// Deleting runs the destructor and so the last flush. The pointer is cleared afterwards, so the
// next sharedUserDefault() reads the file again, under whatever name is set by then.
void CCUserDefault::purgeSharedUserDefault() {
    delete s_sharedUserDefault;
    s_sharedUserDefault = nullptr;
}

void CCUserDefault::setFileName(const std::string& name) {
    s_fileName = name.empty() ? "UserDefault.xml" : name;
}
const std::string& CCUserDefault::getFileName() {
    return s_fileName;
}

// Built from the current file name, so after setFileName it can differ from the m_path of an
// instance that is already alive.
std::string CCUserDefault::getXMLFilePath() {
    return CCFileUtils::sharedFileUtils()->getWritablePath() + s_fileName;
}

bool CCUserDefault::isXMLFileExist() {
    return CCFileUtils::sharedFileUtils()->isFileExist(getXMLFilePath());
}

CCUserDefault::CCUserDefault() : m_path(getXMLFilePath()) {
    load();
}

CCUserDefault::~CCUserDefault() {
    if (m_dirty) flush();
}

void CCUserDefault::load() {
    CCFileUtils* fu = CCFileUtils::sharedFileUtils();
    // A temporary file left by an interrupted flush is not the store: the old file still is.
    // Each flush writes its own (PATH.tmp.PID.N, CCFileUtils::writeFileAtomically); those of a
    // process that has ended are leftovers, a live one's may be a flush on its way.
    std::string leftover = m_path + ".tmp";
    if (fu->isFileExist(leftover)) fu->removeFile(leftover);
    // With an error code passed in, a directory that cannot be opened gives an empty range instead
    // of an exception.
    std::error_code ignored;
    const std::filesystem::path store(m_path);
    const std::string prefix = store.filename().string() + ".tmp.";
    for (const auto& entry : std::filesystem::directory_iterator(store.parent_path(), ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // strtol stops at the next dot, so "UserDefault.xml.tmp.1234.7" gives 1234. A name without
        // a number gives 0, which the pid > 0 test rejects; kill would take 0 or a negative value
        // as a process group.
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        // Signal 0 delivers nothing and only tests whether the process exists. Only ESRCH proves
        // it is gone; a refusal for lack of permission means it is alive, so its file stays.
        if (pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH) std::filesystem::remove(entry.path(), ignored);
    }
    if (!fu->isFileExist(m_path)) return;

    std::string data;
    CCDictionary* dict = nullptr;
    if (fu->getFileString(m_path, data)) dict = fu->createCCDictionaryWithData(data.data(), data.size());
    if (!dict) {
        // Kept aside rather than overwritten by the next flush, so nothing is destroyed.
        std::string aside = m_path + ".corrupt";
        std::rename(m_path.c_str(), aside.c_str());
        CCLog("CCUserDefault: %s is unreadable, starting empty (kept as %s)", m_path.c_str(), aside.c_str());
        return;
    }
    // Values go straight into the map rather than through set, so loading does not make the store
    // dirty. Objects that are not strings are passed over.
    CCDICT_FOREACH(dict, el) {
        if (auto* s = dynamic_cast<CCString*>(el->getObject())) m_values[el->getStrKey()] = s->m_sString;
    }
}

// The pointer leads into the map's own string, which a later set of the same key overwrites in
// place. Getters therefore parse or copy it at once.
const std::string* CCUserDefault::find(const char* pKey) const {
    if (!pKey) return nullptr;
    auto it = m_values.find(pKey);
    return it == m_values.end() ? nullptr : &it->second;
}

void CCUserDefault::set(const char* pKey, std::string value) {
    if (!pKey || !*pKey) return;
    auto it = m_values.find(pKey);
    // Storing the value already held leaves the store clean, so the next flush has nothing to
    // write for it.
    if (it != m_values.end() && it->second == value) return;
    m_values[pKey] = std::move(value);
    m_dirty = true;
}

bool CCUserDefault::getBoolForKey(const char* pKey, bool defaultValue) {
    const std::string* v = find(pKey);
    // Only the exact text "true" counts: a stored "1" reads as false, not as the default.
    return v ? *v == "true" : defaultValue;
}

int CCUserDefault::getIntegerForKey(const char* pKey, int defaultValue) {
    const std::string* v = find(pKey);
    // The default covers a missing key only. Stored text that does not start with a number reads
    // as 0.
    return v ? atoi(v->c_str()) : defaultValue;
}

float CCUserDefault::getFloatForKey(const char* pKey, float defaultValue) {
    const std::string* v = find(pKey);
    return v ? float(atof(v->c_str())) : defaultValue;
}

double CCUserDefault::getDoubleForKey(const char* pKey, double defaultValue) {
    const std::string* v = find(pKey);
    return v ? atof(v->c_str()) : defaultValue;
}

std::string CCUserDefault::getStringForKey(const char* pKey, const std::string& defaultValue) {
    const std::string* v = find(pKey);
    return v ? *v : defaultValue;
}

void CCUserDefault::setBoolForKey(const char* pKey, bool value) {
    set(pKey, value ? "true" : "false");
}
void CCUserDefault::setIntegerForKey(const char* pKey, int value) {
    set(pKey, std::to_string(value));
}
// Enough digits that a value reads back exactly.
void CCUserDefault::setFloatForKey(const char* pKey, float value) {
    set(pKey, numberText(value, 9));
}
void CCUserDefault::setDoubleForKey(const char* pKey, double value) {
    set(pKey, numberText(value, 17));
}
void CCUserDefault::setStringForKey(const char* pKey, const std::string& value) {
    set(pKey, value);
}

bool CCUserDefault::flush() {
    if (!m_dirty) return true;
    auto* dict = new CCDictionary();
    for (const auto& [key, value] : m_values) {
        // The new string starts with one reference and the dictionary takes its own, so the
        // release leaves the dictionary as sole owner.
        auto* s = new CCString(value);
        dict->setObject(s, key);
        s->release();
    }
    bool ok = CCFileUtils::sharedFileUtils()->writeToFile(dict, m_path);
    dict->release();
    if (ok)
        m_dirty = false;
    else
        CCLog("CCUserDefault: cannot write %s", m_path.c_str());
    return ok;
}

NS_CC_END
