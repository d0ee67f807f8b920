/*
 * Gives the lower libraries two adapters that ask the player's managers afresh at each call, and
 * registers the purge steps under their names. Binding and installing only store callbacks and
 * pointers; the managers are consulted or purged later, when a library uses them.
 */
#include "player/PlayerSeams.h"

#include "gamedata/CGamePurgeSteps.h"
#include "net/CGamePomeloManager.h"
#include "net/NetPurgeSteps.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "player/NotifyManager.h"
#include "ui/TutorialGate.h"

namespace {

// The chat's speaker: the player's name, head, title and corps.
class PlayerSpeaker final : public CGamePomeloManager::SpeakerSource {
public:
    // The answer is built anew each time, so a changed name or corps shows in the next message. A
    // null nickname gives an empty text with named set to false, which lets the caller tell it
    // from a real name.
    CGamePomeloManager::Speaker speaker() const override {
        CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
        CGamePomeloManager::Speaker speaker;
        cocos2d::CCString* name = player->getNickname();
        speaker.named = name != nullptr;
        speaker.nickname = name ? name->getCString() : "";
        speaker.headId = player->getHeadId();
        speaker.rankTier = player->getRankTier();
        speaker.corpsId = player->getCorpsId();
        return speaker;
    }
};

// The toolkit's widgets ask the tutorial manager, which is built on first use.
struct TutorialManagerGate : TutorialGate {
    bool isActionAllowed() override { return FTUEManager::isActionAllowed(0); }
    void finishStep(const char* id) override { FTUEManager::getInstance()->finishStep(id, false); }
};

}  // namespace

void bindPlayerPurgeSteps() {
    bindNetPurgeSteps();
    CGamePurgeSteps::bind("FTUEManager::purge", &FTUEManager::purge);
    CGamePurgeSteps::bind("NotifyManager::purgeInstance", &NotifyManager::purgeInstance);
    // The reset is a member function, so a lambda wraps it and fetches the instance only when the
    // step runs.
    CGamePurgeSteps::bind("CGamePlayerInfoManager::reset", [] { CGamePlayerInfoManager::getInstance()->reset(); });
}

void installPlayerSeams() {
    // Only the addresses are handed over, so both objects are static: as plain locals they would
    // be gone when this function returns.
    static PlayerSpeaker speaker;
    static TutorialManagerGate tutorialGate;
    CGamePomeloManager::setSpeakerSource(&speaker);
    TutorialGate::install(&tutorialGate);
}
