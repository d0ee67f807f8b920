#pragma once
// The game's side of the chat connection: for now the corps (team) message that a finished
// corps battle announces.
#include "cocos2d.h"

class CGamePomeloManager : public cocos2d::CCObject {
public:
    static CGamePomeloManager* getInstance();
    static void purgeInstance();

    // Sends the text to the player's corps as a world message typed by the corps id.
    void sendTeamMessage(const char* text);

private:
    CGamePomeloManager() = default;
};
