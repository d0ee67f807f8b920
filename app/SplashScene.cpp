/*
 * Runs the start of a session: two logos, then the SDK and the server-list request, then either
 * the tutorial battle or the welcome scene. Each stage is started by the end of the one before it,
 * through action callbacks and the reply's selector. Where a logo image is missing, a delay of the
 * same length keeps the chain going. A reply can also send the request round again, after a
 * failure or for a lower page, and only the first accepted list chooses the route.
 */
#include "app/SplashScene.h"

#include <cstdlib>
#include <ctime>

#include "app/WelcomeScene.h"
#include "battle/BattleSetupLoader.h"
#include "battle/DataManager.h"
#include "battle/view/BattleScene.h"
#include "device/DeviceInfo.h"
#include "device/MVSDKHelper.h"
#include "device/sound/CGameSoundManager.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "map/StageStoryManager.h"
#include "net/CGameHttpSettings.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "pvp/BattleRecord.h"
#include "session/CGameLoginLogic.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"
#include "session/WelcomeBackgroundLayer.h"
#include "ui/CGameStrokeLabel.h"

USING_NS_CC;

namespace {
const char kFirstBattleDoneKey[] = "FTUE_Battle_0";
// Read for each request's address and again when the reply is checked; written only when the page
// lies beyond the list.
const char kRememberedPageKey[] = "NEAR_SELECT_SERVER_PAGE";
// The first tutorial battle is played on dungeon 18 with tutorial status 0.
constexpr int kTutorialDungeon = 18;
// The logos are added at the default depth 0, so the background at 100 covers them and its label
// at 101 stays on top.
constexpr int kBackgroundDepth = 100;

// Lasts 1 + 1.5 + 0.5 = 3 s. The delays that replace a missing logo are worked out from this, so
// they have to change with it.
CCFiniteTimeAction* fadeInLogo() {
    return CCSequence::create(CCDelayTime::create(1.0f), CCFadeTo::create(1.5f, 255),
                              CCDelayTime::create(0.5f), nullptr);
}

// The logo starts invisible, ready for fadeInLogo(). Returns null when the image cannot be loaded;
// the callers then run the delay on the layer itself.
CCSprite* centredLogo(CCNode* parent, const char* image) {
    CCSprite* logo = CCSprite::create(image);
    if (!logo) return nullptr;
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    logo->setAnchorPoint(ccp(0.5f, 0.5f));
    logo->setPosition(ccp(win.width / 2, win.height / 2));
    logo->setOpacity(0);
    parent->addChild(logo);
    return logo;
}
}  // namespace

CCScene* SplashScene::scene() {
    CCScene* scene = CCScene::create();
    SplashScene* layer = SplashScene::create();
    // When init() fails, the scene stays empty but is still registered and returned.
    if (layer) scene->addChild(layer);
    CGameSceneManager::getInstance()->setRootScene(scene);
    return scene;
}

bool SplashScene::init() {
    if (!initWithColor(ccc4(255, 255, 255, 255))) return false;
    m_background = nullptr;
    m_serverListReceived = false;
    CGameLoginLogic::getInstance()->setInGame(false);
    CCNotificationCenter* nc = CCNotificationCenter::sharedNotificationCenter();
    // The notification centre does not retain its observers, so each name registered in init() has
    // to be removed in onExit().
    nc->addObserver(this, callfuncO_selector(SplashScene::onDidEnterBackground), "MSG_DID_ENTER_BACKGROUND",
                    nullptr);
    nc->addObserver(this, callfuncO_selector(SplashScene::onWillEnterForeground), "MSG_WILL_ENTER_FOREGROUND",
                    nullptr);

    // Channel logo: in over 1.5 s after 1 s, out again; the studio logo follows at 4.5 s.
    CCSprite* channel = centredLogo(this, "logo_channel.jpg");
    CCFiniteTimeAction* next = CCCallFunc::create(this, callfunc_selector(SplashScene::showStudioLogo));
    // With the logo the sequence lasts 3 + 1.5 = 4.5 s before the callback, the same as the delay
    // in the other branch.
    if (channel)
        channel->runAction(CCSequence::create(fadeInLogo(), CCFadeTo::create(1.5f, 0), next, nullptr));
    else
        runAction(CCSequence::create(CCDelayTime::create(4.5f), next, nullptr));

    // The seed has a resolution of one second: two starts within the same second get the same
    // std::rand sequence.
    std::srand(unsigned(std::time(nullptr)));
    DeviceInfo::getInstance();
    DeviceInfo::setup();
    CGameTrackManager::getInstance()->start();
    CGameSceneDataManager::getInstance();
    // Energy points that fell due in the background are granted on the return.
    CGamePlayerInfoManager::getInstance()->addForegroundObserver();
    nc->addObserver(this, callfuncO_selector(SplashScene::onNetworkChanged), "MSG_NETWORK_CHANGED", nullptr);
    return true;
}

void SplashScene::onExit() {
    CCLayerColor::onExit();
    CCNotificationCenter* nc = CCNotificationCenter::sharedNotificationCenter();
    nc->removeObserver(this, "MSG_NETWORK_CHANGED");
    nc->removeObserver(this, "MSG_DID_ENTER_BACKGROUND");
    nc->removeObserver(this, "MSG_WILL_ENTER_FOREGROUND");
}

