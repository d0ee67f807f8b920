// An armature export file (JSON: bones, animations, images): parsed whole, and registered
// through the data manager as a resource load does.
#include "CocoStudio/Armature/utils/CCDataReaderHelper.h"
#include "cocos-ext.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

USING_NS_CC;
USING_NS_CC_EXT;

QOR_FUZZ_TARGET(armature) {
    const std::string text = qorfuzz::text(data, size);
    std::vector<std::string> names;
    {
        CCArmatureFileData parsed;
        std::string error;
        if (!CCDataReaderHelper::parseExportJson(text, "", parsed, error) && error.empty()) __builtin_trap();
        CCObject* obj = nullptr;
        CCARRAY_FOREACH(parsed.armatures, obj) names.push_back(static_cast<CCArmatureData*>(obj)->name);
    }
    qorfuzz::writeFile(qorfuzz::resourceDir() + "fuzz.ExportJson", text);
    CCScene* scene = qorfuzz::runningScene();
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo("fuzz.ExportJson");
    // Each armature built and its first movement played for a few frames.
    for (size_t i = 0; i < names.size() && i < 4; ++i) {
        if (CCArmature* armature = CCArmature::create(names[i].c_str())) {
            scene->addChild(armature);
            armature->getAnimation()->playByIndex(0);
            qorfuzz::frames(3);
            armature->removeFromParent();
        }
    }
    CCArmatureDataManager::purge();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    qorfuzz::endInput();
}
