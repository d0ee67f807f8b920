/*
 * Brings the local static data in line with the picked server. A check request goes out at once or
 * when the network returns; its reply supplies the package address and digest for a download job,
 * whose delegate calls drive the bar and the status text. Success reopens the database, reloads
 * texts and constants, calls the finish callback and removes the layer. A failed reply or download
 * opens a box from which the player sends a new check or cancels.
 */
#include "app/login/CheckUpdateLayer.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include "session/CGameSceneManager.h"
#include "device/DeviceInfo.h"
#include "gamedata/MessageObj.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "ui/CGameProgressBar.h"
#include "ui/CGameStrokeLabel.h"

USING_NS_CC;

namespace {
const char kDatabaseName[] = "qor.db";
const char kPackageName[] = "qor.zip";
// Environment 4: the addresses of the server picked in the list.
constexpr int kPickedServerEnvironment = 4;
constexpr unsigned kConnectTimeoutSeconds = 5;

using ServerReply::stringOf;
}  // namespace

CheckUpdateLayer::~CheckUpdateLayer() {
    // The job's destructor waits for a worker still running.
    delete m_job;
    // The notification centre does not retain its observers, so without this it would call a
    // destroyed layer.
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, "MSG_NETWORK_CHANGED");
}

bool CheckUpdateLayer::init() {
    if (!CCLayer::init()) return false;
    CCSize win = CCDirector::sharedDirector()->getVisibleSize();
    m_bar = new CGameProgressBar();
    // The bar joins the autorelease pool only after init succeeds; on failure it is deleted
    // directly and the pointer cleared, which is why later uses test m_bar.
    if (m_bar->init()) {
        m_bar->autorelease();
        m_bar->setPosition(ccp(win.width / 2, win.height / 2 - 180));
        // Stays hidden until the job reports that a download is needed.
        m_bar->setVisible(false);
        addChild(m_bar);
    } else {
        delete m_bar;
        m_bar = nullptr;
    }
    m_label =
        CGameStrokeLabel::create("", TranslationDirector::getText("title.font"), 32, 2, ccWHITE, ccBLACK);
    if (m_label) {
        m_label->setPosition(ccp(win.width / 2, win.height / 2 - 130));
        m_label->setString(formatLocalized("login.loading", 0).c_str());
        addChild(m_label);
    }
    CGameSceneHttpManager::getInstance()->setEnvironment(kPickedServerEnvironment);
    ensureWritableDatabase();
    return true;
}

// A non-empty copy is kept even if it is outdated, because the server's digest decides later
// whether to replace it. A zero-length file counts as missing.
void CheckUpdateLayer::ensureWritableDatabase() {
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    std::string writable = files->getWritablePath() + kDatabaseName;
    std::vector<unsigned char> bytes;
    if (CCFileUtils::readFileBytes(writable, bytes) && !bytes.empty()) return;
    std::vector<unsigned char> resource;
    if (!CCFileUtils::readFileBytes(files->fullPathForFilename(kDatabaseName), resource)) {
        CCLogLevel(LogLevel::Warning, "static data: no resource copy of %s", kDatabaseName);
        return;
    }
    if (!files->writeFileAtomically(writable, resource.data(), resource.size()))
        CCLogLevel(LogLevel::Warning, "static data: cannot write the writable copy");
    // The file may just have changed, so a digest remembered from before the write must not be
    // compared with the server's.
    CGameSceneHttpManager::forgetDatabaseDigest();
}

