/*
 * Turns each request to move around the hub into a log entry, so a test can check where a screen
 * wanted to go. Pages are logged as the integer value of HubPage, so reordering that enum changes
 * the expected texts.
 */
#pragma once
// The hub's intents recorded, each with its page's number; none leaves for a hub.
#include <string>

#include "services/HubService.h"
#include "support/recording/CallLog.h"

namespace recording {

class Hub : public HubService, public Recorder {
public:
    using Recorder::Recorder;
    void openPage(HubPage page) override { note("openPage", std::to_string(int(page))); }
    void openDungeon(int dungeonId, int levelId) override {
        note("openDungeon", std::to_string(dungeonId) + " " + std::to_string(levelId));
    }
    // An empty keyword leaves no colon: the entry is then just "openAuctionSearch".
    void openAuctionSearch(const std::string& keyword) override { note("openAuctionSearch", keyword); }
    void openAuctionForItem(int itemType) override { note("openAuctionForItem", std::to_string(itemType)); }
    void replaceWithHub(float, HubPage page) override { note("replaceWithHub", std::to_string(int(page))); }
    void forgetHub() override { note("forgetHub"); }
    void openPageOnReturn(HubPage page) override { note("openPageOnReturn", std::to_string(int(page))); }
    void jumpToPage(HubPage page) override { note("jumpToPage", std::to_string(int(page))); }
    void invalidateInfoBar() override { note("invalidateInfoBar"); }
    void closeFirstPay() override { note("closeFirstPay"); }
};

}  // namespace recording
