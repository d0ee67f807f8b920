#pragma once
// The services as the screens at and below the map hub serve them, over the scene manager, the
// status bar, the hub and the subsystems' screens. The battles are served from above (the battle
// view's scenes), and the login screen is made above too: the installer hands them in.
class BattleService;
namespace cocos2d {
class CCScene;
}  // namespace cocos2d

// Installs the screens' services with the battle service given and the login screen loginScene
// makes (once; later calls install the same ones again, with the battles and login screen given).
void installScreenServices(BattleService& battles, cocos2d::CCScene* (*loginScene)());
