#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>
#include <thread>

#include "cocoa/CCObject.h"
#include "textures/CCTexture2D.h"

NS_CC_BEGIN

class CCDictionary;
class CCImage;
class CCScheduler;

// Every texture made from a file, keyed by its full path, so each picture is decoded once.
// Missing pictures give null, or with placeholders enabled a placeholder of their own that lets
// the game run without its art (see CCPlaceholderImage); each missing path is reported once.
class CCTextureCache : public CCObject {
public:
    static CCTextureCache* sharedTextureCache();
    static void purgeSharedTextureCache();
    ~CCTextureCache() override;

    CCTexture2D* addImage(const char* fileimage);
    // Decodes on a worker thread and calls target->selector(texture) on the main thread from the
    // director's scheduler on a later frame, in the order asked. A cached texture is handed over
    // at once, inside this call. A picture that cannot be loaded is handed over as null (or as the
    // placeholder), so a caller counting its loads always completes.
    void addImageAsync(const char* path, CCObject* target, SEL_CallFuncO selector);
    CCTexture2D* addUIImage(CCImage* image, const char* key);

    CCTexture2D* textureForKey(const char* key);
    // Drops the cache's hold on the texture, a placeholder's too.
    void removeTexture(CCTexture2D* texture);
    void removeTextureForKey(const char* textureKeyName);
    // Drops textures that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    CCDictionary* snapshotTextures();
    void dumpCachedTextureInfo();
    unsigned int count() const { return unsigned(m_textures.size()); }

    // Re-uploads every texture after the renderer's context changed.
    static void reloadAllTextures();

    static void setPlaceholdersEnabled(bool enabled);
    static bool isPlaceholdersEnabled();
    // A placeholder's size where nothing tells the picture's own.
    static constexpr int kPlaceholderSize = 64;
    static bool isPlaceholder(CCTexture2D* texture);
    // The size a missing picture's placeholder takes, as its frame data or layout tells it;
    // kept across purges. A placeholder already made keeps its size.
    static void setPlaceholderSize(const std::string& path, const CCSize& size);
    // Pictures' own sizes where neither frame data nor the layout tells them, one line each:
    // "PATTERN WIDTHxHEIGHT", the pattern matched against the path as the screen asks for it
    // ('*' and '?' as in file names), the first matching line winning; '#' starts a comment.
    // "PATTERN WIDTHxHEIGHT frame" names a frame laid round what lies under it, whose stand-in
    // is its outline over a clear inside.
    // Lines that do not read are skipped and described in problems. Returns the lines taken.
    static int addPlaceholderSizes(const std::string& text, std::vector<std::string>* problems = nullptr);
    static void clearPlaceholderSizes();
    // A size for the pictures matching the pattern where neither frame data nor the listing tells
    // one, as the view that places them knows it (a boss's body, a part's piece); the first
    // matching pattern wins, and setting a pattern again replaces its size.
    static void setFallbackPlaceholderSize(const std::string& pattern, const CCSize& size);
    // The placeholder of a picture already known to be missing (a frame of a sheet whose picture
    // is missing), without looking for its file or reporting it again; null with placeholders off.
    CCTexture2D* placeholderFor(const char* path);

    // The scheduler's hook that delivers finished asynchronous loads.
    void addImageAsyncCallBack(float dt);
    // Asynchronous loads not yet handed to their callers.
    unsigned int pendingAsyncCount();

private:
    CCTextureCache();
    CCTexture2D* missing(const std::string& path);
    CCTexture2D* placeholder(const std::string& path);
    void workerLoop();
    void stopWorker();
    void cancelAsyncLoads();
    void unscheduleDelivery();

    struct AsyncRequest {
        std::string fullPath;
        CCObject* target = nullptr;
        SEL_CallFuncO selector = nullptr;
        CCImage* image = nullptr;  // filled by the loader thread
        bool loaded = false;
        bool done = false;
    };

    std::map<std::string, CCTexture2D*> m_textures;
    // Placeholders by the path asked for, apart from the textures: the real file is used once it exists.
    std::map<std::string, CCTexture2D*> m_placeholders;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<AsyncRequest*> m_requests;  // in the order asked; the worker fills them in turn
    std::thread m_worker;
    bool m_quit = false;
    CCScheduler* m_pDeliveryScheduler = nullptr;
};

NS_CC_END