// Only the first folder of the name is looked up. With the root "/res/", "fonts/a/b.ttf" passes if
// "/res/fonts" is a directory, while "notes.txt" (no folder) and "/x" (slash at 0) are refused.
// The root must end with a slash because the folder name is appended directly.
bool CheckUpdateLayer::isAllowedPackageEntry(const std::string& name, const std::string& resourceRoot) {
    if (name == kDatabaseName) return true;
    const size_t slash = name.find('/');
    if (slash == std::string::npos || slash == 0 || resourceRoot.empty()) return false;
    struct stat st;
    const std::string folder = resourceRoot + name.substr(0, slash);
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void CheckUpdateLayer::setFinishCallback(CCObject* target, SEL_CallFunc callback) {
    // An incomplete pair is ignored and the earlier callback stays, whereas the cancel callback
    // can be cleared with null. Neither target is retained, so it must outlive its use by this
    // layer.
    if (!target || !callback) return;
    m_finishTarget = target;
    m_finishCallback = callback;
}

void CheckUpdateLayer::setCancelCallback(CCObject* target, SEL_CallFunc callback) {
    m_cancelTarget = target;
    m_cancelCallback = callback;
}

void CheckUpdateLayer::setStatus(const std::string& status) {
    if (m_label) m_label->setString(status.c_str());
}

void CheckUpdateLayer::startCheck() {
    DeviceInfo* device = DeviceInfo::getInstance();
    device->refreshNetworkStatus();
    if (device->getNetworkStatus() > 0) {
        m_checkSent = true;
        sendCheck();
    } else {
        m_checkSent = false;
        setStatus(TranslationDirector::getText("login.checknetwork.error"));
    }
    CCNotificationCenter* nc = CCNotificationCenter::sharedNotificationCenter();
    // Removing first keeps a single registration when startCheck runs again. The observer is added
    // even if the check was already sent; m_checkSent then makes the handler ignore the
    // notification.
    nc->removeObserver(this, "MSG_NETWORK_CHANGED");
    nc->addObserver(this, callfuncO_selector(CheckUpdateLayer::onNetworkChanged), "MSG_NETWORK_CHANGED",
                    nullptr);
}

void CheckUpdateLayer::sendCheck() {
    CGameSceneHttpManager::getInstance()->requestCheckServer(
        "", this, callfuncO_selector(CheckUpdateLayer::onCheckServerReply));
}

void CheckUpdateLayer::onNetworkChanged(CCObject* payload) {
    PlayerInfoMsgObj* status = dynamic_cast<PlayerInfoMsgObj*>(payload);
    // Only the first change to a connected state sends the check, and only if startCheck found no
    // network. The flag is not reset after an error, so from then on a new attempt comes from the
    // retry box, not from a network change.
    if (m_checkSent || !status || status->getValue() < 1) return;
    m_checkSent = true;
    sendCheck();
}

void CheckUpdateLayer::onCheckServerReply(CCObject* object) {
    CCDictionary* reply = dynamic_cast<CCDictionary*>(object);
    if (!ServerReply::succeeded(reply)) {
        onDownloadError(AssetsManager::kNetwork);
        return;
    }
    CCDictionary* data = dynamic_cast<CCDictionary*>(reply->objectForKey("data"));
    CCDictionary* db = data ? dynamic_cast<CCDictionary*>(data->objectForKey("db")) : nullptr;
    if (!db) {
        // Without "db" there is nothing to compare with: waiting would wait for ever.
        CCLogLevel(LogLevel::Warning, "static data: the version check's reply has no \"db\"");
        onDownloadError(AssetsManager::kNetwork);
        return;
    }
    CCString* zip = stringOf(db, "zip");
    // Without a digest the expected one is the empty text, which no database matches: the
    // package is downloaded, and its database replaces the copy only once it opens and answers.
    CCString* md5 = stringOf(db, "md5");
    // A retry arrives here with the previous job still held. Its destructor waits for the worker,
    // so two jobs do not write the same package path at once.
    delete m_job;
    std::string target = CCFileUtils::sharedFileUtils()->getWritablePath() + kPackageName;
    m_job = new AssetsManager(zip ? zip->getCString() : "", md5 ? md5->getCString() : "", target.c_str());
    m_job->setDelegate(this);
    m_job->setConnectTimeout(kConnectTimeoutSeconds);
    // The unpacked database replaces the writable copy only once it opens and answers.
    m_job->setUnpackCheck([](const std::string& name, const std::string& written) {
        // Entries other than the database pass without being opened.
        return name != kDatabaseName || CGameSceneDataManager::isUsableDatabase(written);
    });
    ZipExtractor::Limits limits;
    // The names are looked at on the job's worker: it holds its own copy of the root.
    const std::string root = CCFileUtils::sharedFileUtils()->getResourceRoot();
    limits.allowName = [root](const std::string& name) { return isAllowedPackageEntry(name, root); };
    m_job->setUnpackLimits(limits);
    // Delegate, timeout, unpack check and limits are all set before the start, so the worker does
    // not run without them.
    m_job->start();
}

void CheckUpdateLayer::onCheckResult(bool downloadNeeded) {
    // A matching database takes the same path as a finished download, so it is still opened and
    // the texts and constants are loaded.
    if (!downloadNeeded) {
        onDownloadSuccess();
        return;
    }
    if (m_bar) m_bar->setVisible(true);
}

void CheckUpdateLayer::onDownloadProgress(int percent) {
    // The bar takes a fraction and the text a whole percentage: 45 becomes 0.45 and 45.
    if (m_bar) m_bar->setPercent(percent / 100.0f);
    setStatus(formatLocalized("login.loading", percent));
}

void CheckUpdateLayer::onDownloadError(int code) {
    // A package that cannot be written is no network fault: the player is told which it was.
    showRetryBox(code == AssetsManager::kCreateFile ? "login.download.write.error" : "login.download.error");
}

void CheckUpdateLayer::showRetryBox(const char* messageKey) {
    CGameSceneManager::getInstance()->showMessageBoxTwoButtons(
        TranslationDirector::getText(messageKey), TranslationDirector::getText("error.title"),
        TranslationDirector::getText("login.download.retry"), menu_selector(CheckUpdateLayer::onRetry), this,
        TranslationDirector::getText("home.msg.cancel"), menu_selector(CheckUpdateLayer::onCancel), this, 45);
}

// Asks the server again instead of restarting the old job, so the address and digest come from a
// new reply.
void CheckUpdateLayer::onRetry(CCObject*) {
    setStatus("");
    if (m_bar) m_bar->setPercent(0);
    sendCheck();
}

void CheckUpdateLayer::onCancel(CCObject*) {
    setStatus("");
    // The callback may remove this layer and thereby destroy it, so nothing that touches a member
    // may follow.
    if (m_cancelTarget && m_cancelCallback) (m_cancelTarget->*m_cancelCallback)();
}

void CheckUpdateLayer::onDownloadSuccess() {
    onDownloadProgress(100);
    // The order matters: the texts and constants are reloaded only after the database has been
    // reopened, and the finish callback runs only once all three are done.
    CGameSceneDataManager::getInstance()->openDatabase();
    TranslationDirector::getInstance()->loadLanguage(0);
    CGameJsonHelper::getInstance()->loadStaticData();
    // The callback may let go of this layer; it lives to the end of this call.
    retain();
    if (m_finishTarget && m_finishCallback) (m_finishTarget->*m_finishCallback)();
    // Does nothing if the callback has already removed the layer.
    removeFromParentAndCleanup(true);
    release();
}
