#include "textures/CCTextureCache.h"

#include <fnmatch.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "cocoa/CCDictionary.h"
#include "platform/CCImage.h"
#include "support/CCFileUtils.h"
#include "textures/CCPlaceholderImage.h"

NS_CC_BEGIN

namespace {
CCTextureCache* s_sharedTextureCache = nullptr;
bool s_placeholdersEnabled = false;

// Missing paths already reported; kept across purges, since a battle's exit purges the cache
// and the same art would otherwise be reported again on every battle.
std::set<std::string>& reportedPaths() {
    static std::set<std::string> paths;
    return paths;
}
void reportMissing(const std::string& path, bool placeholder) {
    if (!reportedPaths().insert(path).second) return;
    CCLog(placeholder ? "CCTextureCache: cannot load image %s, using a placeholder"
                      : "CCTextureCache: cannot load image %s",
          path.c_str());
}
std::map<std::string, CCSize>& placeholderSizes() {
    static std::map<std::string, CCSize> sizes;
    return sizes;
}
struct SizePattern {
    std::string pattern;
    CCSize size;
    bool frame = false;  // a frame round what lies under it: its stand-in is clear inside
};
std::vector<SizePattern>& sizePatterns() {
    static std::vector<SizePattern> patterns;
    return patterns;
}
// Placeholders drawn at a size a caller asks for, by path and size; apart from the cache's own,
// which keep the size the path's listing gives.
std::map<std::string, CCTexture2D*>& sizedPlaceholders() {
    // Never torn down, as what it holds is kept for the process.
    static auto* textures = new std::map<std::string, CCTexture2D*>();
    return *textures;
}
// Placeholders still shown when the cache is purged (the status bar's, kept across a battle):
// the next cache takes them over, so that they are still known as placeholders and the same path
// still gets the same one.
std::map<std::string, CCTexture2D*>& placeholdersInUse() {
    // Never torn down: after the last cache it holds its stand-ins until the process ends.
    static auto* textures = new std::map<std::string, CCTexture2D*>();
    return *textures;
}
// The stand-ins of pictures the listing names frames, held for the process (never torn down) so
// that each stays known as one.
std::set<CCTexture2D*>& frameStandIns() {
    static auto* textures = new std::set<CCTexture2D*>();
    return *textures;
}
std::vector<SizePattern>& fallbackPatterns() {
    static std::vector<SizePattern> patterns;
    return patterns;
}
const SizePattern* matchingPattern(const std::vector<SizePattern>& patterns, const std::string& path) {
    for (const SizePattern& p : patterns)
        if (fnmatch(p.pattern.c_str(), path.c_str(), 0) == 0) return &p;
    return nullptr;
}
// Bounded, as a texture is: neither a hostile sheet nor a listing can ask for a picture of any size.
CCSize boundedPlaceholderSize(const CCSize& size) {
    const float most = 4096;
    return CCSize(std::min(size.width, most), std::min(size.height, most));
}
bool usableSize(const CCSize& size) {
    return size.width >= 1 && size.height >= 1;
}
// A picture from a file is decoded again when its pixels are read after the GPU took them, so
// drawn runs keep one copy of it, not two.
void readAgainFromFile(CCTexture2D* texture, const std::string& fullPath) {
    texture->setPixelSource([fullPath](std::vector<unsigned char>& rgba) {
        auto* image = new CCImage();
        if (image->initWithImageFileThreadSafe(fullPath.c_str())) rgba = image->pixels();
        image->release();
    });
}
}  // namespace

CCTextureCache* CCTextureCache::sharedTextureCache() {
    if (!s_sharedTextureCache) s_sharedTextureCache = new CCTextureCache();
    return s_sharedTextureCache;
}

void CCTextureCache::purgeSharedTextureCache() {
    CCTextureCache* cache = s_sharedTextureCache;
    if (!cache) return;
    s_sharedTextureCache = nullptr;
    // The scheduler holds the cache while loads are pending; let go of those first.
    cache->cancelAsyncLoads();
    cache->release();
}

void CCTextureCache::cancelAsyncLoads() {
    stopWorker();
    unscheduleDelivery();
    for (AsyncRequest* r : m_requests) {
        CC_SAFE_RELEASE(r->target);
        CC_SAFE_RELEASE(r->image);
        delete r;
    }
    m_requests.clear();
}

CCTextureCache::CCTextureCache() {
    m_placeholders.swap(placeholdersInUse());
}

