/*
 * Joins the social library's set-up to that of the layers below: both functions run the lower
 * layer's step first, then add the friend and chat managers' purges or the chat's push sink.
 */
#include "social/SocialSeams.h"

#include "gamedata/CGamePurgeSteps.h"
#include "home/HomePurgeSteps.h"
#include "player/PlayerSeams.h"
#include "social/CGameChatDataManager.h"
#include "social/CGameFriendDataManger.h"

void bindSocialPurgeSteps() {
    bindHomePurgeSteps();
    CGamePurgeSteps::bind("CGameFriendDataManger::purgeInstance", &CGameFriendDataManger::purgeInstance);
    CGamePurgeSteps::bind("CGameChatDataManager::purgeInstance", &CGameChatDataManager::purgeInstance);
}

void installSocialSeams() {
    installPlayerSeams();
    CGameChatDataManager::installPomeloSink();
}
