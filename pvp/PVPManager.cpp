// The match's connection: start and end, the dispatcher of the facade's records, pairing and the
// start of the battle from the two line-ups.
#include "pvp/PVPManager.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "external/vxtrack_sdk/Classes/VXGameMessageInfo.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/MessageObj.h"
#include "gamedata/ServerReply.h"
#include "net/CGameSceneHttpManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "pvp/PvpMatchSeams.h"
#include "pvp/PvpMessage.h"
#include "services/Services.h"

// Runs one live match over the match server's connection. After connect, update drains the queued
// records each frame into dispatch, which moves the state from connecting through connected,
// entered and pairing to matched and accepts a reply only in a state that expects it. Pairing
// settles who is host and sends the player's line-up; the opponent's line-up then starts the
// battle in startMatch. Both devices must use one seed, so the host draws it and the guest adopts
// it. A record may end or replace the match, so g_match is checked again after each one.
USING_NS_CC;

std::string PVPManager::host;
int PVPManager::port = 0;
int PVPManager::violationLimit = 3;
int PVPManager::mostPeerCommands = 64;

namespace {

// Owns the reference that new created; null while there is no match.
PVPManager* g_match = nullptr;

// The result request's terms: those of the match of the moment.
class RunningMatchTerms final : public CGameSceneHttpManager::PvpMatchTermsSource {
public:
    // Returns false and leaves the output untouched when no match exists.
    bool runningTerms(CGameSceneHttpManager::PvpMatchTerms& out) const override {
        if (!g_match) return false;
        out.opponentUserId = g_match->opponentUid;
        out.doubleLose = g_match->doubleLose;
        out.boardId = g_match->boardId;
        out.mode = g_match->mode;
        return true;
    }
};
// Holds no match itself but looks up g_match on each call, so it can stay registered after a match
// has ended.
const RunningMatchTerms s_matchTerms;

void post(const char* name) {
    CCNotificationCenter::sharedNotificationCenter()->postNotification(name, MessageObj::create(name));
}

// A user id as the server writes it, read as the 32-bit value the game keeps; anything else
// matches no player.
bool readUid(const CCObject* value, long long* out) {
    const auto* text = dynamic_cast<const CCString*>(value);
    if (!text || text->m_sString.empty()) return false;
    // strtoll sets errno on failure but does not clear it on success, so an old value would look
    // like an error.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text->m_sString.c_str(), &end, 10);
    // The whole text has to be a number within 32 bits: "12a" fails on the leftover letter and
    // "2147483648" on the range.
    if (errno || *end || v < -2147483648LL || v > 2147483647LL) return false;
    *out = v;
    return true;
}

CCDictionary* heroEntry(const char* heroId, const char* level, const char* skillLevel) {
    CCDictionary* hero = CCDictionary::create();
    hero->setObject(CCString::create(heroId), "hero_id");
    hero->setObject(CCString::create(level), "hero_level");
    hero->setObject(CCString::create(skillLevel), "skill_level");
    hero->setObject(CCString::create("-1"), "hero_uid");
    return hero;
}

CCArray* intList(const std::vector<int>& values) {
    CCArray* list = CCArray::create();
    for (int v : values) list->addObject(CCString::createWithFormat("%d", v));
    return list;
}

CCDictionary* commander(const std::string& name, const std::string& id) {
    CCDictionary* c = CCDictionary::create();
    c->setObject(CCString::create(name), "commander_name");
    c->setObject(CCString::create(id), "commander_id");
    c->setObject(CCString::create("1"), "commander_skill_level");
    return c;
}

// The opponent's side from its line-up; it has no potion.
CCDictionary* remoteSide(const PvpMessage& ally) {
    CCDictionary* side = CCDictionary::create();
    CCDictionary* c = commander(ally.commanderName, ally.commanderId);
    CCArray* cards = CCArray::create();
    // Outside ranked play each hero gets the same level and skill level and no runes or equipment.
    // startMatch uses the same constants for the local side; if they differed, the two devices
    // would fight with different stats.
    if (!ally.ranked) {
        for (int id : ally.heroIds) {
            CCDictionary* hero = heroEntry(std::to_string(id).c_str(), "120", "23");
            hero->setObject(CCArray::create(), "rune");
            hero->setObject(CCArray::create(), "equip");
            cards->addObject(hero);
        }
    } else {
        c->setObject(CCString::createWithFormat("%d", ally.rank), "rank");
        for (const PvpAllyHero& h : ally.heroes) {
            CCDictionary* hero = heroEntry(std::to_string(h.heroId).c_str(), std::to_string(h.level).c_str(),
                                           std::to_string(h.skillLevel).c_str());
            hero->setObject(intList(h.equip), "equip");
            hero->setObject(intList(h.fequip), "fequip");
            hero->setObject(CCString::createWithFormat("%d", h.weapon), "weapon");
            cards->addObject(hero);
        }
    }
    side->setObject(c, "commander");
    side->setObject(cards, "fight_card_list");
    return side;
}

using ServerReply::intOf;

// A missing key or a value that is not an array gives an empty result. Entries that are not
// strings are skipped, so later ones move forward.
std::vector<int> intsOf(CCDictionary* d, const char* key) {
    std::vector<int> out;
    CCArray* list = d ? dynamic_cast<CCArray*>(d->objectForKey(key)) : nullptr;
    for (unsigned i = 0; list && i < list->count(); ++i)
        if (auto* s = dynamic_cast<CCString*>(list->objectAtIndex(i))) out.push_back(ServerReply::toInt(s));
    return out;
}

// The player's own ranked line-up, from the side the player state builds.
void readLocalSide(CCDictionary* side, PvpMessage& m) {
    // A null side, or one without these parts, leaves the names as they are and the hero list
    // empty.
    CCDictionary* c = side ? dynamic_cast<CCDictionary*>(side->objectForKey("commander")) : nullptr;
    if (c) {
        m.commanderName = c->valueForKey("commander_name")->m_sString;
        m.commanderId = c->valueForKey("commander_id")->m_sString;
    }
    CCArray* cards = side ? dynamic_cast<CCArray*>(side->objectForKey("fight_card_list")) : nullptr;
    for (unsigned i = 0; cards && i < cards->count(); ++i) {
        auto* card = dynamic_cast<CCDictionary*>(cards->objectAtIndex(i));
        if (!card) continue;
        PvpAllyHero h;
        h.heroId = intOf(card, "hero_id");
        h.level = intOf(card, "hero_level");
        h.skillLevel = intOf(card, "skill_level");
        h.equip = intsOf(card, "equip");
        h.fequip = intsOf(card, "fequip");
        h.weapon = intOf(card, "weapon");
        m.heroes.push_back(std::move(h));
    }
}

// The generator is seeded once per process so that two matches do not share their seeds.
int drawSeed() {
    // The shift binds tighter than the xor, so the process id is moved up 16 bits before it is
    // mixed with the time. The static makes this run on the first call only.
    static const bool seeded = (std::srand(unsigned(std::time(nullptr)) ^ unsigned(getpid()) << 16), true);
    (void)seeded;
    return PVPManager::seedOfDraw(std::rand());
}

}  // namespace

