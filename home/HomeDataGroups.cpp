// The groups of the collection: the group/get reply read into groups, and the two saves (a home
// group through group/set, the PvP team through pvp/setgroups) with their replies.
#include <string>

#include "gamedata/ServerReply.h"
#include "home/HomeData.h"
#include "home/HomeRosters.h"
#include "home/ServerRecord.h"
#include "net/CGameSceneHttpManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"

USING_NS_CC;

namespace {

// Also tags the pending save, so that each reply handler can tell whether the pending group is its
// own.
constexpr int kPvpTeamKind = 10;
// Places 0 to 4 of a group form row 1, the later ones row 2.
constexpr unsigned kFirstRow = 5;

// An entry that is no HomeCard reads as id 0, so two such places compare as equal.
int idAt(CCArray* cards, unsigned i, bool heroId) {
    auto* card = dynamic_cast<HomeCard*>(cards->objectAtIndex(i));
    if (!card) return 0;
    return heroId ? card->getHeroId() : card->getCardId();
}

// Adds the comma only between entries: 12 and then 7 give "12,7".
void append(std::string& text, int id) {
    if (!text.empty()) text += ',';
    text += std::to_string(id);
}

void hideLoading() {
    Services::overlays().hideLoading();
}

void releasePvpCards() {
    HomeRosters::getInstance()->releasePvpGroupCards();
}

// Retains the new value before releasing the old one, so storing the object already in the slot
// cannot free it. A null value just empties the slot.
template <typename T>
void hold(T*& slot, T* value) {
    CC_SAFE_RETAIN(value);
    CC_SAFE_RELEASE(slot);
    slot = value;
}

}  // namespace

// Builds a complete new array and swaps it in at the end; a null reply keeps the groups already
// held. Entries that are no dictionary are skipped.
void HomeData::setGroups(CCArray* groups) {
    if (!groups) return;
    CCArray* built = CCArray::create();
    for (unsigned i = 0; i < groups->count(); ++i) {
        auto* d = dynamic_cast<CCDictionary*>(groups->objectAtIndex(i));
        if (!d) continue;
        // Only the first group has a commander.
        const int commander = i == 0 ? recordInt(d, "commander") : -1;
        auto* group = new Group(recordInt(d, "id"), recordInt(d, "level"), commander,
                                dynamic_cast<CCArray*>(d->objectForKey("list")));
        built->addObject(group);
        // The array has retained the group, so the reference from new is given up here; keeping it
        // would leak the group.
        group->release();
    }
    hold(m_groups, built);
}

// Holds the group, the new cards and the target until the reply, because the group itself changes
// only once the server has agreed. An unchanged group sends no request and calls back at once,
// before this method returns. The PvP kind takes its own path.
void HomeData::saveGroup(Group* group, CCArray* newCards, CCObject* target, SEL_CallFunc callback, int kind) {
    if (!group || !newCards) return;
    if (kind == kPvpTeamKind) {
        savePvpTeam(group, newCards);
        return;
    }
    // The target is retained only if there is a callback to make. A target still held from an
    // earlier save is released here without being called.
    hold(m_saveTarget, callback ? target : nullptr);
    m_saveCallback = callback;
    CCArray* cards = group->getCards();
    bool same = cards && cards->count() == newCards->count();
    // Compares place by place, so a mere change of order counts: cards 3,7 against 7,3 are sent to
    // the server.
    for (unsigned i = 0; same && i < newCards->count(); ++i) same = idAt(cards, i, false) == idAt(newCards, i, false);
    if (same) {
        callSaveCallback();
        hideLoading();
        return;
    }
    // References of an earlier save are dropped before the new ones are stored, and kind 0 then
    // marks the pending group as one for onSaveGroup.
    endPendingSave();
    hold(m_pendingGroup, group);
    hold(m_pendingCards, newCards);
    m_pendingKind = 0;
    std::string text;
    // Every place is written, a non-card as 0, so the cards behind it keep their position in the
    // text.
    for (unsigned i = 0; i < newCards->count(); ++i) append(text, idAt(newCards, i, false));
    if (m_saveTarget) Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestGroupSet(this, callfuncO_selector(HomeData::onSaveGroup),
                                                          group->getLevel(), 1, text.c_str(),
                                                          Group::getFightScoreOf(newCards));
}

