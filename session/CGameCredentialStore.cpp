/*
 * Keeps string values by key in one JSON object on disk. Nothing is cached: both setValue and
 * getValue parse the file anew, and setValue then writes the whole object back with one key
 * changed.
 */
#include "CGameCredentialStore.h"

#include <fcntl.h>
#include <json/json.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "cocos2d.h"

USING_NS_CC;

namespace {

std::string storePath() {
    return CCFileUtils::sharedFileUtils()->getWritablePath() + CGameCredentialStore::fileName();
}

// Content that is missing, malformed or not an object becomes an empty object, so callers can
// index the result without checks.
Json::Value readStore() {
    std::ifstream in(storePath(), std::ios::binary);
    if (!in) return Json::Value(Json::objectValue);
    std::stringstream text;
    text << in.rdbuf();
    const std::string body = text.str();
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (!reader->parse(body.data(), body.data() + body.size(), &root, &errors) || !root.isObject())
        return Json::Value(Json::objectValue);
    return root;
}

// A single write may take only part of the text, so the loop goes on from the bytes already done.
bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

const char* CGameCredentialStore::fileName() {
    return "credentials.json";
}

bool CGameCredentialStore::setValue(const std::string& key, const std::string& value) {
    Json::Value root = readStore();
    root[key] = value;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    const std::string text = Json::writeString(writer, root);

    const std::string path = storePath();
    // It lies beside the real file, so the rename stays within one file system and replaces it in
    // one step.
    const std::string temporary = path + ".tmp";
    // Created private, and made private again in case an old temporary file was wider.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The sync must come before the rename, or the final name could point at data not yet on disk.
    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    // Close stands first so that it runs even after a failure.
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

std::string CGameCredentialStore::getValue(const std::string& key) {
    Json::Value root = readStore();
    const Json::Value& value = root[key];
    return value.isString() ? value.asString() : std::string();
}