CCTextureCache::~CCTextureCache() {
    cancelAsyncLoads();
    removeAllTextures();
    for (auto& [path, texture] : m_placeholders) {
        if (texture->retainCount() > 1)
            placeholdersInUse()[path] = texture;  // the cache's reference goes with it
        else
            texture->release();
    }
}

void CCTextureCache::setPlaceholdersEnabled(bool enabled) {
    s_placeholdersEnabled = enabled;
}
bool CCTextureCache::isPlaceholdersEnabled() {
    return s_placeholdersEnabled;
}
bool CCTextureCache::isPlaceholder(CCTexture2D* texture) {
    if (!texture) return false;
    for (auto& [key, p] : sizedPlaceholders())
        if (p == texture) return true;
    for (auto& [key, p] : placeholdersInUse())
        if (p == texture) return true;
    if (!s_sharedTextureCache) return false;
    for (auto& [path, p] : s_sharedTextureCache->m_placeholders)
        if (p == texture) return true;
    return false;
}

void CCTextureCache::setPlaceholderSize(const std::string& path, const CCSize& size) {
    if (path.empty() || !usableSize(size)) return;
    placeholderSizes()[CCFileUtils::sharedFileUtils()->fullPathForFilename(path.c_str())] =
        boundedPlaceholderSize(size);
}

int CCTextureCache::addPlaceholderSizes(const std::string& text, std::vector<std::string>* problems) {
    int taken = 0, number = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        char pattern[512], kind[16] = "";
        unsigned width = 0, height = 0;
        char extra = 0;
        int read = std::sscanf(line.c_str(), " %511s %ux%u %15s %c", pattern, &width, &height, kind, &extra);
        if (read <= 0) continue;  // blank or comment
        const CCSize size{float(width), float(height)};
        const bool frame = read == 4 && std::strcmp(kind, "frame") == 0;
        if ((read != 3 && !frame) || !usableSize(size)) {
            if (problems)
                problems->push_back("line " + std::to_string(number) + ": not PATTERN WIDTHxHEIGHT [frame]");
            continue;
        }
        sizePatterns().push_back({pattern, boundedPlaceholderSize(size), frame});
        ++taken;
    }
    return taken;
}

void CCTextureCache::clearPlaceholderSizes() {
    sizePatterns().clear();
    fallbackPatterns().clear();
    placeholderSizes().clear();
}

void CCTextureCache::setFallbackPlaceholderSize(const std::string& pattern, const CCSize& size) {
    if (pattern.empty() || !usableSize(size)) return;
    for (SizePattern& p : fallbackPatterns())
        if (p.pattern == pattern) {
            p.size = boundedPlaceholderSize(size);
            return;
        }
    fallbackPatterns().push_back({pattern, boundedPlaceholderSize(size)});
}

CCTexture2D* CCTextureCache::placeholderFor(const char* path) {
    if (!s_placeholdersEnabled || !path || !*path) return nullptr;
    return placeholder(path);
}

CCTexture2D* CCPlaceholderImage::texture(const std::string& path, const CCSize& size) {
    if (!CCTextureCache::isPlaceholdersEnabled() || path.empty() || !usableSize(size)) return nullptr;
    const CCSize bounded = boundedPlaceholderSize(size);
    const int w = int(bounded.width + 0.5f), h = int(bounded.height + 0.5f);
    const std::string key = CCFileUtils::sharedFileUtils()->fullPathForFilename(path.c_str()) + "@" +
                            std::to_string(w) + "x" + std::to_string(h);
    auto& textures = sizedPlaceholders();
    if (auto it = textures.find(key); it != textures.end()) return it->second;
    auto* texture = new CCTexture2D();
    texture->initWithSource([path, w, h](std::vector<unsigned char>& rgba) { rgba = CCPlaceholderImage::draw(path, w, h); },
                            kCCTexture2DPixelFormat_RGBA8888, unsigned(w), unsigned(h), CCSize(float(w), float(h)));
    textures[key] = texture;  // held for the process, as the listing's sizes are
    return texture;
}

