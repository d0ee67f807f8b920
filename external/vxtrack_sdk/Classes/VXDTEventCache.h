// The tracking events' file: appended at the end, loaded in batches from the head, and the
// head removed once a batch is done. Events older than 30 days are dropped then.
#pragma once

#include <ctime>
#include <functional>
#include <list>
#include <mutex>
#include <string>

#include "VXDTCommon.h"
#include "VXDTEventContents.h"

class VXDTEventCache {
public:
    static VXDTEventCache& GetInstance();
    static void Purge();  // the next GetInstance takes the folder anew

    void Append(const VXDTEventContents& event);
    void Load(std::list<VXDTEventContents*>& out, int max);
    // Drops the first count non-empty lines (the batch that was worked off), then every
    // expired and every empty line, in one rewrite.
    void RemoveFirst(int count);
    void PurgeExpired();
    static bool IsExpired(time_t now, const std::string& line);
    const std::string& GetPath() const { return mPath; }

private:
    VXDTEventCache();
    // keep(line, n): n counts the non-empty lines from 1. Written beside, then renamed over.
    void Rewrite(const std::function<bool(const std::string&, int)>& keep);

    std::string mPath;
    std::mutex mMutex;
};
