#pragma once
// The gacha screen.
namespace cocos2d {
class CCDictionary;
class CCScene;
}  // namespace cocos2d

class GachaService {
public:
    virtual ~GachaService() = default;
    // The gacha screen over a check reply, and the status bar it shows.
    virtual cocos2d::CCScene* gachaScene(cocos2d::CCDictionary* check) = 0;
    virtual void showGachaStatusBar() = 0;
};