CCTexture2D* CCTextureCache::placeholder(const std::string& path) {
    std::string key = CCFileUtils::sharedFileUtils()->fullPathForFilename(path.c_str());
    auto it = m_placeholders.find(key);
    if (it != m_placeholders.end()) return it->second;
    int w = kPlaceholderSize, h = kPlaceholderSize;
    const CCSize* own = nullptr;
    bool frame = false;
    if (auto size = placeholderSizes().find(key); size != placeholderSizes().end()) {
        own = &size->second;
    } else if (const SizePattern* listed = matchingPattern(sizePatterns(), path)) {
        own = &listed->size;
        frame = listed->frame;
    } else if (const SizePattern* fallback = matchingPattern(fallbackPatterns(), path)) {
        own = &fallback->size;
    }
    if (own) {
        w = int(own->width + 0.5f);
        h = int(own->height + 0.5f);
    }
    // Drawn only when something reads or uploads it: runs without drawing never need the pixels.
    auto* texture = new CCTexture2D();
    texture->initWithSource(
        [path = std::string(path), w, h, frame](std::vector<unsigned char>& rgba) {
            rgba = CCPlaceholderImage::draw(path, w, h, frame);
        },
        kCCTexture2DPixelFormat_RGBA8888, unsigned(w), unsigned(h), CCSize(float(w), float(h)));
    m_placeholders[key] = texture;
    if (frame) {
        texture->retain();
        frameStandIns().insert(texture);
    }
    return texture;
}

bool CCPlaceholderImage::isFrame(CCTexture2D* texture) {
    return texture && frameStandIns().count(texture) > 0;
}

CCTexture2D* CCTextureCache::missing(const std::string& path) {
    reportMissing(path, s_placeholdersEnabled);
    return s_placeholdersEnabled ? placeholder(path) : nullptr;
}

CCTexture2D* CCTextureCache::addImage(const char* fileimage) {
    if (!fileimage || !*fileimage) return nullptr;
    std::string key = CCFileUtils::sharedFileUtils()->fullPathForFilename(fileimage);
    auto it = m_textures.find(key);
    if (it != m_textures.end()) return it->second;

    auto* image = new CCImage();
    CCTexture2D* texture = nullptr;
    if (image->initWithImageFileThreadSafe(key.c_str())) texture = addUIImage(image, key.c_str());
    image->release();
    if (texture && texture->getName()) readAgainFromFile(texture, key);
    return texture ? texture : missing(fileimage);
}

CCTexture2D* CCTextureCache::addUIImage(CCImage* image, const char* key) {
    if (!image) return nullptr;
    std::string k = key ? key : "";
    if (!k.empty()) {
        auto it = m_textures.find(k);
        if (it != m_textures.end()) return it->second;
    }
    auto* texture = new CCTexture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    if (k.empty()) {
        texture->autorelease();
        return texture;
    }
    m_textures[k] = texture;
    return texture;
}

void CCTextureCache::addImageAsync(const char* path, CCObject* target, SEL_CallFuncO selector) {
    if (!path || !*path) return;
    std::string key = CCFileUtils::sharedFileUtils()->fullPathForFilename(path);
    auto it = m_textures.find(key);
    if (it != m_textures.end()) {
        if (target && selector) (target->*selector)(it->second);
        return;
    }
    auto* request = new AsyncRequest();
    request->fullPath = key;
    request->target = target;
    request->selector = selector;
    request->image = new CCImage();
    CC_SAFE_RETAIN(target);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request);
        if (!m_worker.joinable()) m_worker = std::thread(&CCTextureCache::workerLoop, this);
    }
    m_wake.notify_one();
    if (!m_pDeliveryScheduler) {
        // Finished loads are handed over from the director's scheduler, every frame while some
        // wait. The scheduler is kept, so the cache can let go of it even while the director
        // is being torn down.
        m_pDeliveryScheduler = CCDirector::sharedDirector()->getScheduler();
        CC_SAFE_RETAIN(m_pDeliveryScheduler);
        if (m_pDeliveryScheduler)
            m_pDeliveryScheduler->scheduleSelector(schedule_selector(CCTextureCache::addImageAsyncCallBack),
                                                   this, 0, false);
    }
}

void CCTextureCache::workerLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        AsyncRequest* next = nullptr;
        for (AsyncRequest* r : m_requests)
            if (!r->done) {
                next = r;
                break;
            }
        if (m_quit) return;
        if (!next) {
            m_wake.wait(lock);
            continue;
        }
        lock.unlock();
        // The request stays in the queue until the main thread takes it, so it is still ours;
        // its image was made on the main thread, as engine objects are.
        bool ok = next->image->initWithImageFileThreadSafe(next->fullPath.c_str());
        lock.lock();
        next->loaded = ok;
        next->done = true;
    }
}

