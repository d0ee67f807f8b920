/*
 * Collects chat, mail and notice pushes, sorts chat lines into lists and keeps a private history
 * on disk. Pushes wait in raw lists until processPushes opens their envelopes; chat lines then
 * wait in two bounded queues until poll or flushPending converts them and file picks their lists.
 * The reply at entry goes through loadEntryHistory straight into the lists. The message lists run
 * from oldest to newest, which trimming relies on. The history belongs to the account named at
 * login, so bindHistory runs before the history is saved or filled from the entry reply.
 */
#include "social/CGameChatDataManager.h"

#include <algorithm>

#include "gamedata/CGameJsonHelper.h"
#include "gamedata/ServerReply.h"
#include "net/CGamePomeloManager.h"
#include "net/CGameSceneHttpManager.h"
#include "social/BroadcastManager.h"
#include "social/CGameFriendDataManger.h"
#include "social/ChatBadges.h"
#include "social/ChatMessage.h"
#include "player/CGamePlayerInfoManager.h"

USING_NS_CC;

namespace {

CGameChatDataManager* s_instance = nullptr;

std::string ownId() {
    return std::to_string(CGameSceneHttpManager::getInstance()->userId);
}

int chatPeer() {
    return CGameFriendDataManger::getInstance()->chatPeerId;
}

int ownCorps() {
    return CGamePlayerInfoManager::getInstance()->getCorpsId();
}

bool allDigits(const std::string& text) {
    // An empty text fails too, so a server id that is not set yet does not end up in a file name.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An envelope or a message arrives as JSON text or, inside a parsed reply, as an object.
CCDictionary* objectOf(CCObject* item) {
    if (CCDictionary* dict = dynamic_cast<CCDictionary*>(item)) return dict;
    if (CCString* text = dynamic_cast<CCString*>(item)) return CGameJsonHelper::parseDictionary(text->getCString());
    // Callers take null as an entry to skip.
    return nullptr;
}

// The sender of an envelope: its "from" object's "uid" and "name".
bool senderOf(CCDictionary* envelope, std::string& uid, std::string& name) {
    CCDictionary* from = envelope ? dynamic_cast<CCDictionary*>(envelope->objectForKey("from")) : nullptr;
    uid = ChatMessage::text(from, "uid");
    name = ChatMessage::text(from, "name");
    return !uid.empty();
}

// Removes from the front, so it suits lists that have their oldest entry first.
void keepNewest(CCArray* list, unsigned count) {
    while (list->count() > count) list->removeObjectAtIndex(0);
}

}  // namespace

CGameChatDataManager* CGameChatDataManager::getInstance() {
    if (!s_instance) s_instance = new CGameChatDataManager();
    return s_instance;
}

bool CGameChatDataManager::hasInstance() {
    return s_instance != nullptr;
}

void CGameChatDataManager::purgeInstance() {
    // What arrived since the last time the game went to the background is kept as well.
    if (s_instance) s_instance->saveHistory();
    // The next getInstance starts over with a new store, which reads the history from the file
    // again.
    CC_SAFE_RELEASE_NULL(s_instance);
}

CGameChatDataManager::CGameChatDataManager()
    : m_worldMessages(new CCArray()),
      m_teamMessages(new CCArray()),
      m_privateMessages(new CCArray()),
      m_conversationMessages(new CCArray()),
      m_history(new CCArray()),
      m_mailItems(new CCArray()),
      m_rawChat(new CCArray()),
      m_rawNotify(new CCArray()) {
    // The lists have to exist by now, since bindHistory fills two of them.
    loadSensitiveWords();
    bindHistory();
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(CGameChatDataManager::saveHistory), "MSG_DID_ENTER_BACKGROUND", nullptr);
}

CGameChatDataManager::~CGameChatDataManager() {
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, "MSG_DID_ENTER_BACKGROUND");
    for (CCArray* list : {m_worldMessages, m_teamMessages, m_privateMessages, m_conversationMessages, m_history,
                          m_mailItems, m_rawChat, m_rawNotify})
        list->release();
}

