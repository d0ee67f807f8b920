#pragma once
// Where each service goes in the carrier's set, and one fake put in place of one installed
// service for the life of an object while the others stay installed.
#include <utility>

#include "services/Services.h"
#include "support/recording/CallLog.h"

namespace recording {

inline void put(Services::Set& set, SceneService& s) { set.scenes = &s; }
inline void put(Services::Set& set, OverlayService& s) { set.overlays = &s; }
inline void put(Services::Set& set, GuideService& s) { set.guide = &s; }
inline void put(Services::Set& set, StatusBarService& s) { set.statusBar = &s; }
inline void put(Services::Set& set, TimerService& s) { set.timers = &s; }
inline void put(Services::Set& set, HubService& s) { set.hub = &s; }
inline void put(Services::Set& set, ShopPageService& s) { set.shopPages = &s; }
inline void put(Services::Set& set, CorpsPageService& s) { set.corpsPages = &s; }
inline void put(Services::Set& set, MailService& s) { set.mail = &s; }
inline void put(Services::Set& set, GachaService& s) { set.gacha = &s; }
inline void put(Services::Set& set, JourneyService& s) { set.journey = &s; }
inline void put(Services::Set& set, CategoryPickerService& s) { set.categoryPicker = &s; }
inline void put(Services::Set& set, RewardService& s) { set.rewards = &s; }
inline void put(Services::Set& set, MapViewService& s) { set.mapViews = &s; }
inline void put(Services::Set& set, NoticeService& s) { set.notices = &s; }
inline void put(Services::Set& set, BattleService& s) { set.battles = &s; }

// A Fake (a recording fake or one derived from it, built on this object's log) in place of its
// service; the set installed before comes back when it goes.
template <class Fake>
class Substitute : public CallLog {
public:
    template <class... Args>
    explicit Substitute(Args&&... args) : fake(*this, std::forward<Args>(args)...), m_previous(Services::installed()) {
        Services::Set set = m_previous;
        put(set, fake);
        Services::install(set);
    }
    ~Substitute() { Services::install(m_previous); }
    Substitute(const Substitute&) = delete;
    Substitute& operator=(const Substitute&) = delete;

    Fake fake;
    Fake* operator->() { return &fake; }

private:
    Services::Set m_previous;
};

}  // namespace recording
