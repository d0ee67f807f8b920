#pragma once
// The corps' pages that other screens open or build.
namespace cocos2d {
class CCLayer;
class CCScene;
}  // namespace cocos2d

// The corps scene's tabs.
enum class CorpsTab : int { Info = 1, Shop = 2, Depot = 3 };

class CorpsPageService {
public:
    virtual ~CorpsPageService() = default;
    // The corps scene on a tab, its shop and depot pages, and the status bar of a member or not.
    virtual cocos2d::CCScene* corpsScene(CorpsTab tab) = 0;
    virtual cocos2d::CCLayer* createCorpsShop() = 0;
    virtual cocos2d::CCLayer* createCorpsDepot() = 0;
    virtual void showCorpsStatusBar(bool member) = 0;
};
