/*
 * Keeps one user's tags in memory, mirrors them into a JSON object in CCUserDefault that maps user
 * ids to tag lists, and sends the whole list to PushService after a load, an add or a remove.
 * loadUserTags has to run before tags are changed, since it replaces the list in memory. Saving
 * files the list under the http manager's userId, so that must be the user who was loaded. The
 * free functions at the end turn the calls into PushService's terms.
 */
#include "PushHelper.h"

#include <json/json.h>

#include <algorithm>

#include "PushService.h"
#include "gamedata/CGameJsonHelper.h"
#include "net/CGameSceneHttpManager.h"

USING_NS_CC;

namespace {

// Returns the lists of all users. Empty, unreadable or non-object text becomes an empty object, so
// the caller can always set a member by user id.
Json::Value storedTags() {
    Json::Value root;
    std::string text = CCUserDefault::sharedUserDefault()->getStringForKey("userTags");
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (text.empty() || !reader->parse(text.data(), text.data() + text.size(), &root, &errors) ||
        !root.isObject())
        root = Json::Value(Json::objectValue);
    return root;
}

}  // namespace

PushHelper* PushHelper::getInstance() {
    static PushHelper instance;
    return &instance;
}

void PushHelper::reset() {
    // User 0 makes the next loadUserTags read the store again, even for the same player.
    m_currentUser = 0;
    m_tags.clear();
}

// A repeated call for the current user does nothing, so the tags in memory are not read twice.
void PushHelper::loadUserTags(int userId) {
    if (userId == m_currentUser) return;
    m_currentUser = userId;
    m_tags.clear();
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    const std::string key = std::to_string(userId);
    std::string text = defaults->getStringForKey("userTags");
    if (!text.empty()) {
        CCDictionary* all = CGameJsonHelper::parseDictionary(text);
        CCArray* tags = all ? dynamic_cast<CCArray*>(all->objectForKey(key)) : nullptr;
        CCObject* item = nullptr;
        // A user absent from the stored text gives a null array, which the macro skips, leaving
        // the list empty.
        CCARRAY_FOREACH(tags, item) {
            if (CCString* tag = dynamic_cast<CCString*>(item)) m_tags.push_back(tag->getCString());
        }
    } else {
        // The first use on a device writes an empty list: user 42 gives {"42":[]}.
        defaults->setStringForKey("userTags", "{\"" + key + "\":[]}");
        defaults->flush();
    }
    // The list is sent even when empty, because it replaces the tags of the user before.
    pushSetTags(m_tags);
}

void PushHelper::setAlias(const char* alias) {
    pushSetAlias(alias);
}

// A tag added twice stands twice in m_tags, but the service gets it once, since pushSetTags builds
// a set.
void PushHelper::addTag(const char* tag) {
    if (!tag) return;
    m_tags.push_back(tag);
    saveUserTags();
    pushSetTags(m_tags);
}

void PushHelper::removeTag(const char* tag) {
    if (!tag) return;
    // Removes each copy of the tag, so one call also undoes repeated adds.
    m_tags.erase(std::remove(m_tags.begin(), m_tags.end(), std::string(tag)), m_tags.end());
    saveUserTags();
    pushSetTags(m_tags);
}

// Without a logged-in user nothing is written. Otherwise the stored object is read back and only
// this user's member replaced, which keeps the lists of other players on the device.
void PushHelper::saveUserTags() {
    const int userId = CGameSceneHttpManager::getInstance()->userId;
    if (userId <= 0) return;
    Json::Value root = storedTags();
    Json::Value list(Json::arrayValue);
    // Each tag is copied, so the stripping changes only the stored form: "vip gold" is saved as
    // "vipgold" while m_tags keeps the blank.
    for (std::string tag : m_tags) {
        // The stored text holds no blank, carriage return or line feed.
        tag.erase(
            std::remove_if(tag.begin(), tag.end(), [](char c) { return c == ' ' || c == '\r' || c == '\n'; }),
            tag.end());
        list.append(tag);
    }
    root[std::to_string(userId)] = list;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    std::string text = Json::writeString(writer, root);
    text.erase(
        std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\r' || c == '\n'; }),
        text.end());
    CCUserDefault::sharedUserDefault()->setStringForKey("userTags", text);
    CCUserDefault::sharedUserDefault()->flush();
}

void PushHelper::scheduleLocalNotification(const char* text, const char* key, int seconds) {
    if (text && key && seconds > 0) pushScheduleLocalNotification(text, key, seconds);
}

void PushHelper::cancelLocalNotification(const char* key) {
    if (key) pushCancelLocalNotification(key);
}

void PushHelper::postUserClickPush(CCDictionary* payload) {
    if (!payload) return;
    CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_USER_CLICK_PUSH", payload);
}

void pushSetTags(const std::vector<std::string>& tags) {
    PushService::getInstance()->setTags(std::set<std::string>(tags.begin(), tags.end()));
}

void pushSetAlias(const char* alias) {
    if (alias) PushService::getInstance()->setAlias(alias);
}

// The delay becomes an absolute time: 60 seconds asked at clock 1000 fires at 1060. The old entry
// goes first, so a key has at most one notification waiting.
void pushScheduleLocalNotification(const char* text, const char* key, int seconds) {
    if (!text || !key || seconds < 1) return;
    PushService* service = PushService::getInstance();
    service->deleteLocalNotification(key);
    service->scheduleLocalNotification(long(time(nullptr)) + seconds, text, key);
}

void pushCancelLocalNotification(const char* key) {
    if (key) PushService::getInstance()->deleteLocalNotification(key);
}
