#include "AssetsManager.h"

#include <curl/curl.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "ZipExtractor.h"
#include "net/CGameSceneHttpManager.h"
#include "net/MD5.h"

using namespace cocos2d;

namespace {
const char* const kDownloadedVersionKey = "downloaded-version-code";
const char* const kCurrentVersionKey = "current-version-code";
// A transfer slower than 1 byte/s for 10 s counts as stalled.
constexpr long kLowSpeedLimit = 1;
constexpr long kLowSpeedTime = 10;

const char* const kDatabaseName = "qor.db";

bool isPackage(const std::string& path) {
    return path.find(".zip") != std::string::npos;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a transfer writes to and the bytes it may still bring.
struct Sink {
    FILE* file;
    uint64_t bytesLeft;
};

// Returning less than it was given ends the transfer with a write error.
size_t writeToFile(void* data, size_t size, size_t count, void* target) {
    auto* sink = static_cast<Sink*>(target);
    const uint64_t bytes = uint64_t(size) * count;
    if (bytes > sink->bytesLeft) {
        CCLogLevel(LogLevel::Warning, "download refused: longer than it may be");
        return 0;
    }
    sink->bytesLeft -= bytes;
    return std::fwrite(data, 1, size_t(bytes), sink->file);
}

// Lower-case hexadecimal MD5 of a whole file; false when it cannot be read.
bool digestOfFile(const std::string& path, std::string& digest) {
    std::vector<unsigned char> bytes;
    if (!CCFileUtils::readFileBytes(path, bytes)) return false;
    MD5 md5;
    md5.update(bytes.data(), unsigned(bytes.size()));
    digest = md5.hexdigest();
    return true;
}

// The unpacked database is the one the server announced. Hexadecimal digits in either case name
// the same digest: a server writing upper case gets its download every time, but a good one.
bool sameDigest(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return tolower(x) == tolower(y); });
}
// Workers running and reports waiting for the main thread, across the jobs of the process.
std::atomic<int> s_workers{0};
std::atomic<int> s_reports{0};

}  // namespace

bool AssetsManager::downloadsInFlight() {
    return s_workers > 0 || s_reports > 0;
}

AssetsManager::Helper::Helper() {
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
}

AssetsManager::Helper::~Helper() {
    s_reports -= int(m_messages.size());
}

void AssetsManager::Helper::post(Kind kind, int value, AssetsManager* job) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_messages.push_back({kind, value, job});
    ++s_reports;
}

size_t AssetsManager::Helper::pending() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_messages.size();
}

void AssetsManager::Helper::update(float) {
    Message message;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_messages.empty()) return;
        message = m_messages.front();
        m_messages.pop_front();
    }
    // Counted until its delegate has had it: a reply may send the next request from there.
    struct Handed {
        ~Handed() { --s_reports; }
    } handed;
    // A delegate may destroy the job from its report; the helper lives to the end of this call.
    retain();
    message.job->handle(message);
    release();
}

AssetsManager::AssetsManager(const char* packageUrl, const char* expectedDigest, const char* targetPath)
    : m_expectedDigest(expectedDigest ? expectedDigest : ""),
      m_targetPath(targetPath ? targetPath : ""),
      m_packageUrl(packageUrl ? packageUrl : ""),
      m_helper(new Helper()) {
    if (isPackage(m_targetPath)) m_databasePath = folderOf(m_targetPath) + kDatabaseName;
}

AssetsManager::~AssetsManager() {
    // Waits for a worker still running rather than leaving it a dangling job.
    if (m_worker.joinable()) m_worker.join();
    if (m_curl) curl_easy_cleanup(m_curl);
    // The scheduler holds the helper too; unscheduling lets it go.
    CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(m_helper);
    m_helper->release();
}

void* AssetsManager::createTransferHandle() {
    return curl_easy_init();
}

bool AssetsManager::needsDownload() {
    m_handleFailed = false;
    if (m_targetPath.empty()) return true;
    if (m_curl) curl_easy_cleanup(m_curl);
    m_curl = createTransferHandle();
    if (!m_curl) {
        m_handleFailed = true;
        return false;
    }
    if (!isPackage(m_targetPath)) return true;
    std::string digest;
    if (!digestOfFile(m_databasePath, digest)) return true;
    if (digest == m_expectedDigest) {
        curl_easy_cleanup(m_curl);
        m_curl = nullptr;
        return false;
    }
    return true;
}

