// The game's only door to its chat, PvP and ranked PvP links.
#pragma once

#include <string>

#include "VXGameMessageInfo.h"
#include "VXMessageManager.h"

VXMessageManager* VXChatGetManager();
VXMessageManager* VXPvpGetManager();
VXMessageManager* VXRankPvpGetManager();
// Ends the three links and their queues (the game keeps them for its life; tests do not).
void VXGamePurgeManagers();
// Whether the chat link, once made, waits for its server (VXMessageManager::InFlight). The PvP
// links are left out: a match's two players pace each other through the match itself.
bool VXChatInFlight();

void VXChatSetFolder(const std::string& folder);
void VXChatConnect(const std::string& host, int port);
void VXChatEntry(const std::string& uid, const std::string& world, const std::string& name,
                 const std::string& team, int length);
void VXChatWorldChat(const std::string& msg, const std::string& type);
void VXChatSend(const std::string& to, const std::string& msg, const std::string& type);
void VXChatDisconnect();
void VXChatRestart();
bool VXChatHasMessage();
VXGameMessageInfo* VXChatPopMessage();

void VXPvpSetFolder(const std::string& folder);
void VXPvpConnect(const std::string& host, int port);
void VXPvpEntry(const std::string& uid);
void VXPvpPair(const std::string& map);
void VXPvpUnpair();
void VXPvpSaveMove(const std::string& boardId, const std::string& move);
bool VXPvpIsConnected();
void VXPvpDisconnect();
void VXPvpReconnect();
bool VXPvpHasMessage();
VXGameMessageInfo* VXPvpPopMessage();

void VXRankPvpSetFolder(const std::string& folder);
void VXRankPvpConnect(const std::string& host, int port);
void VXRankPvpEntry(const std::string& uid);
void VXRankPvpPair(const std::string& map, int score, int challenge);
void VXRankPvpUnpair();
void VXRankPvpSaveMove(const std::string& boardId, const std::string& move);
bool VXRankPvpIsConnected();
void VXRankPvpDisconnect();
void VXRankPvpReconnect();
bool VXRankPvpHasMessage();
VXGameMessageInfo* VXRankPvpPopMessage();