void CCTextureCache::unscheduleDelivery() {
    CCScheduler* scheduler = m_pDeliveryScheduler;
    if (!scheduler) return;
    m_pDeliveryScheduler = nullptr;
    scheduler->unscheduleSelector(schedule_selector(CCTextureCache::addImageAsyncCallBack), this);
    scheduler->release();
}

void CCTextureCache::stopWorker() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
    m_quit = false;
}

unsigned int CCTextureCache::pendingAsyncCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return unsigned(m_requests.size());
}

void CCTextureCache::addImageAsyncCallBack(float) {
    std::vector<AsyncRequest*> finished;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        while (!m_requests.empty() && m_requests.front()->done) {
            finished.push_back(m_requests.front());
            m_requests.pop_front();
        }
    }
    // A callback may purge the cache; it lives until the last callback has returned.
    retain();
    for (AsyncRequest* r : finished) {
        CCTexture2D* texture = nullptr;
        if (r->loaded) texture = addUIImage(r->image, r->fullPath.c_str());
        r->image->release();
        if (texture && texture->getName()) readAgainFromFile(texture, r->fullPath);
        if (!texture) texture = missing(r->fullPath);
        if (r->target && r->selector) (r->target->*r->selector)(texture);
        CC_SAFE_RELEASE(r->target);
        delete r;
    }
    if (pendingAsyncCount() == 0) unscheduleDelivery();
    release();
}

CCTexture2D* CCTextureCache::textureForKey(const char* key) {
    if (!key) return nullptr;
    auto it = m_textures.find(CCFileUtils::sharedFileUtils()->fullPathForFilename(key));
    return it == m_textures.end() ? nullptr : it->second;
}

void CCTextureCache::removeTexture(CCTexture2D* texture) {
    if (!texture) return;
    for (auto* textures : {&m_textures, &m_placeholders}) {
        for (auto it = textures->begin(); it != textures->end();) {
            if (it->second == texture) {
                it->second->release();
                it = textures->erase(it);
            } else {
                ++it;
            }
        }
    }
}

void CCTextureCache::removeTextureForKey(const char* textureKeyName) {
    if (!textureKeyName) return;
    auto it = m_textures.find(CCFileUtils::sharedFileUtils()->fullPathForFilename(textureKeyName));
    if (it == m_textures.end()) return;
    it->second->release();
    m_textures.erase(it);
}

void CCTextureCache::removeUnusedTextures() {
    // The cache's own reference is the last one: nothing shows the texture.
    auto dropUnheld = [](std::map<std::string, CCTexture2D*>& textures) {
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second->retainCount() == 1) {
                CCLogLevel(LogLevel::Debug, "CCTextureCache: removing unused texture %s", it->first.c_str());
                it->second->release();
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    };
    dropUnheld(m_textures);
    // A stand-in nothing shows is drawn again when asked for, the same as before.
    dropUnheld(m_placeholders);
}

void CCTextureCache::removeAllTextures() {
    for (auto& [key, texture] : m_textures) texture->release();
    m_textures.clear();
}

CCDictionary* CCTextureCache::snapshotTextures() {
    CCDictionary* dict = CCDictionary::create();
    for (auto& [key, texture] : m_textures) dict->setObject(texture, key);
    return dict;
}

void CCTextureCache::dumpCachedTextureInfo() {
    unsigned count = 0;
    size_t totalBytes = 0;
    for (auto& [key, texture] : m_textures) {
        size_t bytes = size_t(texture->getPixelsWide()) * texture->getPixelsHigh() *
                       texture->bitsPerPixelForFormat() / 8;
        totalBytes += bytes;
        ++count;
        CCLog("\"%s\" rc=%u id=%u %u x %u @ %u bpp => %zu KB", key.c_str(), texture->retainCount(),
              texture->getName(), texture->getPixelsWide(), texture->getPixelsHigh(),
              texture->bitsPerPixelForFormat(), bytes / 1024);
    }
    CCLog("CCTextureCache dumpDebugInfo: %u textures, for %zu KB (%.2f MB)", count, totalBytes / 1024,
          totalBytes / (1024.0 * 1024.0));
}

void CCTextureCache::reloadAllTextures() {
    if (!s_sharedTextureCache) return;
    for (auto& [key, texture] : s_sharedTextureCache->m_textures) texture->reupload();
    for (auto& [path, texture] : s_sharedTextureCache->m_placeholders) texture->reupload();
}

NS_CC_END
