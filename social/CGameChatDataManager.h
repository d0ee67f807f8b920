#pragma once
// The chat data: the raw chat and notice pushes as the chat connection delivers them, the chat
// queues they turn into, the team channel's messages, the entry's history and the sensitive-word
// check that names and messages pass.
#include <string>
#include <vector>

#include "cocos2d.h"

class CGameChatDataManager : public cocos2d::CCObject {
public:
    static CGameChatDataManager* getInstance();
    static bool hasInstance();
    static void purgeInstance();
    // Makes this the chat data the Pomelo chat connection delivers to.
    static void installPomeloSink();

    cocos2d::CCArray* getRawChats() const { return m_rawChats; }
    cocos2d::CCArray* getRawNotices() const { return m_rawNotices; }
    cocos2d::CCArray* getTeamMessages() const { return m_teamMessages; }
    // The messages of the pushes processed so far, in arrival order (chat, then notice pushes).
    cocos2d::CCArray* getMessages() const { return m_messages; }

    // False when the text holds a word of "sensitiveText.txt" (one word a line).
    bool isTextAllowed(const char* text);
    // The entry reply's history: its "data" list (or the reply itself when it is a list).
    void loadEntryHistory(const char* reply);
    int getHistoryCount() const { return m_historyCount; }
    // Drains both raw lists into the messages; a body that is not a JSON object is dropped.
    void processPushes(int flag);
    int getProcessCount() const { return m_processCount; }
    // The mail counts per category belong to the mail screens; nothing asks the server yet.
    void requestMailCounts() {}

private:
    CGameChatDataManager();
    ~CGameChatDataManager() override;
    void loadSensitiveWords();

    cocos2d::CCArray* m_rawChats;
    cocos2d::CCArray* m_rawNotices;
    cocos2d::CCArray* m_teamMessages;
    cocos2d::CCArray* m_messages;
    std::vector<std::string> m_sensitiveWords;
    bool m_wordsLoaded = false;
    int m_historyCount = 0;
    int m_processCount = 0;
};