// On success the new cards are written into the group; on failure its cards stay as they were. The
// callback runs in both cases, so it is no sign of success. A pending PvP save is left untouched.
void HomeData::onSaveGroup(CCObject* reply) {
    Group* group = m_pendingKind == 0 ? m_pendingGroup : nullptr;
    CCArray* newCards = m_pendingKind == 0 ? m_pendingCards : nullptr;
    if (group && newCards && ServerReply::succeeded(reply)) {
        CCArray* cards = group->getCards();
        CCObject* o = nullptr;
        // Cards that leave the group are unmarked while its old list is still intact; after
        // removeAllObjects they could no longer be found here.
        CCARRAY_FOREACH(cards, o) {
            auto* card = dynamic_cast<HomeCard*>(o);
            if (card && !newCards->containsObject(card)) {
                card->setGroupId(0);
                card->setRow(0);
            }
        }
        for (unsigned i = 0; i < newCards->count(); ++i) {
            auto* card = dynamic_cast<HomeCard*>(newCards->objectAtIndex(i));
            if (!card) continue;
            // Cards refer to their group by its level, not by its id. The card at index 4 gets row
            // 1, the one at index 5 row 2.
            card->setGroupId(group->getLevel());
            card->setRow(i < kFirstRow ? 1 : 2);
        }
        if (cards) {
            cards->removeAllObjects();
            cards->addObjectsFromArray(newCards);
        }
    }
    if (group) endPendingSave();
    callSaveCallback();
    hideLoading();
}

// Both fields are emptied before the call, so a callback that starts another save can store its
// own target without having it wiped afterwards. The reference taken by saveGroup is released
// last, which keeps the target alive during its own callback.
void HomeData::callSaveCallback() {
    CCObject* target = m_saveTarget;
    SEL_CallFunc callback = m_saveCallback;
    m_saveTarget = nullptr;
    m_saveCallback = nullptr;
    if (!target) return;
    // The save keeps its target from being freed, and other owners may keep it as well: a
    // screen that has left the stage is gone all the same, and there is nobody to tell.
    auto* node = dynamic_cast<CCNode*>(target);
    if (callback && (!node || node->isRunning())) (target->*callback)();
    target->release();
}

// Leaves the save target, the callback and the pending kind alone; a null pending group is what
// tells the handlers that nothing is waiting.
void HomeData::endPendingSave() {
    CC_SAFE_RELEASE_NULL(m_pendingGroup);
    CC_SAFE_RELEASE_NULL(m_pendingCards);
    CC_SAFE_RELEASE_NULL(m_pvpIdsBefore);
}

// Compares the teams by hero id and sends only a changed order of equal length; lists of different
// length send nothing. The PvP group cards are released on every path.
void HomeData::savePvpTeam(Group* group, CCArray* newCards) {
    CCArray* cards = group->getCards();
    if (cards && cards->count() == newCards->count()) {
        bool same = true;
        for (unsigned i = 0; same && i < newCards->count(); ++i)
            same = idAt(cards, i, true) == idAt(newCards, i, true);
        if (same) {
            endPendingSave();
        } else {
            CCArray* before = CGamePlayerInfoManager::getInstance()->getPvpGroup();
            // The new order first, then the rest of the PvP list in its own order. The PvP list
            // holds heroes only: the empty places of a short team are no entries of it.
            CCArray* remainder = before ? CCArray::createWithArray(before) : CCArray::create();
            CCArray* ids = CCArray::create();
            std::string text;
            for (unsigned i = 0; i < newCards->count(); ++i) {
                const int heroId = idAt(newCards, i, true);
                if (heroId <= 0) continue;
                // Removes one entry per chosen hero, so that nobody is listed twice. With the list
                // 5,8,9,2 and the team 9,5 the remainder is 8,2 and the text sent is "9,5,8,2".
                for (unsigned r = 0; r < remainder->count(); ++r) {
                    if (recordInt(remainder->objectAtIndex(r)) == heroId) {
                        remainder->removeObjectAtIndex(r);
                        break;
                    }
                }
                ids->addObject(CCString::createWithFormat("%d", heroId));
                append(text, heroId);
            }
            CCObject* o = nullptr;
            CCARRAY_FOREACH(remainder, o) {
                if (recordInt(o) <= 0) continue;
                ids->addObject(o);
                append(text, recordInt(o));
            }
            endPendingSave();
            hold(m_pendingGroup, group);
            hold(m_pendingCards, newCards);
            // The old list is retained before the player state receives the new one, so it is
            // still there to restore if the server refuses.
            hold(m_pvpIdsBefore, before);
            m_pendingKind = kPvpTeamKind;
            // The player state shows the new order at once, ahead of the reply; onSaveGroupPvp
            // takes it back on failure.
            CGamePlayerInfoManager::getInstance()->setPvpGroup(ids);
            CGameSceneHttpManager::getInstance()->requestPvpSetGroups(
                this, callfuncO_selector(HomeData::onSaveGroupPvp), CCString::create(text));
        }
    }
    releasePvpCards();
}

// A success needs no further change, as the new order is already in the player state. A reply with
// no PvP save pending only releases the PvP cards.
void HomeData::onSaveGroupPvp(CCObject* reply) {
    const bool pending = m_pendingKind == kPvpTeamKind && m_pendingGroup;
    if (pending && !ServerReply::succeeded(reply)) {
        // The server kept the old order: so does the player state, and the player learns why.
        CGamePlayerInfoManager::getInstance()->setPvpGroup(m_pvpIdsBefore);
        auto* d = dynamic_cast<CCDictionary*>(reply);
        Services::overlays().showErrorCode(recordInt(d, "errcode"));
    }
    releasePvpCards();
    if (pending) endPendingSave();
}