// Reads words separated by commas and skips empty entries: ab,,cd gives ab and cd. An empty word
// must not get in, because it is found in any text and isTextAllowed would refuse everything.
// Spaces and line breaks are not trimmed and count as part of a word.
void CGameChatDataManager::loadSensitiveWords() {
    std::string text;
    if (!CCFileUtils::sharedFileUtils()->getFileString("sensitiveText.txt", text)) return;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        if (comma > start) m_sensitiveWords.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

// The history belongs to one account on one server: it is read again whenever either changes
// (the store can be made before the login has named them).
void CGameChatDataManager::bindHistory() {
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    // Before the login there is no account to bind to; lines collect in m_history without a file.
    if (http->userId <= 0) return;
    const std::string key = std::to_string(http->userId) + "/" + http->domainId;
    if (key == m_historyKey) return;
    // Noted even if no path comes of it, so the same account is not tried again. An empty path
    // tells saveHistory to write nothing.
    m_historyKey = key;
    m_historyPath.clear();
    if (!allDigits(http->domainId)) return;
    const std::string folder =
        CCFileUtils::sharedFileUtils()->getWritablePath() + "ChatHistory/" + std::to_string(http->userId) + "/";
    m_historyPath = folder + "Message_" + http->domainId + ".txt";

    // Lines gathered before the login are newer than the stored ones, so they are set aside and
    // added again behind them.
    CCArray* earlier = CCArray::createWithArray(m_history);
    m_history->removeAllObjects();
    CCDictionary* stored = CCFileUtils::sharedFileUtils()->isFileExist(m_historyPath)
                               ? CCDictionary::createWithContentsOfFile(m_historyPath.c_str())
                               : nullptr;
    CCArray* entries = stored ? dynamic_cast<CCArray*>(stored->objectForKey("LocalMesage")) : nullptr;
    CCObject* item = nullptr;
    unsigned position = 0;
    // CCARRAY_FOREACH passes over a null array, so a missing file adds nothing. position counts
    // just the entries taken, which keeps the stored lines in order ahead of those already listed:
    // stored A and B with X in the list give A, B, X.
    CCARRAY_FOREACH(entries, item) {
        CCDictionary* message = dynamic_cast<CCDictionary*>(item);
        if (!message) continue;
        m_history->addObject(message);
        m_privateMessages->insertObject(message, position++);
    }
    m_history->addObjectsFromArray(earlier);
    keepNewest(m_history, kHistoryLimit);
}

void CGameChatDataManager::saveHistory(CCObject*) {
    // The login may have come after the store was made; without this call the path could still be
    // empty.
    bindHistory();
    keepNewest(m_history, kHistoryLimit);
    if (m_historyPath.empty()) return;
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    // Cuts off the file name, which leaves the account's folder.
    files->createDirectory(m_historyPath.substr(0, m_historyPath.rfind('/')));
    CCDictionary* out = CCDictionary::create();
    // bindHistory reads under this same key; with another spelling, the lines in files already
    // saved would not be found.
    out->setObject(m_history, "LocalMesage");
    if (!out->writeToFile(m_historyPath.c_str())) CCLog("chat: the private history could not be saved");
}

// Looks for plain substrings with case respected, so a listed word inside a longer one counts as
// well. Null is treated as an empty text and allowed.
bool CGameChatDataManager::isTextAllowed(const char* text) {
    const std::string value = text ? text : "";
    for (const std::string& word : m_sensitiveWords)
        if (word.size() <= value.size() && value.find(word) != std::string::npos) return false;
    return true;
}

// Changes the text in place. With bad as a listed word, xbad[b] first becomes x*[b] and then
// x*[lb]b[rb].
void CGameChatDataManager::sanitizeText(std::string& text) {
    // Words first: a bracket's escape must neither split a word nor make one.
    for (const std::string& word : m_sensitiveWords) {
        if (word.size() > text.size()) continue;
        // The search goes on behind the star just written, so the loop ends even for a listed word
        // that is itself a star.
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            text.replace(at, word.size(), "*");
    }
    // Escaping into a second string in one pass keeps the brackets of an escape from being escaped
    // again.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '[')
            out += "[lb]";
        else if (c == ']')
            out += "[rb]";
        else
            out += c;
    }
    text.swap(out);
}

// For a message that names its own sender: F and N come from the JSON, whereas convert overwrites
// them.
void CGameChatDataManager::addMessage(const char* json) {
    CCDictionary* message = CGameJsonHelper::parseDictionary(json ? json : "");
    if (!message) return;
    ChatMessage::escapeReceived(message);
    file(message);
}

void CGameChatDataManager::convert(const Pending& pending) {
    CCDictionary* message = CGameJsonHelper::parseDictionary(pending.json);
    if (!message) return;
    // Who sent it is the server's word, not the message's.
    ChatMessage::set(message, "F", pending.uid);
    ChatMessage::set(message, "N", pending.name);
    ChatMessage::escapeReceived(message);
    file(message);
}

