// One outgoing message: a JSON text and, for game messages, the route it goes on.
#pragma once

#include <map>
#include <string>

// The tracking client's common members of every record.
struct VXDTInfo {
    std::string appid;
    std::string version;
    std::string publisherid;
    std::string channelid;
    std::string userid;
    std::string platform;
};

class VXDTEventContents {
public:
    // A game message: one JSON string member per pair.
    VXDTEventContents(const std::map<std::string, std::string>& members, const std::string& route);
    // A line of the event cache, as it stands.
    explicit VXDTEventContents(const std::string& line);
    // A tracking record of the counter, stamped with the current time.
    VXDTEventContents(const VXDTInfo& info, const std::string& counter,
                      const std::map<std::string, std::string>& metadata);

    std::string GetJson() const { return json; }
    std::string GetRoute() const { return route; }
    bool HasJson() const { return !json.empty(); }

    // An object of string members on one line; members whose text is not UTF-8 are left out.
    static std::string ObjectText(const std::map<std::string, std::string>& members);

private:
    std::string json;
    std::string route;
};