void SplashScene::showStudioLogo() {
    // Not faded out: the background covers it.
    CCFiniteTimeAction* next = CCCallFunc::create(this, callfunc_selector(SplashScene::afterLogos));
    // Adds 3 s either way, so afterLogos() runs about 7.5 s after the first logo's sequence began.
    if (CCSprite* studio = centredLogo(this, "logo_studio.png"))
        studio->runAction(CCSequence::create(fadeInLogo(), next, nullptr));
    else
        runAction(CCSequence::create(CCDelayTime::create(3.0f), next, nullptr));
}

void SplashScene::afterLogos() {
    // The SDK is started before requestServerList(), whose address contains the publisher id read
    // from it.
    MVSDKHelper::initSDK();
    MVSDKHelper::onGameCreate();
    // The background and its label share this check, so a second call would not stack another pair
    // but would still send the request.
    if (!m_background) {
        m_background = WelcomeBackgroundLayer::create(false);
        if (m_background) addChild(m_background, kBackgroundDepth);
        CGameStrokeLabel* label =
            CGameStrokeLabel::create(TranslationDirector::getText("login.check.server"),
                                     TranslationDirector::getText("title.font"), 32, 2, ccWHITE, ccBLACK);
        if (label) {
            CCSize win = CCDirector::sharedDirector()->getWinSize();
            label->setPosition(ccp(win.width / 2, win.height / 2 - 130));
            addChild(label, kBackgroundDepth + 1);
        }
    }
    requestServerList();
}

std::string SplashScene::serverListUrl() {
    // Page 0 is asked for while nothing is remembered. With channel 7 and page 3 the query begins
    // "?&channel=7&page=3&version=".
    int page = CCUserDefault::sharedUserDefault()->getIntegerForKey(kRememberedPageKey, 0);
    return checkedFormat("%s?&channel=%d&page=%d&version=%s", "",
                         {CGameHttpSettings::shared().serverListUrl(), MVSDKHelper::getPublisherId(), page,
                          DeviceInfo::getAppVersion()});
}

void SplashScene::requestServerList() {
    // Serves the first request, the retry button and the page correction. The address is built
    // anew each time, so it picks up a page changed in between.
    CGameSceneHttpManager::getInstance()->sendUrlRequest(
        serverListUrl(), this, callfuncO_selector(SplashScene::onServerListResponse));
}

void SplashScene::onServerListResponse(CCObject* object) {
    // An object of another class becomes null here and goes through the same success check as a
    // real reply.
    CCDictionary* reply = dynamic_cast<CCDictionary*>(object);
    if (!ServerReply::succeeded(reply)) {
        // Retry sends the request again; the handler for cancel does nothing, so the splash stays
        // as it is.
        CGameSceneManager::getInstance()->showMessageBoxTwoButtons(
            TranslationDirector::getText("login.server.Update"), TranslationDirector::getText("error.title"),
            TranslationDirector::getText("login.download.retry"), menu_selector(SplashScene::onRetry), this,
            TranslationDirector::getText("home.msg.cancel"), menu_selector(SplashScene::onCancel), this, 45);
        return;
    }
    // A late second reply, for instance after a retry, must not replace the scene again.
    if (m_serverListReceived) return;
    // A remembered page beyond the list (pages were merged since) would open an empty page: the
    // last page is remembered and asked for instead. Each such reply asks for a lower page.
    CCDictionary* data = dynamic_cast<CCDictionary*>(reply->objectForKey("data"));
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    const int pages = ServerReply::intOf(data, "count_pages");
    // With page 7 remembered and count_pages 4, page 4 is stored and requested; in the next reply
    // 4 > 4 is false and the list is taken. The stored page falls each time and stays at least 1,
    // so the requests come to an end. A count below 1 skips the correction.
    if (pages >= 1 && defaults->getIntegerForKey(kRememberedPageKey, 0) > pages) {
        // Has to be stored before requestServerList(), which reads this key for the address.
        defaults->setIntegerForKey(kRememberedPageKey, pages);
        defaults->flush();
        requestServerList();
        return;
    }
    // Set only once the page is accepted; set any earlier, the reply to a corrected request would
    // be dropped by the check above.
    m_serverListReceived = true;
    CGameLoginLogic::getInstance()->setServerList(reply->objectForKey("data"));
    // Only the value 1 counts as done; a missing key reads as 0 and leads to the tutorial battle.
    if (CCUserDefault::sharedUserDefault()->getIntegerForKey(kFirstBattleDoneKey, 0) == 1)
        CGameSceneManager::getInstance()->replaceScene(WelcomeScene::scene(), -1);
    else
        startTutorialBattle();
}

// Loads everything the battle needs first and changes the scene last.
void SplashScene::startTutorialBattle() {
    CGameSceneDataManager::getInstance()->openOriginDatabase();
    CGameSoundManager::getInstance()->playMusic(0);
    setTutorialBattleParams(0, kTutorialDungeon);
    std::string record = CCFileUtils::sharedFileUtils()->fullPathForFilename("Data/BattleRecord.txt");
    // Without a record the start goes on all the same: the story is loaded and the battle scene
    // opened, with only a warning in the log.
    if (CCDictionary* battle = decodeIntroBattleRecord(record.c_str()))
        DataManager::loadBattleInfo(battle, false);
    else
        CCLogLevel(LogLevel::Warning, "first battle: no record in Data/BattleRecord.txt");
    StageStoryManager::getInstance()->loadStory("Data/FTUE_0_Story.dat");
    CGameSceneManager::getInstance()->replaceScene(BattleScene::getInstance(), 0.5f);
}
