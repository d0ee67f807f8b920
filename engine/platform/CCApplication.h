#pragma once
// The engine application: the game subclasses it and the platform layer keeps exactly one. On this
// platform run() performs the launch; the platform's loop (the headless runner) drives the frames.
#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

enum ccLanguageType {
    kLanguageEnglish = 0,
    kLanguageChinese,
    kLanguageFrench,
    kLanguageItalian,
    kLanguageGerman,
    kLanguageSpanish,
    kLanguageRussian,
    kLanguageKorean,
    kLanguageJapanese,
    kLanguageHungarian,
    kLanguagePortuguese,
    kLanguageArabic
};

enum TargetPlatform {
    kTargetWindows,
    kTargetLinux,
    kTargetMacOS,
    kTargetAndroid,
    kTargetIphone,
    kTargetIpad,
    kTargetBlackBerry,
    kTargetNaCl,
    kTargetEmscripten,
    kTargetTizen,
    kTargetWinRT,
    kTargetWP8
};

class CCApplication {
public:
    CCApplication();
    virtual ~CCApplication();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    virtual void setAnimationInterval(double interval);
    virtual ccLanguageType getCurrentLanguage();
    virtual TargetPlatform getTargetPlatform();

    // The application constructed last, or null once it is gone.
    static CCApplication* sharedApplication();

    // Launches: 0 when applicationDidFinishLaunching succeeded, 1 otherwise.
    int run();
};

NS_CC_END
