// The chat server's pushes and the stored chat history into the chat store: with an even first
// byte the rest is the account's stored history file, read when the store binds it; with an odd
// one each line is a push ("N" a notice, "E" the entry reply, anything else a chat message),
// converted and filed, then stored and read back by a fresh store.
#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "net/CGameSceneHttpManager.h"
#include "social/CGameChatDataManager.h"

USING_NS_CC;

QOR_FUZZ_TARGET(chat) {
    if (size == 0) return;
    qorfuzz::startGame();
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    http->userId = 42;
    http->domainId = std::string("3");
    const std::string history = qorfuzz::writableDir() + "ChatHistory/42/Message_3.txt";
    std::string body = qorfuzz::text(data, size);
    body.erase(0, 1);  // the first byte chose the kind
    CGameChatDataManager::purgeInstance();
    if (data[0] % 2 == 0) {
        qorfuzz::writeFile(history, body);
        CGameChatDataManager* chat = CGameChatDataManager::getInstance();
        chat->saveHistory();
        chat->flushPending();
    } else {
        std::error_code ignored;
        std::filesystem::remove(history, ignored);
        CGameChatDataManager* chat = CGameChatDataManager::getInstance();
        size_t start = 0;
        while (start < body.size()) {
            size_t end = body.find('\n', start);
            if (end == std::string::npos) end = body.size();
            const std::string line = body.substr(start, end - start);
            start = end + 1;
            if (line.empty()) continue;
            const std::string rest = line.substr(1);
            if (line[0] == 'E') {
                chat->loadEntryHistory(rest.c_str());
                continue;
            }
            (line[0] == 'N' ? chat->getRawNotices() : chat->getRawChats())->addObject(CCString::create(rest));
            chat->processPushes();
            chat->poll();
        }
        chat->flushPending();
        chat->saveHistory();
        CGameChatDataManager::purgeInstance();
        CGameChatDataManager::getInstance()->saveHistory();
    }
    CGameChatDataManager::purgeInstance();
    http->userId = 0;
    http->domainId.clear();
    qorfuzz::endGame();
}
