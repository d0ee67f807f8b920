#pragma once
// The shop's pages recorded; shopScene() answers the scene a test sets.
#include <string>

#include "services/ShopPageService.h"
#include "support/recording/CallLog.h"

namespace recording {

class ShopPages : public ShopPageService, public Recorder {
public:
    using Recorder::Recorder;
    cocos2d::CCScene* sceneAnswer = nullptr;

    cocos2d::CCScene* shopScene(ShopTab tab) override {
        note("shopScene", std::to_string(int(tab)));
        return sceneAnswer;
    }
    void openShop(cocos2d::CCScene*) override { note("openShop"); }
    void openVipShop(int vipLevel) override { note("openVipShop", std::to_string(vipLevel)); }
};

}  // namespace recording
