#include "social/CGameChatDataManager.h"

#include "net/CGamePomeloManager.h"

#include <sstream>

#include "app/data/CGameJsonHelper.h"

USING_NS_CC;

namespace {
CGameChatDataManager* s_instance = nullptr;
}

CGameChatDataManager* CGameChatDataManager::getInstance() {
    if (!s_instance) s_instance = new CGameChatDataManager();
    return s_instance;
}

bool CGameChatDataManager::hasInstance() {
    return s_instance != nullptr;
}

void CGameChatDataManager::purgeInstance() {
    CC_SAFE_RELEASE_NULL(s_instance);
}

CGameChatDataManager::CGameChatDataManager()
    : m_rawChats(new CCArray()),
      m_rawNotices(new CCArray()),
      m_teamMessages(new CCArray()),
      m_messages(new CCArray()) {}

CGameChatDataManager::~CGameChatDataManager() {
    m_rawChats->release();
    m_rawNotices->release();
    m_teamMessages->release();
    m_messages->release();
}

void CGameChatDataManager::loadSensitiveWords() {
    m_wordsLoaded = true;
    std::string text;
    if (!CCFileUtils::sharedFileUtils()->getFileString("sensitiveText.txt", text)) return;
    std::istringstream lines(text);
    std::string word;
    while (std::getline(lines, word)) {
        if (!word.empty() && word.back() == '\r') word.pop_back();
        if (!word.empty()) m_sensitiveWords.push_back(word);
    }
}

bool CGameChatDataManager::isTextAllowed(const char* text) {
    if (!m_wordsLoaded) loadSensitiveWords();
    const std::string value = text ? text : "";
    for (const std::string& word : m_sensitiveWords)
        if (value.find(word) != std::string::npos) return false;
    return true;
}

void CGameChatDataManager::loadEntryHistory(const char* reply) {
    CCDictionary* dict = CGameJsonHelper::parseDictionary(reply ? reply : "");
    CCArray* list = dict ? dynamic_cast<CCArray*>(dict->objectForKey("data")) : nullptr;
    if (!dict) list = CGameJsonHelper::parseArray(reply ? reply : "");
    m_historyCount = list ? int(list->count()) : 0;
}

void CGameChatDataManager::processPushes(int) {
    ++m_processCount;
    for (CCArray* raw : {m_rawChats, m_rawNotices}) {
        CCObject* item = nullptr;
        CCARRAY_FOREACH(raw, item) {
            CCString* body = dynamic_cast<CCString*>(item);
            CCDictionary* message = body ? CGameJsonHelper::parseDictionary(body->getCString()) : nullptr;
            if (message) m_messages->addObject(message);
        }
        raw->removeAllObjects();
    }
}

void CGameChatDataManager::installPomeloSink() {
    static const CGamePomeloManager::ChatData kSink = {
        [](const char* reply) { getInstance()->loadEntryHistory(reply); },
        [] { return getInstance()->getRawChats(); },
        [] { return getInstance()->getRawNotices(); },
        [](int flag) { getInstance()->processPushes(flag); },
        [] { return getInstance()->getTeamMessages(); },
    };
    CGamePomeloManager::setChatData(&kSink);
}
