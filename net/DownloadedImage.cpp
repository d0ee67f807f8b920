#include "DownloadedImage.h"

#include <vector>

#include "cocos2d.h"
#include "MD5.h"

USING_NS_CC;

namespace downloaded {

namespace {
constexpr size_t kMaxImageName = 96;
}  // namespace

std::string imagesDirectory() {
    return CCFileUtils::sharedFileUtils()->getWritablePath() + "images/";
}

std::string imagePathForUrl(const std::string& url) {
    // The address's last part without query or fragment, kept to letters, digits, '-', '_' and
    // '.', never starting with a dot: no server can name the database, the user defaults or
    // anything outside the images folder.
    std::string last = url.substr(0, url.find_first_of("?#"));
    size_t slash = last.rfind('/');
    if (slash != std::string::npos) last = last.substr(slash + 1);
    std::string name;
    for (char c : last) {
        bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.';
        name += safe ? c : '_';
    }
    while (!name.empty() && name[0] == '.') name.erase(0, 1);
    if (name.size() > kMaxImageName) name.erase(0, name.size() - kMaxImageName);
    if (name.empty()) {
        MD5 md5;
        md5.update(url.data(), unsigned(url.size()));
        name = md5.hexdigest();
    }
    return imagesDirectory() + name;
}

bool fileHasDigest(const std::string& path, const std::string& digest) {
    std::vector<unsigned char> bytes;
    if (digest.empty() || !CCFileUtils::readFileBytes(path, bytes) || bytes.empty()) return false;
    MD5 md5;
    md5.update(bytes.data(), unsigned(bytes.size()));
    return md5.hexdigest() == digest;
}

}  // namespace downloaded