int PVPManager::seedOfDraw(int draw) {
    const double unit = double(draw < 0 ? 0 : draw) / 2147483648.0;  // [0, 1) for 0 to RAND_MAX
    // Maps a draw to 1 to 99999: 0 gives 1, 1073741824 gives 1 + int(49999.5) = 50000, and
    // 2147483647 gives 99999. Negative draws count as 0. The result stays positive, apart from the
    // -1 that reset uses for no seed.
    const int seed = 1 + int(unit * 99999.0);
    return seed > 99999 ? 99999 : seed;
}

PVPManager* PVPManager::getInstance() {
    return g_match;
}

PVPManager* PVPManager::createInstance() {
    // Ends the previous match first, so that there is one at most. Callers holding the old pointer
    // must fetch it again.
    destroyInstance();
    g_match = new PVPManager();
    g_match->reset();
    CGameSceneHttpManager::setPvpMatchTerms(&s_matchTerms);
    BattleMatchLink::setRunning(g_match);
    return g_match;
}

void PVPManager::destroyInstance() {
    PVPManager* match = g_match;
    // Cleared before the teardown, so that code reached from it, and the drain loop in update, see
    // that the match is over.
    g_match = nullptr;
    if (!match) return;
    // The link is cleared only if it still points to this match, so another one registered there
    // is left alone.
    if (BattleMatchLink::running() == match) BattleMatchLink::setRunning(nullptr);
    CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(match);
    // A release and not a delete, because update may hold a reference of its own while this runs.
    match->release();
}

void PVPManager::reset() {
    state = mode = 0;
    boardId.clear();
    opponentUid.clear();
    isHost = doubleLose = false;
    seed = -1.0;
    opponentReady = allyReceived = formationReceived = selfReady = preparationStarted = false;
    // -1 means the battle has not begun; startMatch sets both steps to 0.
    localStep = remoteStep = -1;
    catchUpTarget = -1;
    pendingKeys.clear();
    sendTimes.clear();
    heroIds.clear();
    stepClock = 0;
    commanderName.clear();
    commanderId = -1;
    rtt = -1.0;
    preparationStart = formationWaitStart = peerBackgroundTime = ownBackgroundTime = lastSendTime = stallStart = 0;
    shownSeconds = 0;
    peerFinishFrame = -1;
    lostConnection = false;
    violations = 0;
    sendFailed = false;
    CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
}

