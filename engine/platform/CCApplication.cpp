/*
 * Registers the application object as the shared one on construction, derives the game language
 * from the environment, and maps the launch result to an exit code. An application object must
 * therefore exist before sharedApplication() is used.
 */
#include "platform/CCApplication.h"

#include <cstdlib>
#include <cstring>

NS_CC_BEGIN

namespace {
CCApplication* s_sharedApplication = nullptr;
}

CCApplication::CCApplication() {
    s_sharedApplication = this;
}

CCApplication::~CCApplication() {
    // A newer application may have taken over the pointer; destroying an older one must not clear
    // it.
    if (s_sharedApplication == this) s_sharedApplication = nullptr;
}

CCApplication* CCApplication::sharedApplication() {
    return s_sharedApplication;
}

void CCApplication::setAnimationInterval(double) {}

ccLanguageType CCApplication::getCurrentLanguage() {
    // The locale's language, as the environment names it ("zh_CN.UTF-8").
    const char* lang = std::getenv("LC_ALL");
    // An empty LC_ALL counts as unset, so LANG decides.
    if (!lang || !*lang) lang = std::getenv("LANG");
    if (!lang) return kLanguageEnglish;
    struct Code {
        const char* prefix;
        ccLanguageType language;
    };
    static const Code kCodes[] = {
        {"zh", kLanguageChinese},    {"fr", kLanguageFrench},   {"it", kLanguageItalian},
        {"de", kLanguageGerman},     {"es", kLanguageSpanish},  {"ru", kLanguageRussian},
        {"ko", kLanguageKorean},     {"ja", kLanguageJapanese}, {"hu", kLanguageHungarian},
        {"pt", kLanguagePortuguese}, {"ar", kLanguageArabic}};
    // Only the first two letters count: "zh_TW" matches "zh", while "C" matches nothing and yields
    // English.
    for (const Code& c : kCodes)
        if (std::strncmp(lang, c.prefix, 2) == 0) return c.language;
    return kLanguageEnglish;
}

TargetPlatform CCApplication::getTargetPlatform() {
    return kTargetLinux;
}

int CCApplication::run() {
    return applicationDidFinishLaunching() ? 0 : 1;
}

NS_CC_END
