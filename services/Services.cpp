/*
 * Keeps one process-wide set of service pointers and hands each out as a reference. An accessor
 * reads its slot at the moment of the call, so install() must have filled it before; an empty slot
 * ends in reportMissing() instead of a null reference. missing() walks the same slots without that
 * stop, so a caller can check the set beforehand.
 */
#include "services/Services.h"

#include <cstdlib>

namespace {

// Built on the first call, so it is usable even from another file's static initialisation.
Services::Set& current() {
    static Services::Set set;
    return set;
}

Services::MissingHandler& handler() {
    static Services::MissingHandler value;
    return value;
}

[[noreturn]] void reportMissing(const char* name) {
    // A handler that throws skips the log and the abort; one that returns does not prevent them.
    if (handler()) handler()(name);
    cocos2d::CCLogLevel(cocos2d::LogLevel::Error, "the %s service was asked for and is not installed", name);
    std::abort();
}

template <typename Service>
Service& serve(Service* installed, const char* name) {
    if (!installed) reportMissing(name);
    return *installed;
}

// The carrier's slots by name, in its order.
template <typename Visit>
void eachSlot(const Services::Set& s, Visit visit) {
    // A new slot needs a line here besides its accessor, or missing() won't report it.
    visit(s.scenes, "scene");
    visit(s.overlays, "overlay");
    visit(s.guide, "guide");
    visit(s.statusBar, "status bar");
    visit(s.timers, "timer");
    visit(s.hub, "hub");
    visit(s.shopPages, "shop page");
    visit(s.corpsPages, "corps page");
    visit(s.mail, "mail");
    visit(s.gacha, "gacha");
    visit(s.journey, "journey");
    visit(s.categoryPicker, "category picker");
    visit(s.rewards, "reward");
    visit(s.mapViews, "map view");
    visit(s.notices, "notice");
    visit(s.battles, "battle");
}

}  // namespace

SceneService& Services::scenes() {
    return serve(current().scenes, "scene");
}
OverlayService& Services::overlays() {
    return serve(current().overlays, "overlay");
}
GuideService& Services::guide() {
    return serve(current().guide, "guide");
}
StatusBarService& Services::statusBar() {
    return serve(current().statusBar, "status bar");
}
TimerService& Services::timers() {
    return serve(current().timers, "timer");
}
HubService& Services::hub() {
    return serve(current().hub, "hub");
}
ShopPageService& Services::shopPages() {
    return serve(current().shopPages, "shop page");
}
CorpsPageService& Services::corpsPages() {
    return serve(current().corpsPages, "corps page");
}
MailService& Services::mail() {
    return serve(current().mail, "mail");
}
GachaService& Services::gacha() {
    return serve(current().gacha, "gacha");
}
JourneyService& Services::journey() {
    return serve(current().journey, "journey");
}
CategoryPickerService& Services::categoryPicker() {
    return serve(current().categoryPicker, "category picker");
}
RewardService& Services::rewards() {
    return serve(current().rewards, "reward");
}
MapViewService& Services::mapViews() {
    return serve(current().mapViews, "map view");
}
NoticeService& Services::notices() {
    return serve(current().notices, "notice");
}
BattleService& Services::battles() {
    return serve(current().battles, "battle");
}

void Services::install(const Set& set) {
    // Replaces the whole set: a slot null in the new one becomes missing even if it was filled
    // before, and references handed out earlier still point to the old services.
    current() = set;
}

const Services::Set& Services::installed() {
    return current();
}

std::vector<const char*> Services::missing() {
    std::vector<const char*> names;
    // With only the mail and hub slots null, the result is "hub", "mail": eachSlot's order.
    eachSlot(current(), [&names](const void* slot, const char* name) {
        if (!slot) names.push_back(name);
    });
    return names;
}

void Services::setMissingHandler(MissingHandler value) {
    handler() = std::move(value);
}
