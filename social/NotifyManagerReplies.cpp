// The store's inputs from the server: the counts reply, the notice push and the news reply; and
// the unread notices against the cached copy.
#include <cstdlib>
#include <cstring>

#include "gamedata/CGameJsonHelper.h"
#include "net/CGameSceneHttpManager.h"
#include "social/CGameNotification.h"
#include "social/SocialShellHooks.h"
#include "social/NotifyManager.h"
#include "ui/CGameNotificationNode.h"

USING_NS_CC;

namespace {

// The counted keys a counts reply sets, each to 0 when the reply leaves it out.
const char* const kReplyKeys[] = {
    NOTIFY_SERVICE, NOTIFY_REQUEST,  NOTIFY_ACCEPT,    NOTIFY_AUCTION,      NOTIFY_ENERGY,
    NOTIFY_NIUDAN,  NOTIFY_TEN_NIUDAN, NOTIFY_DAY,     NOTIFY_TASK,         NOTIFY_REGISTER,
    NOTIFY_EVENT,   NOTIFY_FIRST_PAY, NOTIFY_CORPS_INVITE, NOTIFY_CASINO,   NOTIFY_FREE_NIUDAN,
};

// The push words that raise their key to 1.
const char* const kPushKeys[] = {
    NOTIFY_REQUEST, NOTIFY_ACCEPT, NOTIFY_AUCTION,  NOTIFY_ENERGY,   NOTIFY_NIUDAN,
    NOTIFY_TEN_NIUDAN, NOTIFY_FREE_NIUDAN, NOTIFY_DAY, NOTIFY_TASK, NOTIFY_REGISTER,
    NOTIFY_EVENT,   NOTIFY_FIRST_PAY, NOTIFY_CORPS_INVITE,
};

const char kWildPrefix[] = "notify_wild_";
const char kBossPrefix[] = "notify_boss_";
// sizeof counts the closing zero, hence the minus 1: 12 characters. The one length is used to cut
// both prefixes, so the assertion stops the build if they come to differ.
constexpr size_t kPrefixLength = sizeof kWildPrefix - 1;
static_assert(sizeof kBossPrefix - 1 == kPrefixLength);

// compare() clamps to the text's end, so a text shorter than the prefix is simply unequal and
// needs no length check.
bool startsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// A reply value as an integer; anything but a number's text counts 0.
int intOf(CCObject* value) {
    CCString* text = dynamic_cast<CCString*>(value);
    return text ? std::atoi(text->getCString()) : 0;
}

// Only the exact text "true" counts as success; a null reply, a missing code or another type is a
// failure.
bool succeeded(CCDictionary* reply) {
    CCString* code = reply ? dynamic_cast<CCString*>(reply->objectForKey("optcode")) : nullptr;
    return code && code->m_sString == "true";
}

}  // namespace

// Treats the reply as a full snapshot: the listed keys and both dungeon maps are replaced, not
// merged. A failed reply, or one without a data dictionary, returns before anything changes, so
// the old counts stay and nothing is posted.
void NotifyManager::onNoticeCountsResponse(CCObject* object) {
    CCDictionary* reply = dynamic_cast<CCDictionary*>(object);
    if (!succeeded(reply)) return;
    CCDictionary* data = dynamic_cast<CCDictionary*>(reply->objectForKey("data"));
    if (!data) return;
    for (const char* key : kReplyKeys) setCount(key, intOf(data->objectForKey(key)));
    // Cleared first so that a dungeon the reply no longer names loses its old badge.
    m_map->wildBadges.clear();
    m_map->bossBadges.clear();
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(data, element) {
        // The number is read before the prefix is tested, so the offset is capped at the key's
        // length: a short key reads from its closing zero and gives 0. "notify_wild_12" skips 12
        // characters and gives 12.
        const std::string key = element->getStrKey();
        // A dungeon's key names it after the prefix; the number stops at its first non-digit.
        const int id = std::atoi(key.c_str() + std::min(key.size(), kPrefixLength));
        if (startsWith(key, kWildPrefix)) {
            m_map->wildBadges[id] = intOf(element->getObject());
        } else if (startsWith(key, kBossPrefix)) {
            m_map->bossBadges[id] = intOf(element->getObject());
        }
    }
    // Posted once, after counts and maps are filled, so an observer that looks at the store sees
    // the whole reply.
    postAllBadges();
}

void NotifyManager::onNoticeClearResponse(CCObject*) {
    // The local count is already 0; a failure changes nothing until the next reply or push.
}

