#pragma once
#include <map>
#include <string>
#include <vector>

#include "CocoStudio/Armature/datas/CCDatas.h"

NS_CC_EXT_BEGIN

// Every armature, animation and atlas image known to the game, by name, with the export file
// each came from, so a screen can unload what it loaded.
class CCArmatureDataManager : public CCObject {
public:
    static CCArmatureDataManager* sharedArmatureDataManager();
    static void purge();

    // Reads an export file once (later calls only add their sprite sheet) and registers what it
    // holds. The one-argument form loads the sheets the file lists, beside it. A file that cannot
    // be read or parsed registers nothing, logs why and answers false.
    bool addArmatureFileInfo(const char* configFilePath);
    bool addArmatureFileInfo(const char* imagePath, const char* plistPath, const char* configFilePath);
    // Forgets what the file registered, with its sprite sheets.
    void removeArmatureFileInfo(const char* configFilePath);

    void addArmatureData(const char* id, CCArmatureData* data, const char* configFilePath = "");
    CCArmatureData* getArmatureData(const char* id);
    void removeArmatureData(const char* id);
    void addAnimationData(const char* id, CCAnimationData* data, const char* configFilePath = "");
    CCAnimationData* getAnimationData(const char* id);
    void removeAnimationData(const char* id);
    void addTextureData(const char* id, CCTextureData* data, const char* configFilePath = "");
    CCTextureData* getTextureData(const char* id);
    void removeTextureData(const char* id);

    void addSpriteFrameFromFile(const char* plistPath, const char* imagePath,
                                const char* configFilePath = "");

    CCDictionary* getArmatureDatas() const { return m_pArmatureDatas; }
    CCDictionary* getAnimationDatas() const { return m_pAnimationDatas; }
    CCDictionary* getTextureDatas() const { return m_pTextureDatas; }
    bool isLoaded(const char* configFilePath) const;

private:
    CCArmatureDataManager();
    ~CCArmatureDataManager() override;
    bool loadConfig(const std::string& configFilePath);
    // The sprite-frame cache's side of a sheet.
    void addSpriteFramesOfSheet(const std::string& plist, const std::string& image);
    void removeSpriteFramesOfSheet(const std::string& plist);

    // What one export file brought, to undo it.
    struct RelativeData {
        std::vector<std::string> armatures, animations, textures, plistFiles;
    };
    RelativeData& relativeData(const char* configFilePath);

    CCDictionary* m_pArmatureDatas;
    CCDictionary* m_pAnimationDatas;
    CCDictionary* m_pTextureDatas;
    std::map<std::string, RelativeData> m_relativeDatas;
    std::map<std::string, std::vector<std::string>> m_listedSheets;  // sheets an export file names
};

NS_CC_EXT_END
