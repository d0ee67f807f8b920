/*
 * Registers one observer per name, because a post hands over only its payload and the name has to
 * come from the observer. Posts are kept per name in the order they arrive, and a payload of
 * neither known type is not recorded.
 */
#pragma once
// Records the badge store's posts by name: the count of each, or -1 for the map payload.
#include <map>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "player/CGameNotification.h"

namespace playertest {

class BadgeWatch {
public:
    explicit BadgeWatch(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            Observer* o = new Observer(this, name);
            cocos2d::CCNotificationCenter::sharedNotificationCenter()->addObserver(
                o, callfuncO_selector(Observer::onPost), name, nullptr);
            m_observers.push_back(o);
        }
    }
    ~BadgeWatch() {
        for (Observer* o : m_observers) {
            // Unregister before the release, or a later post could call a freed observer.
            cocos2d::CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(o);
            o->release();
        }
    }
    // A name without posts gives an empty vector, and the reference also shows later posts.
    const std::vector<int>& of(const std::string& name) { return posts[name]; }
    std::map<std::string, std::vector<int>> posts;
    std::vector<const CGameMapNotifcation*> maps;

private:
    class Observer : public cocos2d::CCObject {
    public:
        Observer(BadgeWatch* watch, const char* name) : m_watch(watch), m_name(name) {}
        void onPost(cocos2d::CCObject* payload) {
            if (auto* map = dynamic_cast<CGameMapNotifcation*>(payload)) {
                m_watch->posts[m_name].push_back(-1);
                // The pointer is not retained, so it is valid only while something else keeps the
                // payload alive.
                m_watch->maps.push_back(map);
            } else if (auto* n = dynamic_cast<CGameNotification*>(payload)) {
                m_watch->posts[m_name].push_back(n->count);
            }
        }

    private:
        BadgeWatch* m_watch;
        std::string m_name;
    };
    std::vector<Observer*> m_observers;
};

}  // namespace playertest