// The push's content is itself JSON text, whose "notice" array holds words. Unlike a counts reply,
// a push touches just the badges it names and leaves the others as they are. Unknown words and
// items that are not texts are skipped.
void NotifyManager::onNoticePush(CCDictionary* message) {
    CCString* content = message ? dynamic_cast<CCString*>(message->objectForKey("content")) : nullptr;
    CCDictionary* body = content ? CGameJsonHelper::parseDictionary(content->m_sString) : nullptr;
    CCArray* words = body ? dynamic_cast<CCArray*>(body->objectForKey("notice")) : nullptr;
    if (words) {
        CCObject* item = nullptr;
        CCARRAY_FOREACH(words, item) {
            CCString* text = dynamic_cast<CCString*>(item);
            if (!text) continue;
            const std::string word = text->m_sString;
            bool counted = false;
            for (const char* key : kPushKeys) {
                if (word == key) {
                    setCount(key, 1);
                    counted = true;
                }
            }
            if (counted) continue;
            if (startsWith(word, kWildPrefix)) {
                // The prefix test has shown that the word has at least 12 characters, so the
                // offset stays inside it. "notify_wild_7" sets dungeon 7 to 1.
                m_map->wildBadges[std::atoi(word.c_str() + kPrefixLength)] = 1;
            } else if (startsWith(word, kBossPrefix)) {
                // notify_boss_4_2: boss 4 gets 2.
                const std::string rest = word.substr(kPrefixLength);
                const size_t cut = rest.find('_');
                // For "4_2" the cut is 1, so the value is read from "2", and the boss number below
                // stops at the underscore and gives 4. Without a second underscore the value is 0.
                const int value = cut == std::string::npos ? 0 : std::atoi(rest.c_str() + cut + 1);
                m_map->bossBadges[std::atoi(rest.c_str())] = value;
            } else if (word == NOTIFY_RANK) {
                m_map->pvpOpen = 1;
            } else if (word == "notice_news") {
                // This word carries no count, so the news list is fetched and onNewsResponse works
                // out the badge.
                CGameSceneHttpManager::getInstance()->requestNewsGet(
                    this, callfuncO_selector(NotifyManager::onNewsResponse), 0);
            }
        }
    }
    // Runs even when the push could not be read; the counts held are then posted again unchanged.
    postAllBadges();
}

void NotifyManager::onNewsResponse(CCObject* object) {
    CCDictionary* reply = dynamic_cast<CCDictionary*>(object);
    if (!succeeded(reply)) return;
    CCArray* news = dynamic_cast<CCArray*>(reply->objectForKey("data"));
    if (!news) return;
    // The news must be handed over before counting, since countUnreadNotices reads the active list
    // back through the hooks; the other way round it would count the old list.
    social::callHook(socialShellHooks().setNews, news, 0);
    setNoticeBadge(countUnreadNotices());
}

std::string NotifyManager::noticeCachePath() {
    return CCFileUtils::sharedFileUtils()->getWritablePath() + "notice.txt";
}

int NotifyManager::countUnreadNotices() const {
    CCArray* active = social::activeNews();
    const int n = active ? int(active->count()) : 0;
    CCDictionary* cache = CCDictionary::createWithContentsOfFile(noticeCachePath().c_str());
    CCArray* cached = cache ? dynamic_cast<CCArray*>(cache->objectForKey("notice")) : nullptr;
    // With no readable cache, as before the first save, every active entry is unread.
    if (!cached) return n;
    auto text = [](CCDictionary* entry, const char* key) {
        CCString* value = entry ? dynamic_cast<CCString*>(entry->objectForKey(key)) : nullptr;
        return value ? value->m_sString : std::string();
    };
    int unread = 0;
    for (int i = 0; i < n; ++i) {
        CCDictionary* entry = dynamic_cast<CCDictionary*>(active->objectAtIndex(i));
        // Ids are compared as integers, and an entry without one counts as 0.
        const int id = entry ? intOf(entry->objectForKey("newsId")) : 0;
        CCDictionary* match = nullptr;
        CCObject* item = nullptr;
        CCARRAY_FOREACH(cached, item) {
            CCDictionary* old = dynamic_cast<CCDictionary*>(item);
            if (old && intOf(old->objectForKey("newsId")) == id) {
                match = old;
                break;
            }
        }
        // The times are compared as text for any difference, not for which is later. With id 5
        // cached at "100", an active 5 at "100" is read, while 5 at "200" or a new id 6 is unread.
        if (!match || text(match, "updateTime") != text(entry, "updateTime")) ++unread;
    }
    return unread;
}

// Replaces the whole file with the active list, under the path and key that countUnreadNotices
// reads, so the saved entries then count as read. The stored badge count is not touched here.
void NotifyManager::saveNoticeCache() {
    CCArray* active = social::activeNews();
    CCDictionary* cache = CCDictionary::create();
    // setObject needs an object, so an empty array stands in when there is no news.
    cache->setObject(active ? active : CCArray::create(), "notice");
    // A failed write only means the same notices count as unread again.
    CCFileUtils::sharedFileUtils()->writeToFile(cache, noticeCachePath());
}
