#pragma once
// The client's store of what the chat connection delivers: the world, corps and private lists,
// the conversation with the chat peer (the player whose info page was opened last), the private
// history kept on disk per account and server, the mail summaries of the chat panel's mail tab,
// and the banned words with the sanitiser of typed texts. Pushes are only queued when they
// arrive; a chat screen converts them when it opens or polls. Main thread only.
#include <deque>
#include <string>
#include <vector>

#include "cocos2d.h"

class CGameChatDataManager : public cocos2d::CCObject {
public:
    // Bounds of what waits for a chat screen and of the private history.
    static constexpr size_t kPendingLimit = 500;
    static constexpr unsigned kHistoryLimit = 200;
    static constexpr unsigned kMailLimit = 200;
    // The lists keep their newest rows when the panel closes.
    static constexpr unsigned kKeptOnClose = 10;

    static CGameChatDataManager* getInstance();
    static bool hasInstance();
    static void purgeInstance();
    // Makes this the chat data the Pomelo chat connection delivers to.
    static void installPomeloSink();

    cocos2d::CCArray* getWorldMessages() const { return m_worldMessages; }
    cocos2d::CCArray* getTeamMessages() const { return m_teamMessages; }
    cocos2d::CCArray* getPrivateMessages() const { return m_privateMessages; }
    cocos2d::CCArray* getConversationMessages() const { return m_conversationMessages; }
    cocos2d::CCArray* getMailItems() const { return m_mailItems; }
    cocos2d::CCArray* getHistory() const { return m_history; }
    cocos2d::CCArray* getRawChats() const { return m_rawChat; }
    cocos2d::CCArray* getRawNotices() const { return m_rawNotify; }
    size_t pendingPublicCount() const { return m_pendingPublic.size(); }
    size_t pendingPrivateCount() const { return m_pendingPrivate.size(); }

    // 0 none, 1 world, 2 private, 3 mail, 4 corps: the chat tab showing.
    void setOpenTab(int tab) { m_openTab = tab; }
    int getOpenTab() const { return m_openTab; }
    bool isHistoryLoaded() const { return m_historyLoaded; }
    // "Message_<server>.txt" under the account's folder; empty when the server id is not digits
    // (the history then lives in memory only).
    const std::string& getHistoryPath() const { return m_historyPath; }

    // False when the text holds a banned word (case-sensitive).
    bool isTextAllowed(const char* text);
    // Banned words become one "*" each, then brackets become "[lb]" and "[rb]".
    void sanitizeText(std::string& text);

    // Parses one message and files it into its list.
    void addMessage(const char* json);
    // Converts everything waiting (the panel opens) / the oldest of each queue (a poll).
    void flushPending();
    void poll();
    void trimForClose();
    void clearConversation() { m_conversationMessages->removeAllObjects(); }
    void clearTeamMessages() { m_teamMessages->removeAllObjects(); }

    void raisePrivateBadge();
    void raiseMailBadge();
    void raiseTeamBadge();

    // One element of each raw queue: the chat connection calls it after every push.
    void processPushes();
    // The reply of "chat.qor.entry": the recent world and corps messages and the private ones.
    void loadEntryHistory(const char* replyText);
    // Sends a message the player wrote; a private one (flag 1) also goes into the history.
    void sendChat(cocos2d::CCDictionary* json, int channel, int privateFlag, cocos2d::CCDictionary* localCopy,
                  int receiverRoleId);
    void requestMailCounts();
    void onMailCounts(cocos2d::CCObject* reply);
    void saveHistory(cocos2d::CCObject* = nullptr);

    ~CGameChatDataManager() override;

private:
    // A chat push waiting for conversion, with the sender as the envelope names it.
    struct Pending {
        std::string json, uid, name;
    };
    CGameChatDataManager();
    void loadSensitiveWords();
    // Loads the history of the current account and server when that is not the one loaded.
    void bindHistory();
    void convert(const Pending& pending);
    void file(cocos2d::CCDictionary* message);
    void addToHistory(cocos2d::CCDictionary* message);
    void insertHistoryFront(cocos2d::CCDictionary* message);
    void queue(std::deque<Pending>& queue, Pending pending);
    void processChat(cocos2d::CCString* body);
    void processNotify(cocos2d::CCString* body);
    void addMail(cocos2d::CCObject* item);

    cocos2d::CCArray* m_worldMessages;
    cocos2d::CCArray* m_teamMessages;
    cocos2d::CCArray* m_privateMessages;
    cocos2d::CCArray* m_conversationMessages;
    cocos2d::CCArray* m_history;
    cocos2d::CCArray* m_mailItems;
    cocos2d::CCArray* m_rawChat;
    cocos2d::CCArray* m_rawNotify;
    std::deque<Pending> m_pendingPublic;
    std::deque<Pending> m_pendingPrivate;
    std::vector<std::string> m_sensitiveWords;
    std::string m_historyKey;
    std::string m_historyPath;
    int m_openTab = 0;
    bool m_historyLoaded = false;
};
