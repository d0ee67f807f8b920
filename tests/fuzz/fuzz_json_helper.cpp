// JSON text from the server or a resource file into engine containers, read as text and as a
// file, as a dictionary and as an array.
#include "gamedata/CGameJsonHelper.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

QOR_FUZZ_TARGET(json_helper) {
    const std::string text = qorfuzz::text(data, size);
    CGameJsonHelper::parseDictionary(text);
    if (!CGameJsonHelper::parseArray(text) && !text.empty()) __builtin_trap();
    qorfuzz::writeFile(qorfuzz::resourceDir() + "fuzz.json", text);
    CGameJsonHelper::loadDictionaryFile("fuzz.json");
    CGameJsonHelper::loadArrayFile("fuzz.json");
    qorfuzz::endInput();
}
