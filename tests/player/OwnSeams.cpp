// The purge steps of the managers up to the player's state, bound before any test as the client
// binds them, and the tutorial manager behind the toolkit's gate, as the client installs it; the
// steps of the managers above stay unbound.
#include "player/FTUEManager.h"
#include "support/PlayerPurgeSteps.h"
#include "ui/TutorialGate.h"

namespace {

struct TutorialManagerGate : TutorialGate {
    bool isActionAllowed() override { return FTUEManager::isActionAllowed(0); }
    void finishStep(const char* id) override { FTUEManager::getInstance()->finishStep(id, false); }
};

const bool s_installed = [] {
    static PlayerPurgeBinder steps;
    CGamePurgeSteps::installBinder(&steps);
    static TutorialManagerGate gate;
    TutorialGate::install(&gate);
    return true;
}();

}  // namespace
