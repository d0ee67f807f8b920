// A static-data database file as an update delivers it, corrupt in any way: the first byte
// says whether the rest goes in the codec's form (every byte complemented, so that the fuzzer
// works on pages SQLite reads) and whether it is the writable copy or the resource one. The
// game's queries run over it, and the start-up's usability check.
#include "gamedata/CGameDatabaseCodec.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

USING_NS_CC;

QOR_FUZZ_TARGET(database) {
    if (size == 0) return;
    std::string bytes = qorfuzz::text(data + 1, size - 1);
    if (data[0] & 1) CGameDatabaseCodec::transform(bytes.data(), bytes.size());
    const bool writable = data[0] & 2;
    const std::string path = (writable ? qorfuzz::writableDir() : qorfuzz::resourceDir()) + "qor.db";
    std::remove((qorfuzz::writableDir() + "qor.db").c_str());
    qorfuzz::writeFile(path, bytes);
    CGameSceneDataManager::isUsableDatabase(path);

    CGameSceneDataManager* db = CGameSceneDataManager::getInstance();
    for (const char* sql : {"select Key,Value from Localizable", "select * from StaticData",
                            "select Lev, Diamond from VipData", "select count(*) from Localizable",
                            "select * from sqlite_master"}) {
        CCArray* rows = CCArray::create();
        db->queryRows(sql, rows);
        int n = 0;
        db->queryInt(sql, &n);
    }
    db->queryRows("select Value from Localizable where Key = ?", CCArray::create(), {"energy_max"});
    TranslationDirector::getInstance()->loadLanguage(0);
    CGameJsonHelper::getInstance()->loadStaticData();
    TranslationDirector::purge();
    CGameJsonHelper::purge();
    CGameSceneDataManager::destroyInstance();
    std::remove(path.c_str());
    qorfuzz::endInput();
}
