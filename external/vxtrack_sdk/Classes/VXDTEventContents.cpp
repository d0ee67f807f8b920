/*
 * Builds the JSON text a message carries, either from string pairs, from a tracking record's
 * fields or from a cached line taken unchanged. The first two go through dump, whose output is a
 * single line because Jansson escapes line breaks inside values, which suits a cache that holds
 * one event per line.
 */
#include "VXDTEventContents.h"

#include <jansson.h>

#include <ctime>
#include <utility>
#include <vector>

namespace {

using Members = std::vector<std::pair<std::string, std::string>>;

std::string dump(const Members& members) {
    json_t* obj = json_object();
    // json_object_set_new takes over each value's reference, so releasing obj below frees the
    // values too.
    for (const auto& kv : members) {
        // json_string refuses text that is not UTF-8: that member stays out
        if (json_t* value = json_string(kv.second.c_str())) json_object_set_new(obj, kv.first.c_str(), value);
    }
    char* text = json_dumps(obj, JSON_PRESERVE_ORDER);
    std::string out = text ? text : "{}";
    free(text);
    json_decref(obj);
    return out;
}

}  // namespace

std::string VXDTEventContents::ObjectText(const std::map<std::string, std::string>& members) {
    return dump(Members(members.begin(), members.end()));
}

VXDTEventContents::VXDTEventContents(const std::map<std::string, std::string>& members, const std::string& r)
    : json(ObjectText(members)), route(r) {}

VXDTEventContents::VXDTEventContents(const std::string& line) : json(line) {}

// The metadata is itself dumped first and stored as a string, so {udid: x} appears as
// "metadata":"{\"udid\":\"x\"}". The time is text as well, the form VXDTEventCache::IsExpired
// reads.
VXDTEventContents::VXDTEventContents(const VXDTInfo& info, const std::string& counter,
                                     const std::map<std::string, std::string>& metadata)
    : json(dump({{"appid", info.appid},
                 {"userid", info.userid},
                 {"counterid", counter},
                 {"metadata", ObjectText(metadata)},
                 {"time", std::to_string((long long)time(nullptr))},
                 {"version", info.version},
                 {"publisherid", info.publisherid},
                 {"platform", info.platform},
                 {"channelid", info.channelid}})) {}
