#include "net/CGamePomeloManager.h"

#include <json/json.h>

#include <string>

#include "app/CGamePlayerInfoManager.h"
#include "external/vxtrack_sdk/Classes/VXGameEntry.h"
#include "net/CGameSceneHttpManager.h"

USING_NS_CC;

namespace {
CGamePomeloManager* s_instance = nullptr;
}

CGamePomeloManager* CGamePomeloManager::getInstance() {
    if (!s_instance) s_instance = new CGamePomeloManager();
    return s_instance;
}

void CGamePomeloManager::purgeInstance() {
    CC_SAFE_RELEASE_NULL(s_instance);
}

void CGamePomeloManager::sendTeamMessage(const char* text) {
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    Json::Value body(Json::objectValue);
    body["M"] = text ? text : "";
    body["MT"] = "0";
    body["CID"] = "2";
    body["HID"] = std::to_string(player->getHeadId());
    body["RS"] = std::to_string(player->getRankTier());
    body["N"] = player->getNickname() ? player->getNickname()->getCString() : "";
    body["F"] = std::to_string(CGameSceneHttpManager::getInstance()->userId);
    body["teamID"] = std::to_string(player->getCorpsId());
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    VXChatWorldChat(Json::writeString(writer, body), std::to_string(player->getCorpsId()));
}
