// The store's inputs from the server: the counts reply, the notice push and the news reply; and
// the unread notices against the cached copy.
#include <cstdlib>
#include <cstring>

#include "gamedata/CGameJsonHelper.h"
#include "gamedata/ServerReply.h"
#include "net/CGameSceneHttpManager.h"
#include "player/CGameNotification.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/NotifyManager.h"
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

// Both prefixes must match the start of a key or word in full; what follows them is the dungeon's
// number.
const char kWildPrefix[] = "notify_wild_";
const char kBossPrefix[] = "notify_boss_";
// The sizeof counts the closing null character, so 1 is taken off: "notify_wild_" gives 12.
constexpr size_t kPrefixLength = sizeof kWildPrefix - 1;
// This one length is used to skip either prefix, so a prefix of a different length has to stop the
// build here instead of cutting the number at the wrong place.
static_assert(sizeof kBossPrefix - 1 == kPrefixLength);

// The compare stops at the end of a text shorter than the prefix and then reports a difference, so
// short or empty text is simply no match.
bool startsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

}  // namespace

// A failed reply or one without data leaves the old counts and markers standing. A good one is a
// full snapshot: it overwrites each key in kReplyKeys and rebuilds both marker maps before
// anything is posted.
void NotifyManager::onNoticeCountsResponse(CCObject* object) {
    if (!ServerReply::succeeded(object)) return;
    CCDictionary* data = ServerReply::data(object);
    if (!data) return;
    for (const char* key : kReplyKeys) setCount(key, ServerReply::intOf(data, key));
    // The maps are emptied first because the loop below only writes the dungeons the reply names;
    // without this a dungeon left out would keep its old marker.
    m_map->wildBadges.clear();
    m_map->bossBadges.clear();
    CCDICT_FOREACH(data, element) {
        // The number is read before the prefix is checked, so the offset is capped at the key's
        // length: a short key gives an empty text and 0, which neither branch uses.
        // "notify_wild_17" gives 17.
        const std::string key = element->getStrKey();
        // A dungeon's key names it after the prefix; the number stops at its first non-digit.
        const int id = std::atoi(key.c_str() + std::min(key.size(), kPrefixLength));
        if (startsWith(key, kWildPrefix)) {
            m_map->wildBadges[id] = ServerReply::toInt(element->getObject());
        } else if (startsWith(key, kBossPrefix)) {
            m_map->bossBadges[id] = ServerReply::toInt(element->getObject());
        }
    }
    // Posting comes last, so listeners read counts and markers taken from the same reply.
    postAllBadges();
}

void NotifyManager::onNoticeClearResponse(CCObject*) {
    // The local count is already 0; a failure changes nothing until the next reply or push.
}

