#pragma once
// Facts that a lower layer reports up, posted through the notification centre for whoever keeps
// the state they change (the scene manager, the battle flow, the hub). Each fact's name and
// payload are declared here once; post() is the only way to send one.
#include "cocos2d_base.h"

// A message box has closed: another may show.
struct MessageBoxClosed {
    static constexpr const char* kName = "MSG_MESSAGE_BOX_CLOSED";
    static void post();
};

// The error dialog has closed: another may show.
struct ErrorDialogClosed {
    static constexpr const char* kName = "MSG_ERROR_DIALOG_CLOSED";
    static void post();
};

// The level-up popup has closed its last page: the next level-up may show.
struct LevelUpClosed {
    static constexpr const char* kName = "MSG_LEVEL_UP_CLOSED";
    static void post();
};

// A battle is over for the player state, whatever the result screen later sends.
struct BattleEnded {
    static constexpr const char* kName = "MSG_BATTLE_ENDED";
    static void post();
};

// The player has seen the level-up to a level; the payload of "MSG_LEVEL_SHOWN".
class LevelShown : public cocos2d::CCObject {
public:
    static constexpr const char* kName = "MSG_LEVEL_SHOWN";
    static void post(int level);
    // The notification's payload, or null when it carries none of this kind.
    static const LevelShown* of(cocos2d::CCObject* payload) { return dynamic_cast<const LevelShown*>(payload); }

    int level = 0;
};