// A type 1 line from the partner of the open conversation goes to the conversation, the private
// list and the history, whatever its channel. Otherwise channel 3 is private, 2 the corps and 1
// the world, and another value drops the message. With partner 42, a type 1 line from 42 lands in
// all three, while one from 7 on channel 3 reaches the private list and the history. The lists
// share one object, so a change to it shows in each of them.
void CGameChatDataManager::file(CCDictionary* message) {
    const int type = ChatMessage::number(message, "MT");
    const int channel = ChatMessage::number(message, "CID");
    const int sender = ChatMessage::number(message, "F");
    if (type == 1) ChatMessage::set(message, "TO", ownId());
    // The test for 0 keeps a line without a sender from matching while there is no chat partner.
    if (type == 1 && sender != 0 && sender == chatPeer()) {
        m_conversationMessages->addObject(message);
        m_privateMessages->addObject(message);
        addToHistory(message);
    } else if (channel == 3) {
        m_privateMessages->addObject(message);
        addToHistory(message);
    } else if (channel == 2) {
        // With a corps id of 0 no team line is taken, and lines for another corps are dropped.
        if (ownCorps() != 0 && ChatMessage::number(message, "teamID") == ownCorps()) m_teamMessages->addObject(message);
    } else if (channel == 1) {
        m_worldMessages->addObject(message);
    }
}

void CGameChatDataManager::addToHistory(CCDictionary* message) {
    // sendChat passes its localCopy on unchecked, so null has to be accepted here.
    if (!message) return;
    m_history->addObject(message);
    keepNewest(m_history, kHistoryLimit);
}

// Meant for lines older than those already there. In a full history the line put in front is the
// first to be trimmed again.
void CGameChatDataManager::insertHistoryFront(CCDictionary* message) {
    m_history->insertObject(message, 0);
    keepNewest(m_history, kHistoryLimit);
}

void CGameChatDataManager::queue(std::deque<Pending>& queue, Pending pending) {
    // Beyond the limit the oldest waiting lines are given up, so a long stretch without poll
    // cannot grow the queue without end.
    queue.push_back(std::move(pending));
    while (queue.size() > kPendingLimit) queue.pop_front();
}

// Empties both queues in one go, public lines first, where poll takes small steps.
void CGameChatDataManager::flushPending() {
    while (!m_pendingPublic.empty()) {
        Pending next = std::move(m_pendingPublic.front());
        m_pendingPublic.pop_front();
        convert(next);
    }
    while (!m_pendingPrivate.empty()) {
        Pending next = std::move(m_pendingPrivate.front());
        m_pendingPrivate.pop_front();
        convert(next);
    }
}

// Converts at most one public and one private line per call, which spreads the parsing of a burst
// over several calls.
void CGameChatDataManager::poll() {
    for (std::deque<Pending>* pending : {&m_pendingPublic, &m_pendingPrivate}) {
        if (pending->empty()) continue;
        Pending next = std::move(pending->front());
        pending->pop_front();
        convert(next);
    }
}

// The history is left alone, as it has a limit of its own; the open conversation is dropped
// entirely.
void CGameChatDataManager::trimForClose() {
    for (CCArray* list : {m_worldMessages, m_teamMessages, m_privateMessages}) keepNewest(list, kKeptOnClose);
    m_conversationMessages->removeAllObjects();
}

// The open tab gets no badge, since its lines are in view already. In these three methods tab 2 is
// private, 3 mail and 4 team.
void CGameChatDataManager::raisePrivateBadge() {
    if (m_openTab != 2) ChatBadges::set(ChatBadges::kPrivate, 1);
}

void CGameChatDataManager::raiseMailBadge() {
    if (m_openTab != 3) ChatBadges::set(ChatBadges::kEmail, 1);
}

void CGameChatDataManager::raiseTeamBadge() {
    if (m_openTab != 4 && ChatBadges::count(ChatBadges::kTeam) == 0) ChatBadges::set(ChatBadges::kTeam, 1);
}

// Handles at most one chat push and one notice per call, each from the front of its list, so a
// backlog needs repeated calls.
void CGameChatDataManager::processPushes() {
    if (m_rawChat->count()) {
        CCString* body = dynamic_cast<CCString*>(m_rawChat->objectAtIndex(0));
        // Copied before the removal, because the list may hold the last reference and the string
        // would go with it. An entry that is not a string is dropped.
        body = body ? CCString::create(body->getCString()) : nullptr;
        m_rawChat->removeObjectAtIndex(0);
        if (body) processChat(body);
    }
    if (m_rawNotify->count()) {
        CCString* body = dynamic_cast<CCString*>(m_rawNotify->objectAtIndex(0));
        body = body ? CCString::create(body->getCString()) : nullptr;
        m_rawNotify->removeObjectAtIndex(0);
        if (body) processNotify(body);
    }
}

