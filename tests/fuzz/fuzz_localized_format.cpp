// A localisation text as the server's database may deliver it, under keys the game formats with
// each argument shape it uses: the checked formatter shows either the key (a text whose
// conversions do not fit) or what the C library makes of the text with those very arguments.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "platform/CCCommon.h"

namespace {

// Whether a conversion of the text carries a length: the C library would then read another
// width than the one the game passes, so it cannot serve as the measure.
bool hasLength(const char* text) {
    for (const char* p = std::strchr(text, '%'); p; p = std::strchr(p, '%')) {
        ++p;
        if (*p == '%') {
            ++p;
            continue;
        }
        p += std::strspn(p, "-+ #0'123456789.");
        if (*p && std::strchr("hljztqL", *p)) return true;
    }
    return false;
}

template <class... Args>
std::string cLibrary(const char* text, Args... args) {
    const int n = std::snprintf(nullptr, 0, text, args...);
    if (n < 0) __builtin_trap();
    std::vector<char> out(size_t(n) + 1);
    std::snprintf(out.data(), out.size(), text, args...);
    return std::string(out.data(), size_t(n));
}

// The argument as the C library takes it.
template <class T>
T cArg(T v) {
    return v;
}
const char* cArg(const std::string& s) {
    return s.c_str();
}

template <class... Args>
void check(const char* key, const Args&... args) {
    const char* text = TranslationDirector::getText(key);
    const std::string shown = formatLocalized(key, args...);
    if (!formatMatches(text, {FormatArg(args)...})) {
        if (shown != key) __builtin_trap();
        return;
    }
    if (!hasLength(text) && shown != cLibrary(text, cArg(args)...)) __builtin_trap();
}

const std::string kName = "名字";

}  // namespace

QOR_FUZZ_TARGET(localized_format) {
    // One line of the text file per key: a line break of the input would end the text there.
    std::string text = qorfuzz::text(data, size);
    std::replace(text.begin(), text.end(), '\n', ' ');
    text = text.c_str();
    static const char* const kKeys[] = {"home.group.count",  "dungeon.levels.mopuptimes", "home.table.nodata",
                                        "LevelUp.Level.des.title.1", "home.msg.recipe.completed",
                                        "Gacha.notice.title.4", "trade.shop.Recharge.price"};
    std::string file;
    for (const char* key : kKeys) file += std::string(key) + " = " + text + "\n";
    qorfuzz::writeFile(qorfuzz::resourceDir() + TranslationDirector::fileNameForLanguage(1), file);
    cocos2d::setLogLevel(cocos2d::LogLevel::None);
    TranslationDirector::purge();

    check("home.group.count", 12345);
    check("home.group.count", INT_MIN);
    check("dungeon.levels.mopuptimes", 3, -1);
    check("home.table.nodata", kName);
    check("home.table.nodata", "");
    check("LevelUp.Level.des.title.1", 5, kName);
    check("home.msg.recipe.completed", kName, 1);
    check("Gacha.notice.title.4", "nick", kName);
    check("trade.shop.Recharge.price", 6.0);
    check("trade.shop.Recharge.price", -1e300);
    TranslationDirector::purge();
    qorfuzz::endInput();
}
