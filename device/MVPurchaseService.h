#pragma once
// The platform's store purchase service. The store is not part of this platform: this stand-in
// takes a purchase with its price, store product identifier and shown name, and one frame later
// reports the outcome a test or the runner chose to the listener. It never credits anything:
// what a completed purchase gives the player is the game server's to say.
#include <string>
#include <vector>

#include "cocos2d.h"

class MVPurchaseService {
public:
    enum Outcome { kPurchased = 0, kRefused = 1, kCancelled = 2 };
    // Also set from the environment: QOR_STORE_PURCHASE = "ok" (default), "fail" or "cancel".
    static void setOutcome(Outcome outcome);

    // Starts a purchase. The listener is held until its outcome is delivered, on the main thread,
    // as target->selector(CCInteger of the outcome). A purchase without a store product
    // identifier or without a listener is refused at once (false) and reports nothing.
    static bool buy(float price, const std::string& storeProductId, const std::string& name,
                    cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);

    struct Purchase {
        float price;
        std::string storeProductId;
        std::string name;
    };
    // Every purchase started since the last reset (tests).
    static const std::vector<Purchase>& purchases();
    static void reset();
};
