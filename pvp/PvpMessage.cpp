/*
 * Turns PvpMessage values into the flat texts the two clients exchange, and back again. Encoding
 * writes the MT pair first and then the fields of that kind through a Writer; decoding indexes the
 * text in a Reader, finds the kind in the same name table, fills the fields and checks the ranges
 * set for that kind. A failed check turns the kind into kInvalid. The two switches and the two
 * line-up functions must stay in step, since a key renamed on one side reads as missing on the
 * other. Nothing here keeps state between calls.
 */
#include "pvp/PvpMessage.h"

#include <algorithm>
#include <cstdlib>

#include "cocos2d.h"
#include "gamedata/ServerReply.h"
#include "ui/KeyValueString.h"

USING_NS_CC;

namespace {

struct KindName {
    PvpMessageKind kind;
    const char* type;
};

// One table serves both directions. A kind without a row, such as kInvalid, encodes with an empty
// MT value and is not recognised on decoding.
constexpr KindName kKinds[] = {
    {PvpMessageKind::kSendAlly, "SENDALLY"},    {PvpMessageKind::kStartGame, "STARTGAME"},
    {PvpMessageKind::kAdjust, "adjust"},        {PvpMessageKind::kStep, "st"},
    {PvpMessageKind::kOp, "op"},                {PvpMessageKind::kOpBack, "opb"},
    {PvpMessageKind::kBattleFinish, "bf"},      {PvpMessageKind::kBattleFinishBack, "bfb"},
    {PvpMessageKind::kEnterBackground, "ebg"},  {PvpMessageKind::kEnterForeground, "efg"},
    {PvpMessageKind::kOpponentLeft, "ol"},      {PvpMessageKind::kGameOver, "go"},
};

class Writer {
public:
    // Adds the pair as it stands, with no escaping: a step count of 12 becomes "ct:12,". Free text
    // could contain a separator, which is why writeAlly() passes the names through
    // keyValueSafeText() first.
    void put(const std::string& key, const std::string& value) { m_text += key + ':' + value + ','; }
    void put(const std::string& key, long value) { put(key, std::to_string(value)); }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

// The text is read once into an index: a long text from the other client costs one pass, not
// one copy for every key looked up.
struct Reader {
    KeyValueIndex index;
    explicit Reader(const std::string& text) : index(text.c_str()) {}
    std::string value(const std::string& key) const { return std::string(index.value(key)); }
    // A number that does not fit an int reads as 0, as a missing one does.
    int number(const std::string& key) const { return ServerReply::boundedInt(index.value(key), 0); }
    // Caps the top only: a count of 500 with a most of 16 gives 16, and a count below 1 leaves the
    // caller's loop empty.
    int count(const std::string& key, int most) const { return std::min(index.count(key), most); }
    bool has(const std::string& key) const { return index.has(key); }
};

bool inRange(int v, int low, int high) {
    return v >= low && v <= high;
}

std::vector<int> readList(const Reader& r, const std::string& countKey, const std::string& prefix) {
    std::vector<int> out;
    for (int j = 0, n = r.count(countKey, PvpMessage::kMostEquip); j < n; ++j)
        out.push_back(r.number(prefix + std::to_string(j)));
    return out;
}

void writeAlly(Writer& w, const PvpMessage& m) {
    // Leaving the key out for a negative seed lets the receiver keep its default of -1.
    if (m.seed >= 0) w.put("rs", m.seed);
    w.put("cn", keyValueSafeText(m.commanderName));
    w.put("ci", keyValueSafeText(m.commanderId));
    // The normal form has ten hi keys whatever the list holds: three heroes give hi0 to hi2, then
    // zeros in hi3 to hi9.
    if (!m.ranked) {
        for (int i = 0; i < PvpMessage::kMostHeroes; ++i)
            w.put("hi" + std::to_string(i), i < int(m.heroIds.size()) ? m.heroIds[size_t(i)] : 0);
        return;
    }
    w.put("cr", m.rank);
    const int n = std::min(int(m.heroes.size()), PvpMessage::kMostHeroes);
    // Written even when it is 0, because the presence of hc is what tells readAlly() that the
    // line-up is ranked.
    w.put("hc", n);
    for (int i = 0; i < n; ++i) {
        const PvpAllyHero& h = m.heroes[size_t(i)];
        // Hero 2 gets the prefix h2, so its level is h2l, its equip count h2ec and its first equip
        // entry h2e0.
        const std::string p = "h" + std::to_string(i);
        w.put(p + "i", h.heroId);
        w.put(p + "l", h.level);
        w.put(p + "s", h.skillLevel);
        w.put(p + "ec", long(h.equip.size()));
        for (size_t j = 0; j < h.equip.size(); ++j) w.put(p + "e" + std::to_string(j), h.equip[j]);
        w.put(p + "fc", long(h.fequip.size()));
        for (size_t j = 0; j < h.fequip.size(); ++j) w.put(p + "f" + std::to_string(j), h.fequip[j]);
        w.put(p + "w", h.weapon);
    }
}

// Appends to the lists of m, so it needs a fresh message. Only a seed out of range makes it return
// false.
bool readAlly(const Reader& r, PvpMessage& m) {
    // The seed is the host's draw from 0 to 99999; a guest seeds its battle with it.
    if (r.has("rs")) {
        m.seed = r.number("rs");
        if (!inRange(m.seed, 0, 99999)) return false;
    }
    m.commanderName = r.value("cn");
    m.commanderId = r.value("ci");
    m.ranked = r.has("hc");
    if (!m.ranked) {
        for (int i = 0; i < PvpMessage::kMostHeroes; ++i) m.heroIds.push_back(r.number("hi" + std::to_string(i)));
        return true;
    }
    m.rank = r.number("cr");
    for (int i = 0, n = r.count("hc", PvpMessage::kMostHeroes); i < n; ++i) {
        const std::string p = "h" + std::to_string(i);
        PvpAllyHero h;
        h.heroId = r.number(p + "i");
        h.level = r.number(p + "l");
        h.skillLevel = r.number(p + "s");
        h.equip = readList(r, p + "ec", p + "e");
        h.fequip = readList(r, p + "fc", p + "f");
        h.weapon = r.number(p + "w");
        m.heroes.push_back(std::move(h));
    }
    return true;
}

}  // namespace

const char* pvpMessageType(PvpMessageKind kind) {
    for (const KindName& k : kKinds)
        if (k.kind == kind) return k.type;
    return "";
}

int mirrorPvpSide(int side) {
    return side == 0 ? 1 : side == 1 ? 0 : side;
}

std::string encodePvpMessage(const PvpMessage& m) {
    Writer w;
    w.put("MT", pvpMessageType(m.kind));
    switch (m.kind) {
    case PvpMessageKind::kSendAlly:
        writeAlly(w, m);
        break;
    case PvpMessageKind::kAdjust:
        for (int i = 0; i < PvpMessage::kCells; ++i)
            w.put("o" + std::to_string(i), i < int(m.cells.size()) ? m.cells[size_t(i)] : -1);
        break;
    case PvpMessageKind::kStep:
        w.put("ct", m.stepCount);
        break;
    case PvpMessageKind::kOp:
        w.put("key", m.key);
        w.put("sp", m.side);
        w.put("sh", m.slot);
        w.put("rp", m.targetSide);
        w.put("rh", m.targetSlot);
        // The first parameter travels unsigned, so -1 goes as 4294967295.
        w.put("tc", std::to_string(static_cast<unsigned long>(static_cast<unsigned>(m.param))));
        w.put("tt", keyValueReal(m.stepClock));
        w.put("ltc", m.frame);
        break;
    case PvpMessageKind::kOpBack:
        w.put("key", m.key);
        // decodePvpMessage() does not read this tc back; the frame of this kind travels in ltc.
        w.put("tc", -1);
        w.put("tt", keyValueReal(m.stepClock));
        w.put("ltc", m.frame);
        break;
    case PvpMessageKind::kBattleFinish:
        w.put("key", m.key);
        w.put("tc", m.frame);
        w.put("win", m.win ? 1 : 0);
        break;
    case PvpMessageKind::kBattleFinishBack:
        w.put("key", m.key);
        break;
    // Kinds without fields travel as the MT pair alone, such as "MT:ebg,".
    default:
        break;
    }
    return w.text();
}

PvpMessage decodePvpMessage(const std::string& text) {
    const Reader r(text);
    PvpMessage m;
    const std::string type = r.value("MT");
    PvpMessageKind kind = PvpMessageKind::kInvalid;
    for (const KindName& k : kKinds)
        if (type == k.type) kind = k.kind;
    bool ok = true;
    switch (kind) {
    case PvpMessageKind::kSendAlly:
        ok = readAlly(r, m);
        break;
    case PvpMessageKind::kAdjust:
        // Stops at the first cell outside -1 to 9; the message is then refused as a whole.
        for (int i = 0; i < PvpMessage::kCells && ok; ++i) {
            const int cell = r.number("o" + std::to_string(i));
            ok = inRange(cell, -1, PvpMessage::kCells - 1);
            m.cells.push_back(cell);
        }
        break;
    case PvpMessageKind::kStep:
        m.stepCount = r.number("ct");
        ok = m.stepCount >= 0;
        break;
    case PvpMessageKind::kOp:
        m.key = r.number("key");
        m.side = r.number("sp");
        m.slot = r.number("sh");
        m.targetSide = r.number("rp");
        m.targetSlot = r.number("rh");
        // Parsed as unsigned, since number() would turn 4294967295 into 0.
        m.param = std::strtoul(r.value("tc").c_str(), nullptr, 10);
        m.stepClock = keyValueRealValue(r.value("tt"));
        m.frame = r.number("ltc");
        // The acting side and slot must be real ones, while the target's may be -1, the default in
        // the struct: sp:2 is refused, rp:-1 passes.
        ok = inRange(m.side, 0, 1) && inRange(m.slot, 0, 9) && inRange(m.targetSide, -1, 1) &&
             inRange(m.targetSlot, -1, 9) && m.frame >= 0;
        break;
    case PvpMessageKind::kOpBack:
        m.key = r.number("key");
        m.stepClock = keyValueRealValue(r.value("tt"));
        m.frame = r.number("ltc");
        ok = m.frame >= 0;
        break;
    case PvpMessageKind::kBattleFinish:
        m.key = r.number("key");
        m.frame = r.number("tc");
        m.win = r.number("win") != 0;
        break;
    case PvpMessageKind::kBattleFinishBack:
        m.key = r.number("key");
        break;
    default:
        break;
    }
    // Fields already read stay filled after a refusal, so a caller has to look at kind first.
    m.kind = ok ? kind : PvpMessageKind::kInvalid;
    return m;
}
