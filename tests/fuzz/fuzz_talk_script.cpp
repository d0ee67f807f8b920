// A talk script as the text table brings it: the input is the language's text file, read into
// the table; every script whose count it names is read, and every line of the file is parsed as
// a talk line.
#include <sstream>

#include "session/CGameTalkScript.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

USING_NS_CC;

namespace {

void checkLine(const CGameTalkLine& line) {
    for (const std::string* field : {&line.portrait, &line.name, &line.text})
        if (field->size() > CGameTalkLine::kFieldLimit) __builtin_trap();
}

}  // namespace

QOR_FUZZ_TARGET(talk_script) {
    const std::string text = qorfuzz::text(data, size);
    qorfuzz::writeFile(qorfuzz::resourceDir() + TranslationDirector::fileNameForLanguage(1), text);
    TranslationDirector::purge();
    TranslationDirector::getInstance()->loadLanguage(1);

    std::istringstream lines(text);
    std::string line;
    int scripts = 0;
    while (std::getline(lines, line)) {
        checkLine(CGameTalkLine::parse(line.c_str()));
        std::string key, value;
        if (!TranslationDirector::parseLine(line, key, value)) continue;
        const std::string suffix = ".count";
        if (scripts < 8 && key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) {
            ++scripts;
            std::string script = key.substr(0, key.size() - suffix.size());
            CCArray* read = CGameTalkScript::readLines(script.c_str());
            if (!read || int(read->count()) > CGameTalkScript::kMaxLines) __builtin_trap();
            CCObject* obj = nullptr;
            CCARRAY_FOREACH(read, obj) checkLine(CGameTalkLine::parse(static_cast<CCString*>(obj)->getCString()));
        }
    }
    TranslationDirector::purge();
    CGameSceneDataManager::destroyInstance();
    qorfuzz::endInput();
}
