// A battle record as another player's replay brings it, read by the replay reader and, put in
// a property list as the first battle's resource holds it, by the older reader.
#include "battle/BattleSetup.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "pvp/BattleRecord.h"

USING_NS_CC;

namespace {

std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else if (c >= 0x20 || c == '\n' || c == '\t') out += char(c);
    }
    return out;
}

}  // namespace

QOR_FUZZ_TARGET(battle_record) {
    const std::string text = qorfuzz::text(data, size).c_str();
    qorfuzz::resourceDir();
    decodeBattleRecord(text.c_str());
    const std::string path = qorfuzz::resourceDir() + "intro.plist";
    qorfuzz::writeFile(path,
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                       "<key>battleRecord</key><string>" + xmlEscaped(text) + "</string></dict></plist>\n");
    decodeIntroBattleRecord(path.c_str());
    BattleSetup::shared().replayCommands.clear();
    qorfuzz::endInput();
}
