/*
 * Fetches notice and event images one after the other through a single AssetsManager and hands
 * each finished file to the window waiting for it. Addresses, paths and indexes sit in three lists
 * that share positions. queueImageDownload appends to them and starts the job if none exists;
 * success and failure both end in finishImage, which starts the next entry. Finished entries stay
 * in the lists until the last one is done, and then clearQueue empties them and deletes the job.
 */
#include "CGameSettingDataManager.h"

#include <filesystem>

#include "economy/CGameEventTaskLayer.h"
#include "gamedata/ServerReply.h"
#include "home/HomeRosters.h"
#include "net/DownloadedImage.h"
#include "player/CGamePlayerInfoManager.h"
#include "social/CGameNewNoticeLayer.h"

USING_NS_CC;

namespace {
CGameSettingDataManager* s_instance = nullptr;

// Images never need the digest check of a package: a target without ".zip" is always fetched.
const char kImageDigest[] = "1";
constexpr unsigned kImageConnectTimeoutSeconds = 50;

using ServerReply::textOf;

}  // namespace

CGameSettingDataManager* CGameSettingDataManager::getInstance() {
    if (!s_instance) s_instance = new CGameSettingDataManager();
    return s_instance;
}

bool CGameSettingDataManager::hasInstance() {
    return s_instance != nullptr;
}

// Gives back the reference that getInstance holds from new. The next getInstance builds a fresh
// manager with an empty queue.
void CGameSettingDataManager::purge() {
    CC_SAFE_RELEASE_NULL(s_instance);
}

CGameSettingDataManager::CGameSettingDataManager() : m_urls(CCArray::create()) {
    // create returns an autoreleased array, which would be gone after this frame without the
    // retain.
    m_urls->retain();
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(CGameSettingDataManager::onEventTaskLayerGone),
        CGameEventTaskLayer::kGoneNotification, nullptr);
}

CGameSettingDataManager::~CGameSettingDataManager() {
    // This observer is added when a notice opens and normally removed when it closes; here it
    // covers a session that ends with the notice still up.
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(
        this, CGameNewNoticeLayer::kClosedNotification);
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this,
                                                                     CGameEventTaskLayer::kGoneNotification);
    // Must come before the release of m_urls, which it empties. It also deletes the job, whose
    // delegate is this object.
    clearQueue();
    m_urls->release();
    // The owned heroes and the PvP team's cards go with the session's other shared state.
    HomeRosters::purge();
    if (s_instance == this) s_instance = nullptr;
}

// Compares addresses only, so the end of an older window does not clear a newer one registered
// since.
void CGameSettingDataManager::onEventTaskLayerGone(CCObject* layer) {
    // A late download must not reach a window that is gone.
    if (m_eventLayer && static_cast<CCObject*>(m_eventLayer) == layer) m_eventLayer = nullptr;
}

std::string CGameSettingDataManager::imagesDirectory() {
    return downloaded::imagesDirectory();
}

std::string CGameSettingDataManager::imagePathForUrl(const std::string& url) {
    return downloaded::imagePathForUrl(url);
}

// The index is the position in the joined list plus one, with active news first. Two active and
// one upcoming entry get 1, 2 and 3; an entry without an address still uses up its number.
void CGameSettingDataManager::checkNoticeImages(CCArray* upcoming) {
    CCArray* list = CCArray::create();
    if (CCArray* active = CGamePlayerInfoManager::getInstance()->getActiveNews())
        list->addObjectsFromArray(active);
    if (upcoming) list->addObjectsFromArray(upcoming);
    for (unsigned i = 0; i < list->count(); ++i) {
        CCDictionary* entry = dynamic_cast<CCDictionary*>(list->objectAtIndex(i));
        std::string url = textOf(entry, "url");
        if (url.empty()) continue;
        std::string path = imagePathForUrl(url);
        if (downloaded::fileHasDigest(path, textOf(entry, "fileMD5"))) continue;
        queueImageDownload(CCString::create(url), path, int(i) + 1);
    }
}

void CGameSettingDataManager::queueImageDownload(CCString* url, const std::string& localPath, int index) {
    if (!url) return;
    // Only a file of the images folder is ever written from a server's address.
    std::string path = localPath;
    // The rfind at position 0 is a prefix test. The prefix alone is not enough, because a path
    // inside the folder could climb out again through "/..". A path that fails either test is
    // replaced by the one derived from the address.
    if (path.rfind(imagesDirectory(), 0) != 0 || path.find("/..") != std::string::npos)
        path = imagePathForUrl(url->m_sString);
    // The three appends must stay together, since one position is used to read all the lists.
    m_urls->addObject(CCString::create(url->m_sString));
    m_paths.push_back(path);
    m_indexes.push_back(index);
    // With a job present the entry just waits: finishImage reaches it when the earlier ones are
    // done.
    if (!m_imageJob) startImage(m_paths.size() - 1);
}

void CGameSettingDataManager::startImage(size_t entry) {
    std::error_code ec;
    // The error_code form does not throw; an existing folder is no error.
    std::filesystem::create_directories(imagesDirectory(), ec);
    m_current = entry;
    const char* url = static_cast<CCString*>(m_urls->objectAtIndex(unsigned(entry)))->getCString();
    // The first entry creates the job with its delegate and timeout. Later entries reuse it and
    // change only address and target.
    if (!m_imageJob) {
        m_imageJob = new AssetsManager(url, kImageDigest, m_paths[entry].c_str());
        m_imageJob->setDelegate(this);
        m_imageJob->setConnectTimeout(kImageConnectTimeoutSeconds);
    } else {
        m_imageJob->setPackageUrl(url);
        m_imageJob->setTargetPath(m_paths[entry].c_str());
    }
    m_imageJob->start();
}

void CGameSettingDataManager::onDownloadSuccess() {
    finishImage(true);
}

// A failed image is skipped so that the ones after it still come.
void CGameSettingDataManager::onDownloadError(int) {
    finishImage(false);
}

void CGameSettingDataManager::finishImage(bool delivered) {
    if (!m_imageJob) return;
    std::string url = m_imageJob->getPackageUrl();
    int found = -1;
    for (unsigned i = 0; i < m_urls->count(); ++i)
        if (static_cast<CCString*>(m_urls->objectAtIndex(i))->m_sString == url) found = int(i);
    if (found < 0) return;
    if (delivered) {
        int index = m_indexes[size_t(found)];
        const char* path = m_imageJob->getTargetPath();
        // Index 100 goes to the event window if one is registered; a notice page such as 3 goes to
        // the notice layer. With neither open, the file just stays on disk for later.
        if (index == kEventImageIndex && m_eventLayer)
            m_eventLayer->onImageDownloaded(index, path);
        else if (m_noticeLayer)
            m_noticeLayer->showNoticeImage(index, path);
    }
    // The size is read afresh, so entries added during a download are included. With three
    // entries, position 0 leads on to 1, while position 2 gives 3 >= 3 and ends the queue.
    if (size_t(found) + 1 >= m_paths.size()) {
        clearQueue();
        return;
    }
    startImage(size_t(found) + 1);
}

void CGameSettingDataManager::clearQueue() {
    m_urls->removeAllObjects();
    m_paths.clear();
    m_indexes.clear();
    m_current = 0;
    // Waits for a worker that still runs.
    delete m_imageJob;
    // A null job is what lets the next queueImageDownload start at once.
    m_imageJob = nullptr;
}