void AssetsManager::start() {
    // The worker that posted the report being handled has nothing left but to end.
    if (m_finished && m_worker.joinable()) m_worker.join();
    if (m_worker.joinable()) return;
    bool needed = needsDownload();
    if (m_handleFailed) {
        m_helper->post(Helper::kError, kNetwork, this);
        return;
    }
    if (m_delegate) m_delegate->onCheckResult(needed);
    if (!needed) return;
    m_finished = false;
    m_running = true;
    ++s_workers;
    m_worker = std::thread([this] { run(); });
}

void AssetsManager::run() {
    bool ok = download();
    if (ok) {
        m_helper->post(Helper::kDownloaded, 0, this);
        ok = uncompress();
        m_finished = true;
        m_helper->post(ok ? Helper::kSuccess : Helper::kError, ok ? 0 : kUncompress, this);
    }
    m_running = false;
    --s_workers;
}

int AssetsManager::progressCallback(void* data, int64_t total, int64_t now, int64_t, int64_t) {
    auto* job = static_cast<AssetsManager*>(data);
    int percent = total < 1 ? 0 : int(double(now) / double(total) * 100);
    if (percent > job->m_lastPercent) {
        job->m_lastPercent = percent;
        job->m_helper->post(Helper::kProgress, percent, job);
    }
    return 0;
}

// The bytes go beside the target and replace it only once the whole transfer succeeded, so a
// failed or cut transfer keeps the file that was there.
bool AssetsManager::download() {
    std::string part = m_targetPath + ".part";
    FILE* file = m_targetPath.empty() || !m_curl ? nullptr : std::fopen(part.c_str(), "wb");
    if (!file) {
        if (m_curl) curl_easy_cleanup(m_curl);
        m_curl = nullptr;
        m_finished = true;
        m_helper->post(Helper::kError, kCreateFile, this);
        return false;
    }
    m_lastPercent = 0;
    CURL* curl = static_cast<CURL*>(m_curl);
    curl_easy_setopt(curl, CURLOPT_URL, m_packageUrl.c_str());
    // The address comes from a server reply: only the web protocols, as the HTTP client allows,
    // so that no other scheme ("file://") puts a local file in the database's place.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Sink sink{file, m_mostDownloadBytes};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // A length announced beyond the limit fails before any byte is taken.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(std::min<uint64_t>(m_mostDownloadBytes, INT64_MAX)));
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progressCallback);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedLimit);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kLowSpeedTime);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // An error page is not the package.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    if (m_connectTimeout) curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(m_connectTimeout));
    CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    m_curl = nullptr;
    bool ok = rc == CURLE_OK;
    if (std::fflush(file) != 0 || fsync(fileno(file)) != 0) ok = false;
    if (std::fclose(file) != 0) ok = false;
    if (ok) ok = std::rename(part.c_str(), m_targetPath.c_str()) == 0;
    if (!ok) {
        if (rc != CURLE_OK) CCLogLevel(LogLevel::Warning, "download failed: %s", curl_easy_strerror(rc));
        std::remove(part.c_str());
        m_finished = true;
        m_helper->post(Helper::kError, kNetwork, this);
    }
    return ok;
}

bool AssetsManager::uncompress() {
    if (!isPackage(m_targetPath)) return true;
    return ZipExtractor::extract(
        m_targetPath, folderOf(m_targetPath), [this](const std::string& name, const std::string& written) {
            std::string digest;
            if (name == kDatabaseName && !m_expectedDigest.empty() &&
                (!digestOfFile(written, digest) || !sameDigest(digest, m_expectedDigest))) {
                CCLogLevel(LogLevel::Warning, "the downloaded database is not the one announced");
                return false;
            }
            return !m_unpackCheck || m_unpackCheck(name, written);
        },
        m_unpackLimits);
}

void AssetsManager::handle(const Helper::Message& message) {
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    switch (message.kind) {
        case Helper::kSuccess:
            // the package may have brought another database
            CGameSceneHttpManager::forgetDatabaseDigest();
            defaults->setStringForKey(kCurrentVersionKey, m_versionText);
            defaults->setStringForKey(kDownloadedVersionKey, "");
            defaults->flush();
            if (isPackage(m_targetPath)) std::remove(m_targetPath.c_str());
            if (m_delegate) m_delegate->onDownloadSuccess();
            break;
        case Helper::kDownloaded:
            defaults->setStringForKey(kDownloadedVersionKey, m_versionText);
            defaults->flush();
            break;
        case Helper::kProgress:
            if (m_delegate) m_delegate->onDownloadProgress(message.value);
            break;
        case Helper::kError:
            CGameSceneHttpManager::forgetDatabaseDigest();
            if (m_delegate) m_delegate->onDownloadError(message.value);
            break;
    }
}
