#include "VXDTEventCache.h"

#include <jansson.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

// 30 days: an event older than this is no longer worth sending.
const double kMaxAgeSeconds = 2592000;

std::mutex gCacheMutex;
std::unique_ptr<VXDTEventCache> gCache;

}  // namespace

VXDTEventCache::VXDTEventCache() : mPath(VXDTGetPath("vxtrack_v100")) {}

VXDTEventCache& VXDTEventCache::GetInstance() {
    std::lock_guard<std::mutex> lock(gCacheMutex);
    if (!gCache) gCache.reset(new VXDTEventCache());
    return *gCache;
}

void VXDTEventCache::Purge() {
    std::lock_guard<std::mutex> lock(gCacheMutex);
    gCache.reset();
}

void VXDTEventCache::Append(const VXDTEventContents& event) {
    std::lock_guard<std::mutex> lock(mMutex);
    FILE* fp = fopen(mPath.c_str(), "a");
    if (!fp) return;
    std::string line = event.GetJson() + "\n";
    fwrite(line.data(), 1, line.size(), fp);
    fflush(fp);
    fclose(fp);
}

void VXDTEventCache::Load(std::list<VXDTEventContents*>& out, int max) {
    std::lock_guard<std::mutex> lock(mMutex);
    std::ifstream in(mPath);
    std::string line;
    int made = 0;
    while (made < max && std::getline(in, line)) {
        if (line.empty()) continue;
        out.push_back(new VXDTEventContents(line));
        ++made;
    }
}

bool VXDTEventCache::IsExpired(time_t now, const std::string& line) {
    json_t* root = json_loads(line.c_str(), 0, nullptr);
    if (!root) return false;
    bool expired = false;
    json_t* when = json_object_get(root, "time");
    if (when && json_is_string(when)) expired = (double)now - atof(json_string_value(when)) > kMaxAgeSeconds;
    json_decref(root);
    return expired;
}

void VXDTEventCache::Rewrite(const std::function<bool(const std::string&, int)>& keep) {
    std::lock_guard<std::mutex> lock(mMutex);
    std::ifstream in(mPath);
    if (!in || in.peek() == std::ifstream::traits_type::eof()) return;
    std::string tmp = mPath + ".tmp";
    FILE* out = fopen(tmp.c_str(), "w");
    if (!out) return;
    std::string line;
    int n = 0;
    bool ok = true;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (!keep(line, ++n)) continue;
        line += '\n';
        ok = fwrite(line.data(), 1, line.size(), out) == line.size() && ok;
    }
    ok = fflush(out) == 0 && ok;
    ok = fsync(fileno(out)) == 0 && ok;
    ok = fclose(out) == 0 && ok;
    // renamed over the old file in one step: a crash leaves one whole file or the other
    if (!ok || rename(tmp.c_str(), mPath.c_str()) != 0) unlink(tmp.c_str());
}

void VXDTEventCache::PurgeExpired() {
    time_t now = time(nullptr);
    Rewrite([now](const std::string& line, int) { return !IsExpired(now, line); });
}

void VXDTEventCache::RemoveFirst(int count) {
    // One pass, so the batch's lines are counted before expiry thins the head: purging first
    // would make the count reach past the batch into events never sent.
    time_t now = time(nullptr);
    Rewrite([now, count](const std::string& line, int n) { return n > count && !IsExpired(now, line); });
}
