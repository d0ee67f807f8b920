/*
 * Keeps armature, animation and texture data under their ids and remembers which export file
 * brought what, so that it can be removed together. loadConfig reads a file and registers its
 * parts through the add methods, which fill a dictionary and the file's entry in m_relativeDatas.
 * m_listedSheets holds the sheets a file lists and, by having an entry, marks it as loaded. Sprite
 * frames themselves go to the shared frame cache.
 */
#include "CocoStudio/Armature/utils/CCArmatureDataManager.h"

#include <algorithm>

#include "CocoStudio/Armature/utils/CCDataReaderHelper.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

NS_CC_EXT_BEGIN

namespace {
CCArmatureDataManager* s_sharedManager = nullptr;

// A std::string must not be built from null; a null path or id becomes the empty key.
std::string str(const char* s) {
    return s ? s : "";
}

void forget(std::vector<std::string>& names, const std::string& name) {
    names.erase(std::remove(names.begin(), names.end(), name), names.end());
}
}  // namespace

CCArmatureDataManager* CCArmatureDataManager::sharedArmatureDataManager() {
    if (!s_sharedManager) s_sharedManager = new CCArmatureDataManager();
    return s_sharedManager;
}

// The next sharedArmatureDataManager call makes an empty manager, so files have to be loaded
// again.
void CCArmatureDataManager::purge() {
    CC_SAFE_RELEASE_NULL(s_sharedManager);
}

CCArmatureDataManager::CCArmatureDataManager()
    : m_pArmatureDatas(new CCDictionary()),
      m_pAnimationDatas(new CCDictionary()),
      m_pTextureDatas(new CCDictionary()) {}

CCArmatureDataManager::~CCArmatureDataManager() {
    m_pArmatureDatas->release();
    m_pAnimationDatas->release();
    m_pTextureDatas->release();
}

// Makes an empty entry for a path not seen before, so it suits adding and not asking.
CCArmatureDataManager::RelativeData& CCArmatureDataManager::relativeData(const char* configFilePath) {
    return m_relativeDatas[str(configFilePath)];
}

bool CCArmatureDataManager::isLoaded(const char* configFilePath) const {
    return m_listedSheets.count(str(configFilePath)) != 0;
}

// A file that fails to read gets no m_listedSheets entry, so a later call tries it again.
bool CCArmatureDataManager::loadConfig(const std::string& path) {
    if (m_listedSheets.count(path)) return true;
    CCArmatureFileData file;
    if (!CCDataReaderHelper::loadExportJson(path, file)) return false;
    for (unsigned i = 0; i < file.armatures->count(); ++i) {
        auto* d = static_cast<CCArmatureData*>(file.armatures->objectAtIndex(i));
        addArmatureData(d->name.c_str(), d, path.c_str());
    }
    for (unsigned i = 0; i < file.animations->count(); ++i) {
        auto* d = static_cast<CCAnimationData*>(file.animations->objectAtIndex(i));
        addAnimationData(d->name.c_str(), d, path.c_str());
    }
    for (unsigned i = 0; i < file.textures->count(); ++i) {
        auto* d = static_cast<CCTextureData*>(file.textures->objectAtIndex(i));
        addTextureData(d->name.c_str(), d, path.c_str());
    }
    // Listed sheets sit beside the export file.
    std::string dir = path.substr(0, path.rfind('/') + 1);
    // The entry is made even when no sheets are listed, as it marks the file as loaded. Pairs are
    // stored plist first, with an empty image where pngFiles is shorter. For a/hero.json dir is
    // a/; without a slash, npos + 1 is 0 and dir is empty.
    std::vector<std::string>& sheets = m_listedSheets[path];
    for (size_t i = 0; i < file.plistFiles.size(); ++i) {
        sheets.push_back(dir + file.plistFiles[i]);
        sheets.push_back(i < file.pngFiles.size() ? dir + file.pngFiles[i] : std::string());
    }
    return true;
}

bool CCArmatureDataManager::addArmatureFileInfo(const char* configFilePath) {
    std::string path = str(configFilePath);
    if (!loadConfig(path)) return false;
    // The reference holds through the loop because addSpriteFrameFromFile changes m_relativeDatas
    // and not m_listedSheets.
    const std::vector<std::string>& sheets = m_listedSheets[path];
    for (size_t i = 0; i + 1 < sheets.size(); i += 2)
        addSpriteFrameFromFile(sheets[i].c_str(), sheets[i + 1].c_str(), path.c_str());
    return true;
}

