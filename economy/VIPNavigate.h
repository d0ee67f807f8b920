#pragma once
// The offers that lift a limit the VIP scheme sets: the tip box of a kind (1 buy energy, 3 buy
// coins, ...) that leads on to the VIP or recharge page.
#include "cocos2d.h"

class VIPNavigate : public cocos2d::CCObject {
public:
    static VIPNavigate* getInstance();
    static void purge();

    // Asks for the tip of a kind; value is the count the limit was reached at (0 or 1 for the
    // fast-buy offers).
    void showTip(int kind, int value);
    int getTipKind() const { return m_kind; }
    int getTipValue() const { return m_value; }

private:
    VIPNavigate() = default;
    int m_kind = 0;  // the last tip asked for; 0 none
    int m_value = 0;
};
