#pragma once
// A fixture of recording fakes, one per service (support/recording/), sharing one call log and
// installed for the life of the object; the earlier services come back when it goes. A test that
// answers or records more of one service derives from that service's fake and puts its own in
// place with use(). The facts the libraries report (a box closed, a battle ended, a level shown)
// are noted in the log as they are posted.
#include <string>

#include "services/ReportedFacts.h"
#include "services/Services.h"
#include "support/recording/Battles.h"
#include "support/recording/CallLog.h"
#include "support/recording/CategoryPicker.h"
#include "support/recording/CorpsPages.h"
#include "support/recording/Gacha.h"
#include "support/recording/Guide.h"
#include "support/recording/Hub.h"
#include "support/recording/Journey.h"
#include "support/recording/Mail.h"
#include "support/recording/MapViews.h"
#include "support/recording/Notices.h"
#include "support/recording/Overlays.h"
#include "support/recording/Rewards.h"
#include "support/recording/Scenes.h"
#include "support/recording/ShopPages.h"
#include "support/recording/StatusBar.h"
#include "support/recording/Substitute.h"
#include "support/recording/Timers.h"

class RecordingServices : public recording::CallLog {
public:
    RecordingServices() : m_previous(Services::installed()), m_facts(new FactLog(*this)) {
        m_set = {&scenes,  &overlays,   &guide,  &statusBar, &timers,         &hub,     &shopPages, &corpsPages,
                 &mail,    &gacha,      &journey, &categoryPicker, &rewards, &mapViews, &notices,   &battles};
        Services::install(m_set);
    }
    virtual ~RecordingServices() {
        Services::install(m_previous);
        m_facts->stop();
        m_facts->release();
    }
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    // The last message box the recording overlays were shown.
    const MessageBox& lastBox() const { return overlays.lastBox(); }

    // A test's own fake of one service in place of the recording one (the caller keeps it alive
    // while this fixture is installed).
    template <class Service>
    void use(Service& mine) {
        recording::put(m_set, mine);
        Services::install(m_set);
    }

    recording::Scenes scenes{*this};
    recording::Overlays overlays{*this};
    recording::Guide guide{*this};
    recording::StatusBar statusBar{*this};
    recording::Timers timers{*this};
    recording::Hub hub{*this};
    recording::ShopPages shopPages{*this};
    recording::CorpsPages corpsPages{*this};
    recording::Mail mail{*this};
    recording::Gacha gacha{*this};
    recording::Journey journey{*this};
    recording::CategoryPicker categoryPicker{*this};
    recording::Rewards rewards{*this};
    recording::MapViews mapViews{*this};
    recording::Notices notices{*this};
    recording::Battles battles{*this};

private:
    // Notes the reported facts under the names the services' calls had.
    class FactLog : public cocos2d::CCObject {
    public:
        explicit FactLog(recording::CallLog& log) : m_log(&log) {
            cocos2d::CCNotificationCenter* centre = cocos2d::CCNotificationCenter::sharedNotificationCenter();
            centre->addObserver(this, callfuncO_selector(FactLog::onMessageBoxClosed), MessageBoxClosed::kName,
                                nullptr);
            centre->addObserver(this, callfuncO_selector(FactLog::onErrorDialogClosed), ErrorDialogClosed::kName,
                                nullptr);
            centre->addObserver(this, callfuncO_selector(FactLog::onLevelUpClosed), LevelUpClosed::kName, nullptr);
            centre->addObserver(this, callfuncO_selector(FactLog::onBattleEnded), BattleEnded::kName, nullptr);
            centre->addObserver(this, callfuncO_selector(FactLog::onLevelShown), LevelShown::kName, nullptr);
        }
        void stop() {
            cocos2d::CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
            m_log = nullptr;
        }
        void onMessageBoxClosed(cocos2d::CCObject*) { noteFact("messageBoxClosed"); }
        void onErrorDialogClosed(cocos2d::CCObject*) { noteFact("errorDialogClosed"); }
        void onLevelUpClosed(cocos2d::CCObject*) { noteFact("levelUpClosed"); }
        void onBattleEnded(cocos2d::CCObject*) { noteFact("battleEnded"); }
        void onLevelShown(cocos2d::CCObject* payload) {
            const LevelShown* shown = LevelShown::of(payload);
            noteFact("markShownLevel", shown ? std::to_string(shown->level) : std::string());
        }

    private:
        void noteFact(const char* name, const std::string& detail = {}) {
            if (m_log) m_log->note(name, detail);
        }
        recording::CallLog* m_log;
    };

    Services::Set m_previous;
    Services::Set m_set;
    FactLog* m_facts;
};