void CGameChatDataManager::processChat(CCString* body) {
    CCDictionary* envelope = CGameJsonHelper::parseDictionary(body->getCString());
    std::string uid, name;
    // The player's own lines are skipped: sendChat has already put the private ones into the
    // history, and they would be there twice.
    if (!envelope || !senderOf(envelope, uid, name) || uid == ownId()) return;
    const int type = ChatMessage::number(envelope, "type");
    if (type == 2 || type == 3) {
        BroadcastManager::getInstance()->onChatBroadcast(envelope);
        return;
    }
    CCString* msg = dynamic_cast<CCString*>(envelope->objectForKey("msg"));
    if (!msg) return;
    if (envelope->objectForKey("world") || envelope->objectForKey("team")) {
        // A public envelope whose type equals the player's corps id counts as a team line. Its
        // badge goes up now, before the line itself is converted.
        if (ownCorps() != 0 && ownCorps() == type) raiseTeamBadge();
        queue(m_pendingPublic, {msg->getCString(), uid, name});
    } else {
        // A line from the partner of the open conversation raises no badge.
        if (uid != std::to_string(chatPeer())) raisePrivateBadge();
        queue(m_pendingPrivate, {msg->getCString(), uid, name});
    }
}

void CGameChatDataManager::processNotify(CCString* body) {
    CCDictionary* notice = CGameJsonHelper::parseDictionary(body->getCString());
    if (!notice) return;
    const std::string type = ChatMessage::text(notice, "type");
    if (type == "notice") {
        ChatBadges::noticePush(notice);
    } else if (type == "broadcast") {
        BroadcastManager::getInstance()->onNotifyBroadcast(notice);
    } else if (type == "bannedChat") {
        CGamePlayerInfoManager::getInstance()->setChatBan(1);
    } else if (type == "unBannedChat") {
        CGamePlayerInfoManager::getInstance()->setChatBan(0);
    } else {
        // A notice of another type counts as mail. The badge goes up before the content is looked
        // at, so it shows even if that cannot be parsed.
        raiseMailBadge();
        // The content is JSON text within the JSON notice and has to be parsed on its own.
        CCDictionary* content = CGameJsonHelper::parseDictionary(ChatMessage::text(notice, "content"));
        if (!content) return;
        for (const char* key : {"system", "person", "pvp", "rank"}) {
            CCArray* items = dynamic_cast<CCArray*>(content->objectForKey(key));
            // Just the first mail of each list is taken. month_card and vip come as single objects
            // here, whereas onMailCounts reads vip as a list.
            if (items && items->count()) addMail(items->objectAtIndex(0));
        }
        for (const char* key : {"month_card", "vip"})
            if (CCDictionary* item = dynamic_cast<CCDictionary*>(content->objectForKey(key))) addMail(item);
    }
}

void CGameChatDataManager::addMail(CCObject* item) {
    if (!item) return;
    m_mailItems->addObject(item);
    keepNewest(m_mailItems, kMailLimit);
}