// Has to be called after createInstance, whose reset empties these fields, and before pairing,
// when sendAlly reads them.
void PVPManager::setLineup(const std::string& name, int id, const std::vector<int>& heroes) {
    commanderName = name;
    commanderId = id;
    heroIds = heroes;
}

void PVPManager::connect(int matchMode) {
    CCLogLevel(LogLevel::Info, "Start Connect");
    mode = matchMode;
    PvpConnection& link = PvpConnection::current();
    link.setFolder(mode, CCFileUtils::sharedFileUtils()->getWritablePath());
    state = kConnecting;
    // Throws away records queued by an earlier connection, which dispatch would otherwise take for
    // events of this one.
    while (link.pop(mode)) {
    }
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    // Removing any earlier registration first lets connect be called again without scheduling the
    // match twice.
    scheduler->unscheduleUpdateForTarget(this);
    scheduler->scheduleUpdateForTarget(this, 0, false);
    link.connect(mode, host, port);
    link.reconnect(mode);
}

void PVPManager::unpair() {
    // A paired match can no longer be unpaired. Before that, the request only asks: the match
    // stops when the server's answer arrives in dispatch.
    if (state != kMatched) PvpConnection::current().unpair(mode);
}

void PVPManager::stop() {
    // Ends the updates and the connection but keeps the object and its fields, so terms such as
    // the board id can still be read afterwards.
    CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
    PvpConnection::current().disconnect(mode);
    state = kIdle;
}

void PVPManager::update(float) {
    // A record may stop or even replace the match: keep this one alive through the drain.
    retain();
    PvpConnection& link = PvpConnection::current();
    // A copy, because handling a record may change mode while this queue is still being emptied.
    const int drainMode = mode;
    while (g_match == this) {
        std::unique_ptr<VXGameMessageInfo> record = link.pop(drainMode);
        if (!record) break;
        dispatch(*record);
    }
    if (g_match == this && state == kMatched) {
        // Checked after the drain, so records that did arrive are handled before the match is
        // given up.
        if (sendFailed) {
            CCLogLevel(LogLevel::Warning, "PvP: a move could not be sent: the connection is lost");
            connectionLost();
            stop();
        } else {
            checkClocks();
        }
    }
    // May destroy the match if a record replaced it, so nothing may touch its members after this.
    release();
}

bool PVPManager::routeIs(const std::string& route, const char* operation) const {
    // Mode 2 expects "pvp.qor_rank.entry" where other modes expect "pvp.qor.entry", so an answer
    // for the other kind of match is ignored.
    return route == std::string(mode == 2 ? "pvp.qor_rank." : "pvp.qor.") + operation;
}

void PVPManager::dispatch(const VXGameMessageInfo& r) {
    CCLogLevel(LogLevel::Debug, "NewMessage Type: %d, Message: %s, Route: %s, Ref: %s", r.kind, r.text.c_str(), r.route.c_str(),
          r.extra.c_str());
    // The text is parsed only when this is called, which the cases below do after checking the
    // state.
    auto optcode = [&r] {
        CCDictionary* body = CGameJsonHelper::parseDictionary(r.text);
        // The match server's verdict is a flag: anything but "", "0" and "false" is true.
        return ServerReply::boolOf(body, "optcode");
    };
    switch (r.kind) {
    case VXGameMessageInfo::kClientEvent:
        if (state == kConnecting && r.text == "PC_EV_CONNECTED" && r.route == "PC_ST_CONNECTED") {
            state = kConnected;
            // The server must accept this entry before pairing is requested; sendPair waits for
            // that reply.
            PvpConnection::current().entry(mode, std::to_string(CGameSceneHttpManager::getInstance()->userId));
        } else if (state == kMatched && r.text != "PC_EV_CONNECTED") {
            // The link went down (or failed, or was closed by the server) mid-match: whatever
            // it reconnects to has lost the board and the moves in flight.
            CCLogLevel(LogLevel::Warning, "PvP: %s during the match", r.text.c_str());
            connectionLost();
            stop();
        }
        return;
    case VXGameMessageInfo::kResponse:
        if (routeIs(r.route, "entry")) {
            if (state == kConnected && optcode()) {
                state = kEntered;
                sendPair();
            }
        } else if (routeIs(r.route, "pair")) {
            if (state == kEntered && optcode()) {
                post("MSG_PVP_STARTPAIR");
                state = kPairing;
            }
        } else if (routeIs(r.route, "savemove")) {
            if (state == kPairing || state == kMatched) onReplyTime(r.text);
        } else if (routeIs(r.route, "unpair")) {
            if (optcode()) stop();
        }
        return;
    case VXGameMessageInfo::kServerPush:
        if (r.route == "onPAIR") {
            // The push may overtake the reply to the pair request, so kEntered is accepted too.
            // The late reply then finds kMatched and is ignored.
            if (state == kEntered || state == kPairing) onPaired(r.text);
        } else if (r.route == "onMOVE") {
            // Moves are taken while pairing as well, so one that arrives ahead of the pairing push
            // is not lost.
            if (state != kPairing && state != kMatched) return;
            CCDictionary* body = CGameJsonHelper::parseDictionary(r.text);
            const auto* move = body ? dynamic_cast<CCString*>(body->objectForKey("move")) : nullptr;
            if (move) handleMove(move->m_sString);
        } else if (r.route == "onLEAVE") {
            if (state != kMatched) return;
            stop();
            opponentLeft();
        }
        return;
    case VXGameMessageInfo::kError:
        // The range test relies on the states from kConnecting to kPairing being declared in the
        // order they are passed through.
        if (state >= kConnecting && state <= kPairing) post("MSG_PVP_ERRORTOPAIR");
        else if (state == kMatched) connectionLost();
        stop();
        return;
    default:
        return;
    }
}

