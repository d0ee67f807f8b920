#include "battle/headless/StaticDataFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "gamedata/CGameDatabaseWriter.h"
#include "gamedata/CGameSceneDataManager.h"

USING_NS_CC;

namespace {
const StaticDataFixture* g_open = nullptr;  // whose database the manager has open
}

StaticDataFixture::StaticDataFixture() : m_files(new CCDictionary()) {
    char dir[] = "/tmp/qor-static-XXXXXX";
    if (mkdtemp(dir)) m_dir = dir;
}

StaticDataFixture::~StaticDataFixture() {
    if (g_open == this) {
        CGameSceneDataManager::destroyInstance();
        g_open = nullptr;
    }
    if (!m_dir.empty()) {
        unlink((m_dir + "/qor.db").c_str());
        rmdir(m_dir.c_str());
    }
    m_files->release();
}

bool StaticDataFixture::execFile(const std::string& path, std::string* error) {
    return execFiles({path}, error);
}

bool StaticDataFixture::execFiles(const std::vector<std::string>& paths, std::string* error) {
    std::stringstream ss;
    for (const std::string& path : paths) {
        std::ifstream in(path);
        if (!in) {
            if (error) *error = "cannot read " + path;
            return false;
        }
        ss << in.rdbuf() << "\n";
    }
    if (m_dir.empty()) {
        if (error) *error = "no folder for the fixture database";
        return false;
    }
    m_built = CGameDatabaseWriter::writeFromSql(m_dir + "/qor.db", ss.str(), "", error);
    if (m_built && g_open == this) g_open = nullptr;  // built anew: open it again
    return m_built;
}

bool StaticDataFixture::open() {
    if (!m_built) return false;
    // Ours unless the manager has closed or opened a database since (another user of it, or a
    // manager deleted and made anew): the generation moves on with every such step.
    if (g_open == this && CGameSceneDataManager::dataGeneration() == m_generation) return true;
    // The manager opens the writable copy when there is one: point it at ours for the open.
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    std::string saved = files->getWritablePath();
    files->setWritablePath(m_dir + "/");
    // A manager made now opens ours as it starts; one that was there opens it again.
    bool ok;
    if (CGameSceneDataManager::hasInstance())
        ok = CGameSceneDataManager::getInstance()->openDatabase() == 0;
    else
        ok = CGameSceneDataManager::getInstance()->isOpen();
    files->setWritablePath(saved);
    g_open = ok ? this : nullptr;
    m_generation = CGameSceneDataManager::dataGeneration();
    return ok;
}

void StaticDataFixture::exec(const std::string& sql) {
    CCArray* rows = CCArray::create();
    if (!open()) return;
    CGameSceneDataManager::getInstance()->queryRows(sql.c_str(), rows);
    m_generation = CGameSceneDataManager::dataGeneration();  // our own change
}

void StaticDataFixture::queryRows(const char* sql, CCArray* out) {
    if (open()) CGameSceneDataManager::getInstance()->queryRows(sql, out);
}

void StaticDataFixture::queryTexts(const char* sql, std::span<const int> params, Rows& out, size_t maxRows) {
    out.clear();
    if (open()) CGameSceneDataManager::getInstance()->queryTexts(sql, params, out, maxRows);
}

CCString* StaticDataFixture::getStaticValue(const std::string& key) {
    if (!open()) return nullptr;
    if (m_valuesGeneration != CGameSceneDataManager::dataGeneration()) {
        m_values.clear();
        m_valuesGeneration = CGameSceneDataManager::dataGeneration();
    }
    auto [it, added] = m_values.try_emplace(key);
    if (added) {
        CCArray* rows = CCArray::create();
        CGameSceneDataManager::getInstance()->queryRows("select value from StaticData where key = ?1", rows,
                                                        {key});
        if (auto* value = rows->count() > 0 ? dynamic_cast<CCString*>(rows->objectAtIndex(0)) : nullptr)
            it->second = value->m_sString;
    }
    return it->second ? CCString::create(*it->second) : nullptr;
}

void StaticDataFixture::beginReading() {
    if (m_reading || !open()) return;
    CGameSceneDataManager::getInstance()->beginReading();
    m_reading = true;
}

void StaticDataFixture::endReading() {
    if (m_reading && CGameSceneDataManager::hasInstance()) CGameSceneDataManager::getInstance()->endReading();
    m_reading = false;
}

uint64_t StaticDataFixture::rowsGeneration() const {
    // Another fixture's database may be the open one: this one's rows are not kept then.
    return g_open == this ? CGameSceneDataManager::dataGeneration() : 0;
}

CCDictionary* StaticDataFixture::loadDictionaryFile(const char* path) {
    return path ? dynamic_cast<CCDictionary*>(m_files->objectForKey(path)) : nullptr;
}

void StaticDataFixture::setDictionaryFile(const std::string& path, CCDictionary* dict) {
    m_files->setObject(dict, path);
}
