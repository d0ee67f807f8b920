#pragma once
// Fetches one file over HTTP on a worker thread and, for a ".zip" package, unpacks it beside
// itself. Reports reach the delegate on the main thread, one per frame.
#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <thread>

#include "ZipExtractor.h"
#include "cocos2d.h"

class AssetsManagerDelegateProtocol {
public:
    virtual ~AssetsManagerDelegateProtocol() = default;
    virtual void onError(int) {}  // kept for the slot order; nothing calls it
    virtual void onDownloadError(int code) { (void)code; }
    virtual void onDownloadProgress(int percent) { (void)percent; }
    virtual void onDownloadSuccess() {}
    virtual void onCheckResult(bool downloadNeeded) { (void)downloadNeeded; }
};

class AssetsManager {
public:
    enum ErrorCode { kCreateFile = 0, kNetwork = 1, kUncompress = 3 };

    AssetsManager(const char* packageUrl, const char* expectedDigest, const char* targetPath);
    virtual ~AssetsManager();

    virtual bool needsDownload();
    virtual void start();

    void setDelegate(AssetsManagerDelegateProtocol* delegate) { m_delegate = delegate; }
    void setConnectTimeout(unsigned int seconds) { m_connectTimeout = seconds; }
    const char* getPackageUrl() const { return m_packageUrl.c_str(); }
    void setPackageUrl(const char* url) { m_packageUrl = url ? url : ""; }
    const char* getTargetPath() const { return m_targetPath.c_str(); }
    void setTargetPath(const char* path) { m_targetPath = path ? path : ""; }
    bool isRunning() const { return m_running; }
    // Whether any job of the process is transferring or unpacking a package, or holds reports
    // not yet handed to its delegate.
    static bool downloadsInFlight();
    // Runs on the worker for each unpacked file before any replaces the one in place; a database
    // unlike the expected digest is refused before it.
    void setUnpackCheck(ZipExtractor::EntryCheck check) { m_unpackCheck = std::move(check); }
    // A transfer longer than this fails as a transfer error, whatever length the server gives.
    static constexpr uint64_t kDefaultMostDownloadBytes = 64ull << 20;
    void setMostDownloadBytes(uint64_t bytes) { m_mostDownloadBytes = bytes; }
    // The names, the number of entries and the unpacked bytes a package may have.
    void setUnpackLimits(ZipExtractor::Limits limits) { m_unpackLimits = std::move(limits); }

    // The main thread's end of the worker: pending messages under a mutex, one handled per frame.
    class Helper : public cocos2d::CCObject {
    public:
        enum Kind { kSuccess = 0, kDownloaded = 1, kProgress = 2, kError = 3 };
        struct Message {
            Kind kind;
            int value;  // the percent or the error code
            AssetsManager* job;
        };
        Helper();
        ~Helper() override;
        void post(Kind kind, int value, AssetsManager* job);
        void update(float dt) override;
        size_t pending();

    private:
        std::mutex m_mutex;
        std::list<Message> m_messages;
    };

protected:
    // The transfer handle; tests stand in a failing one.
    virtual void* createTransferHandle();

private:
    static int progressCallback(void* job, int64_t total, int64_t now, int64_t, int64_t);
    void run();
    bool download();
    bool uncompress();
    void handle(const Helper::Message& message);

    std::string m_expectedDigest;
    std::string m_targetPath;
    std::string m_databasePath;
    std::string m_versionText;
    std::string m_packageUrl;
    void* m_curl = nullptr;
    bool m_handleFailed = false;
    Helper* m_helper = nullptr;
    std::thread m_worker;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_finished{false};  // the worker posted its last message
    unsigned int m_connectTimeout = 0;
    int m_lastPercent = 0;
    AssetsManagerDelegateProtocol* m_delegate = nullptr;
    ZipExtractor::EntryCheck m_unpackCheck;
    uint64_t m_mostDownloadBytes = kDefaultMostDownloadBytes;
    ZipExtractor::Limits m_unpackLimits;
};
