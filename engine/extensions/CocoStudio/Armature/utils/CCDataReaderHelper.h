#pragma once
#include <string>
#include <vector>

#include "CocoStudio/Armature/datas/CCDatas.h"

NS_CC_EXT_BEGIN

// What one armature export file holds, parsed: armatures, animations and images by name, and
// the sprite sheets the file itself lists (relative to its folder).
class CCArmatureFileData {
public:
    CCArmatureFileData();
    ~CCArmatureFileData();
    CCArmatureFileData(const CCArmatureFileData&) = delete;
    CCArmatureFileData& operator=(const CCArmatureFileData&) = delete;

    CCArray* armatures;   // CCArmatureData
    CCArray* animations;  // CCAnimationData
    CCArray* textures;    // CCTextureData
    std::vector<std::string> plistFiles;
    std::vector<std::string> pngFiles;
    float contentScale = 1;
};

// Reads the armature export format: a JSON object with "armature_data", "animation_data" and
// "texture_data" arrays (each optional) and the "config_file_path"/"config_png_path" lists.
class CCDataReaderHelper {
public:
    // The whole file or nothing: any malformed part answers false and error says which.
    // baseDir is the file's folder (with its '/'), for the files it names.
    static bool parseExportJson(const std::string& text, const std::string& baseDir, CCArmatureFileData& out,
                                std::string& error);
    static bool loadExportJson(const std::string& filePath, CCArmatureFileData& out);
};

NS_CC_EXT_END