void PVPManager::sendPair() {
    // The mode and the domain are both part of the map name, so each combination asks for a
    // pairing under its own name.
    const std::string map = std::string(mode == 2 ? "map_pve_1207" : "map_pvp_1207") + "_" +
                            CGameSceneHttpManager::getInstance()->domainId;
    const int score = mode == 2 ? CGamePlayerInfoManager::getInstance()->getRankScore() : 0;
    PvpConnection::current().pair(mode, map, score, 0);
}

void PVPManager::onPaired(const std::string& text) {
    CCDictionary* body = CGameJsonHelper::parseDictionary(text);
    if (!body) return;
    if (CCArray* uids = dynamic_cast<CCArray*>(body->objectForKey("uids")); uids && uids->count() >= 2) {
        long long first = 0;
        // The first id listed is the host. For uids 7 and 9, player 7 becomes host against 9, and
        // player 9 becomes guest against 7. An unreadable first id makes this device the guest.
        const bool mine =
            readUid(uids->objectAtIndex(0), &first) && first == CGameSceneHttpManager::getInstance()->userId;
        const auto* other = dynamic_cast<CCString*>(uids->objectAtIndex(mine ? 1 : 0));
        opponentUid = other ? other->m_sString : "";
        isHost = mine;
    }
    boardId = body->valueForKey("board_id")->m_sString;
    state = kMatched;
    sendAlly();
}

void PVPManager::sendAlly() {
    PvpMessage m;
    m.kind = PvpMessageKind::kSendAlly;
    // Only the host draws. The guest leaves its message's seed at the default and takes the host's
    // value in startMatch.
    if (isHost) {
        m.seed = drawSeed();
        seed = m.seed;
    }
    m.ranked = mode == 2;
    if (!m.ranked) {
        m.commanderName = commanderName;
        m.commanderId = std::to_string(commanderId);
        // At most ten heroes are sent: a list of 12 is cut to the first 10, and a shorter one goes
        // out as it is.
        m.heroIds.assign(heroIds.begin(), heroIds.begin() + std::min<size_t>(heroIds.size(), 10));
    } else {
        readLocalSide(Services::battles().localSide(), m);
        m.rank = CGamePlayerInfoManager::getInstance()->getRankTier();
    }
    sendMove(m);
}

void PVPManager::startMatch(const PvpMessage& ally) {
    // A line-up that arrives again must not start the battle a second time.
    if (allyReceived) return;
    allyReceived = true;
    CCDictionary* local = nullptr;
    if (mode == 1) {
        local = CCDictionary::create();
        local->setObject(CCString::create("0"), "potion_id");
        local->setObject(commander(commanderName, std::to_string(commanderId)), "commander");
        CCArray* cards = CCArray::create();
        for (size_t i = 0; i < 10; ++i) {
            // Missing places are filled with hero id 0, so 7 chosen heroes still give ten entries,
            // the last three with id 0.
            const int id = i < heroIds.size() ? heroIds[i] : 0;
            CCDictionary* hero = heroEntry(std::to_string(id).c_str(), "120", "23");
            hero->setObject(CCArray::create(), "rune");
            hero->setObject(CCArray::create(), "equip");
            cards->addObject(hero);
        }
        local->setObject(cards, "fight_card_list");
    } else {
        local = Services::battles().localSide();
    }
    CCDictionary* description = CCDictionary::create();
    if (local) description->setObject(local, "local");
    description->setObject(remoteSide(ally), "remote");
    // Set before the battle starts, so that both sides begin from the host's number. A negative
    // seed from the peer becomes 0.
    if (!isHost) seed = ally.seed < 0 ? 0 : ally.seed;
    Services::battles().startPvpBattle(mode == 1 ? PvpMode::Arena : PvpMode::Ranked, isHost, description);
    Services::overlays().unblockTouches();
    // The step counters leave -1 only now, after the battle has been started.
    remoteStep = 0;
    localStep = 0;
}