// Each line is inserted at the front, so the reply's order comes out reversed: c, b, a put before
// an existing d give a, b, c, d. Own lines are kept here, unlike in processChat. The loaded flag
// is set at the end even if the reply could not be parsed.
void CGameChatDataManager::loadEntryHistory(const char* replyText) {
    bindHistory();
    CCDictionary* reply = CGameJsonHelper::parseDictionary(replyText ? replyText : "");
    CCArray* world = reply ? dynamic_cast<CCArray*>(reply->objectForKey("world")) : nullptr;
    CCArray* chat = reply ? dynamic_cast<CCArray*>(reply->objectForKey("chat")) : nullptr;
    int corpsMessages = 0;
    CCObject* item = nullptr;
    CCARRAY_FOREACH(world, item) {
        CCDictionary* envelope = objectOf(item);
        std::string uid, name;
        if (!envelope || !senderOf(envelope, uid, name) || name.empty()) continue;
        const int type = ChatMessage::number(envelope, "type");
        CCDictionary* message = objectOf(envelope->objectForKey("msg"));
        // Types 2 and 3 are broadcasts, which processChat hands to BroadcastManager; they do not
        // belong in the message lists.
        if (type == 2 || type == 3 || !message) continue;
        ChatMessage::set(message, "F", uid);
        ChatMessage::set(message, "N", name);
        ChatMessage::escapeReceived(message);
        // Here the presence of teamID separates corps from world lines, not the channel number as
        // in file.
        if (message->objectForKey("teamID")) {
            if (ownCorps() == 0 || ChatMessage::number(message, "teamID") != ownCorps()) continue;
            m_teamMessages->insertObject(message, 0);
            ++corpsMessages;
        } else {
            m_worldMessages->insertObject(message, 0);
        }
    }
    if (corpsMessages) raiseTeamBadge();
    const std::string peer = std::to_string(chatPeer());
    CCARRAY_FOREACH(chat, item) {
        CCDictionary* envelope = objectOf(item);
        std::string uid, name;
        CCDictionary* message = envelope && senderOf(envelope, uid, name) ? objectOf(envelope->objectForKey("msg")) : nullptr;
        if (!message) continue;
        ChatMessage::set(message, "F", uid);
        ChatMessage::set(message, "N", name);
        ChatMessage::set(message, "TO", ownId());
        ChatMessage::escapeReceived(message);
        if (uid == peer) m_conversationMessages->insertObject(message, 0);
        m_privateMessages->insertObject(message, 0);
        insertHistoryFront(message);
    }
    if (chat && chat->count()) raisePrivateBadge();
    m_historyLoaded = true;
}

// Puts nothing into the message lists, and processChat skips the player's own lines, so showing
// the sent line is up to the caller. A private line (flag 1) has its localCopy added to the
// history.
void CGameChatDataManager::sendChat(CCDictionary* json, int channel, int privateFlag, CCDictionary* localCopy,
                                    int receiverRoleId) {
    const std::string text = ChatMessage::toJson(json);
    CGamePomeloManager::getInstance()->sendChatMessage(text.c_str(), channel, privateFlag, receiverRoleId);
    if (privateFlag == 1) addToHistory(localCopy);
}

void CGameChatDataManager::requestMailCounts() {
    CGameSceneHttpManager::getInstance()->requestEmailGetUserEmail(
        this, callfuncO_selector(CGameChatDataManager::onMailCounts));
}

void CGameChatDataManager::onMailCounts(CCObject* replyObject) {
    CCDictionary* reply = dynamic_cast<CCDictionary*>(replyObject);
    CCDictionary* data = reply ? dynamic_cast<CCDictionary*>(reply->objectForKey("data")) : nullptr;
    if (!ServerReply::succeeded(reply) || !data) return;
    int count = 0;
    for (const char* key : {"system", "person", "vip", "pvp", "rank"}) {
        CCArray* items = dynamic_cast<CCArray*>(data->objectForKey(key));
        CCObject* item = nullptr;
        CCARRAY_FOREACH(items, item) {
            addMail(item);
            ++count;
        }
    }
    if (CCDictionary* monthCard = dynamic_cast<CCDictionary*>(data->objectForKey("month_card"))) {
        // One month card stands for num mails, so with num 3 the same object is added three times.
        // The clamp turns a negative number into 0 and stops a huge one at what the mail list can
        // hold.
        const int num = std::clamp(ChatMessage::number(monthCard, "num"), 0, int(kMailLimit));
        count += num;
        for (int i = 0; i < num; ++i) addMail(monthCard);
    }
    if (count != 0) raiseMailBadge();
}

namespace {

// The chat store as the chat connection reaches it: the store of the moment, made on first use.
class PomeloSink final : public CGamePomeloManager::ChatData {
public:
    // Asking getInstance on each call means that no pointer is kept across purgeInstance.
    void loadEntryHistory(const char* reply) override { CGameChatDataManager::getInstance()->loadEntryHistory(reply); }
    CCArray* rawChats() override { return CGameChatDataManager::getInstance()->getRawChats(); }
    CCArray* rawNotices() override { return CGameChatDataManager::getInstance()->getRawNotices(); }
    void processPushes() override { CGameChatDataManager::getInstance()->processPushes(); }
    CCArray* teamMessages() override { return CGameChatDataManager::getInstance()->getTeamMessages(); }
};

}  // namespace

void CGameChatDataManager::installPomeloSink() {
    // Static because its address is handed on and has to stay valid after this method returns; a
    // repeated call passes the same object.
    static PomeloSink sink;
    CGamePomeloManager::setChatData(&sink);
}
