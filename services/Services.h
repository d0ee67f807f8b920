#pragma once
// What the screens, the toolkit, the network and the player state ask of the client above them.
// Each service is a small interface in a header of its own (with the kinds it takes); the
// client implements them once and installs them at start-up (Services::install), the tests
// install recording fakes, the headless battle tools only their battle service.
//
// A service that is asked for and not installed is a fault: the missing handler runs, by default
// an error in the log and the end of the process. The client checks at start-up that nothing is
// missing (Services::missing).
#include <functional>
#include <vector>

#include "services/BattleService.h"
#include "services/CategoryPickerService.h"
#include "services/CorpsPageService.h"
#include "services/GachaService.h"
#include "services/GuideService.h"
#include "services/HubService.h"
#include "services/JourneyService.h"
#include "services/MailService.h"
#include "services/MapViewService.h"
#include "services/NoticeService.h"
#include "services/OverlayService.h"
#include "services/RewardService.h"
#include "services/SceneService.h"
#include "services/ShopPageService.h"
#include "services/StatusBarService.h"
#include "services/TimerService.h"

// The one object that carries the services.
class Services {
public:
    static SceneService& scenes();
    static OverlayService& overlays();
    static GuideService& guide();
    static StatusBarService& statusBar();
    static TimerService& timers();
    static HubService& hub();
    static ShopPageService& shopPages();
    static CorpsPageService& corpsPages();
    static MailService& mail();
    static GachaService& gacha();
    static JourneyService& journey();
    static CategoryPickerService& categoryPicker();
    static RewardService& rewards();
    static MapViewService& mapViews();
    static NoticeService& notices();
    static BattleService& battles();

    // Installs the services (null uninstalls one); the client at start-up, the tests before any
    // test. The installer keeps ownership.
    struct Set {
        SceneService* scenes = nullptr;
        OverlayService* overlays = nullptr;
        GuideService* guide = nullptr;
        StatusBarService* statusBar = nullptr;
        TimerService* timers = nullptr;
        HubService* hub = nullptr;
        ShopPageService* shopPages = nullptr;
        CorpsPageService* corpsPages = nullptr;
        MailService* mail = nullptr;
        GachaService* gacha = nullptr;
        JourneyService* journey = nullptr;
        CategoryPickerService* categoryPicker = nullptr;
        RewardService* rewards = nullptr;
        MapViewService* mapViews = nullptr;
        NoticeService* notices = nullptr;
        BattleService* battles = nullptr;
    };
    static void install(const Set& set);
    static const Set& installed();
    // The names of the services not installed, in the carrier's order; empty when all are.
    static std::vector<const char*> missing();

    // What runs when a service is asked for and not installed, given the service's name; it
    // must not return (the default logs an error and aborts). Null restores the default.
    using MissingHandler = std::function<void(const char* service)>;
    static void setMissingHandler(MissingHandler handler);
};