// The message's "content" is itself JSON text, whose "notice" array lists the words. Unlike the
// counts reply this only merges: keys and dungeons the words don't name keep their values.
void NotifyManager::onNoticePush(CCDictionary* message) {
    CCString* content = message ? dynamic_cast<CCString*>(message->objectForKey("content")) : nullptr;
    CCDictionary* body = content ? CGameJsonHelper::parseDictionary(content->m_sString) : nullptr;
    // Each layer that is absent or of another type turns into null here, so a malformed push ends
    // with no words and changes no count.
    CCArray* words = body ? dynamic_cast<CCArray*>(body->objectForKey("notice")) : nullptr;
    if (words) {
        CCObject* item = nullptr;
        CCARRAY_FOREACH(words, item) {
            CCString* text = dynamic_cast<CCString*>(item);
            if (!text) continue;
            const std::string word = text->m_sString;
            bool counted = false;
            // Counted keys are compared as whole words, and a hit skips the prefix tests further
            // down.
            for (const char* key : kPushKeys) {
                if (word == key) {
                    setCount(key, 1);
                    counted = true;
                }
            }
            if (counted) continue;
            if (startsWith(word, kWildPrefix)) {
                m_map->wildBadges[std::atoi(word.c_str() + kPrefixLength)] = 1;
            } else if (startsWith(word, kBossPrefix)) {
                // notify_boss_4_2: boss 4 gets 2.
                const std::string rest = word.substr(kPrefixLength);
                // For "notify_boss_4_2" the rest is "4_2" and the cut is at 1, so the value is
                // read from "2", while the dungeon's number stops at the underscore and gives 4.
                // Without a second underscore, as in "notify_boss_4", the value is 0.
                const size_t cut = rest.find('_');
                const int value = cut == std::string::npos ? 0 : std::atoi(rest.c_str() + cut + 1);
                m_map->bossBadges[std::atoi(rest.c_str())] = value;
            } else if (word == NOTIFY_RANK) {
                m_map->pvpOpen = 1;
            } else if (word == "notice_news") {
                // This word brings no count of its own. It only starts a request, and the notice
                // badge changes later, when onNewsResponse has the list to compare.
                CGameSceneHttpManager::getInstance()->requestNewsGet(
                    this, callfuncO_selector(NotifyManager::onNewsResponse), 0);
            }
        }
    }
    postAllBadges();
}

// The news is stored before the count because countUnreadNotices takes its list from the player
// info manager, not from this reply.
void NotifyManager::onNewsResponse(CCObject* object) {
    if (!ServerReply::succeeded(object)) return;
    CCArray* news = ServerReply::arrayOf(ServerReply::dictionary(object), "data");
    if (!news) return;
    CGamePlayerInfoManager::getInstance()->setNews(news, 0);
    setNoticeBadge(countUnreadNotices());
}

std::string NotifyManager::noticeCachePath() {
    return CCFileUtils::sharedFileUtils()->getWritablePath() + "notice.txt";
}

// An active notice is unread when the cache has no entry with its newsId, or has one with a
// different updateTime. With 1, 2 and 3 active and a cache holding 1 unchanged and 2 with another
// time, the result is 2.
int NotifyManager::countUnreadNotices() const {
    CCArray* active = CGamePlayerInfoManager::getInstance()->getActiveNews();
    const int n = active ? int(active->count()) : 0;
    CCDictionary* cache = CCDictionary::createWithContentsOfFile(noticeCachePath().c_str());
    CCArray* cached = cache ? dynamic_cast<CCArray*>(cache->objectForKey("notice")) : nullptr;
    // With no usable cache, as before the first save, every active notice counts as unread.
    if (!cached) return n;
    int unread = 0;
    for (int i = 0; i < n; ++i) {
        CCDictionary* entry = dynamic_cast<CCDictionary*>(active->objectAtIndex(i));
        const int id = ServerReply::intOf(entry, "newsId");
        CCDictionary* match = nullptr;
        CCObject* item = nullptr;
        CCARRAY_FOREACH(cached, item) {
            CCDictionary* old = dynamic_cast<CCDictionary*>(item);
            if (old && ServerReply::intOf(old, "newsId") == id) {
                match = old;
                // The first cached entry with the id decides; a later duplicate is not looked at.
                break;
            }
        }
        if (!match || ServerReply::textOf(match, "updateTime") != ServerReply::textOf(entry, "updateTime"))
            ++unread;
    }
    return unread;
}

// The file is replaced by the whole active list, so notices no longer active drop out of it, and
// an edited notice becomes unread again through its new updateTime.
void NotifyManager::saveNoticeCache() {
    CCArray* active = CGamePlayerInfoManager::getInstance()->getActiveNews();
    CCDictionary* cache = CCDictionary::create();
    // An empty array takes the place of a missing list, so the dictionary is never handed a null
    // object.
    cache->setObject(active ? active : CCArray::create(), "notice");
    // A failed write only means the same notices count as unread again.
    CCFileUtils::sharedFileUtils()->writeToFile(cache, noticeCachePath());
}
