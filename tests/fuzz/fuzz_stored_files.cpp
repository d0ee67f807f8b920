// The files the client keeps in its writable folder, as another program or a damaged disk may
// leave them: the first byte chooses the file (the user defaults, the credentials, the notices'
// read marks, the tracking cache), the rest is its content, read back by its owner and written
// again.
#include <list>

#include "cocos2d.h"
#include "external/vxtrack_sdk/Classes/VXDTCommon.h"
#include "external/vxtrack_sdk/Classes/VXDTEventCache.h"
#include "external/vxtrack_sdk/Classes/VXDTEventContents.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "player/NotifyManager.h"
#include "session/CGameCredentialStore.h"

USING_NS_CC;

QOR_FUZZ_TARGET(stored_files) {
    if (size == 0) return;
    std::string content = qorfuzz::text(data, size);
    content.erase(0, 1);  // the first byte chose the file
    const std::string folder = qorfuzz::writableDir();
    switch (data[0] % 4) {
    case 0: {
        CCUserDefault::purgeSharedUserDefault();
        qorfuzz::writeFile(CCUserDefault::getXMLFilePath(), content);
        CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
        defaults->getStringForKey("NEAR_SELECT_SERVER");
        defaults->getIntegerForKey("NEAR_SELECT_SERVER_PAGE", 0);
        defaults->getBoolForKey("openSound", true);
        defaults->getFloatForKey("volume", 1.0f);
        defaults->setIntegerForKey("NEAR_SELECT_SERVER_PAGE", 2);
        defaults->flush();
        CCUserDefault::purgeSharedUserDefault();
        if (CCUserDefault::sharedUserDefault()->getIntegerForKey("NEAR_SELECT_SERVER_PAGE", 0) != 2) __builtin_trap();
        CCUserDefault::purgeSharedUserDefault();
        break;
    }
    case 1:
        qorfuzz::writeFile(folder + CGameCredentialStore::fileName(), content);
        CGameCredentialStore::getValue("token");
        CGameCredentialStore::setValue("token", "t");
        if (CGameCredentialStore::getValue("token") != "t") __builtin_trap();
        break;
    case 2:
        qorfuzz::startGame();
        qorfuzz::writeFile(NotifyManager::noticeCachePath(), content);
        NotifyManager::getInstance()->countUnreadNotices();
        qorfuzz::endGame();
        break;
    default: {
        VXDTSetFolder(folder);
        VXDTEventCache::Purge();
        qorfuzz::writeFile(VXDTEventCache::GetInstance().GetPath(), content);
        VXDTEventCache& cache = VXDTEventCache::GetInstance();
        std::list<VXDTEventContents*> events;
        cache.Load(events, 50);
        for (VXDTEventContents* e : events) delete e;
        cache.PurgeExpired();
        cache.RemoveFirst(1);
        VXDTEventCache::Purge();
        break;
    }
    }
    qorfuzz::endInput();
}