bool CCArmatureDataManager::addArmatureFileInfo(const char* imagePath, const char* plistPath,
                                                const char* configFilePath) {
    // Sheets listed in the file are recorded but not added to the cache here; the given one is
    // used instead.
    if (!loadConfig(str(configFilePath))) return false;
    addSpriteFrameFromFile(plistPath, imagePath, configFilePath);
    return true;
}

void CCArmatureDataManager::removeArmatureFileInfo(const char* configFilePath) {
    std::string path = str(configFilePath);
    auto it = m_relativeDatas.find(path);
    if (it != m_relativeDatas.end()) {
        // Copied because the remove calls below take ids out of these same lists through forget,
        // which would upset the loops.
        RelativeData data = it->second;
        for (const std::string& n : data.armatures) removeArmatureData(n.c_str());
        for (const std::string& n : data.animations) removeAnimationData(n.c_str());
        for (const std::string& n : data.textures) removeTextureData(n.c_str());
        for (const std::string& plist : data.plistFiles) removeSpriteFramesOfSheet(plist);
        m_relativeDatas.erase(path);
    }
    // Done outside the test, since a file that registered nothing still has an entry here and
    // would otherwise not be read again.
    m_listedSheets.erase(path);
}

// A later object under the same id replaces the earlier one, even when it comes from another file.
void CCArmatureDataManager::addArmatureData(const char* id, CCArmatureData* data,
                                            const char* configFilePath) {
    if (!id || !data) return;
    relativeData(configFilePath).armatures.push_back(id);
    m_pArmatureDatas->setObject(data, id);
}

CCArmatureData* CCArmatureDataManager::getArmatureData(const char* id) {
    return static_cast<CCArmatureData*>(m_pArmatureDatas->objectForKey(str(id)));
}

// The id is dropped from each file's list too, so removing such a file later does not take away
// data added under that id by another file since.
void CCArmatureDataManager::removeArmatureData(const char* id) {
    m_pArmatureDatas->removeObjectForKey(str(id));
    for (auto& [file, data] : m_relativeDatas) forget(data.armatures, str(id));
}

void CCArmatureDataManager::addAnimationData(const char* id, CCAnimationData* data,
                                             const char* configFilePath) {
    if (!id || !data) return;
    relativeData(configFilePath).animations.push_back(id);
    m_pAnimationDatas->setObject(data, id);
}

CCAnimationData* CCArmatureDataManager::getAnimationData(const char* id) {
    return static_cast<CCAnimationData*>(m_pAnimationDatas->objectForKey(str(id)));
}

void CCArmatureDataManager::removeAnimationData(const char* id) {
    m_pAnimationDatas->removeObjectForKey(str(id));
    for (auto& [file, data] : m_relativeDatas) forget(data.animations, str(id));
}

void CCArmatureDataManager::addTextureData(const char* id, CCTextureData* data, const char* configFilePath) {
    if (!id || !data) return;
    relativeData(configFilePath).textures.push_back(id);
    m_pTextureDatas->setObject(data, id);
}

CCTextureData* CCArmatureDataManager::getTextureData(const char* id) {
    return static_cast<CCTextureData*>(m_pTextureDatas->objectForKey(str(id)));
}

void CCArmatureDataManager::removeTextureData(const char* id) {
    m_pTextureDatas->removeObjectForKey(str(id));
    for (auto& [file, data] : m_relativeDatas) forget(data.textures, str(id));
}

void CCArmatureDataManager::addSpriteFrameFromFile(const char* plistPath, const char* imagePath,
                                                   const char* configFilePath) {
    std::string plist = str(plistPath);
    // Returns before relativeData, which would make an entry for the file.
    if (plist.empty()) return;
    std::vector<std::string>& sheets = relativeData(configFilePath).plistFiles;
    // The sheet is recorded once per file, though the cache is asked on each call.
    if (std::find(sheets.begin(), sheets.end(), plist) == sheets.end()) sheets.push_back(plist);
    addSpriteFramesOfSheet(plist, str(imagePath));
}

void CCArmatureDataManager::addSpriteFramesOfSheet(const std::string& plist, const std::string& image) {
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    // Without an image path the cache finds the texture from the plist itself.
    if (image.empty())
        cache->addSpriteFramesWithFile(plist.c_str());
    else
        cache->addSpriteFramesWithFile(plist.c_str(), image.c_str());
}

// The plist path alone finds the frames again, so the file's record needs no image path.
void CCArmatureDataManager::removeSpriteFramesOfSheet(const std::string& plist) {
    CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(plist.c_str());
}

NS_CC_EXT_END
