#pragma once
// The badge store: a count per badge key; a group key counts the sum of its members.
#include <map>
#include <string>

#include "cocos2d.h"

class NotifyManager : public cocos2d::CCObject {
public:
    static NotifyManager* getInstance();
    static void purgeInstance();

    // 0 for a key the store does not know.
    int getBadgeCount(const char* key) const;
    void setBadgeCount(const char* key, int count);

private:
    std::map<std::string, int> m_counts;
};
