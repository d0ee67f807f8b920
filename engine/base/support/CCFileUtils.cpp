/*
 * Finds, reads and writes the game's files and converts property lists to and from engine
 * containers. A relative name is resolved against the resource root, read whole into memory and,
 * for a property list, parsed into a libplist tree that is copied into counted objects and then
 * freed. Saving runs the other way and ends in an atomic write. The two roots are state of the
 * shared instance, while readFileBytes works from its arguments alone.
 */
#include "support/CCFileUtils.h"

#include <plist/plist.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"

NS_CC_BEGIN

namespace fs = std::filesystem;

namespace {
CCFileUtils* s_sharedFileUtils = nullptr;

// Finds the shortest text that reads back as the same double, trying one more digit each time:
// 0.25 fails as 0.2 and passes as 0.25. Seventeen significant digits are enough for every finite
// double.
std::string realToText(double v) {
    char buf[64];
    for (int prec = 1; prec <= 17; ++prec) {
        snprintf(buf, sizeof buf, "%.*g", prec, v);
        if (strtod(buf, nullptr) == v) break;
    }
    return buf;
}

// Returns an object carrying one reference that the caller owns, or null for a value that is left
// out. Containers take their own reference when the object is added, so the callers release theirs
// straight after.
CCObject* fromPlist(plist_t node, int depth);

CCDictionary* dictFromPlist(plist_t node, int depth) {
    auto* dict = new CCDictionary();
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(node, &it);
    while (it) {
        char* key = nullptr;
        plist_t val = nullptr;
        // The library allocates the key, which must be freed on each pass, but the value still
        // belongs to the tree. A null value marks the end of the dictionary.
        plist_dict_next_item(node, it, &key, &val);
        if (!val) {
            free(key);
            break;
        }
        if (CCObject* obj = fromPlist(val, depth + 1)) {
            dict->setObject(obj, key ? key : "");
            obj->release();
        }
        free(key);
    }
    free(it);
    return dict;
}

// Plist values become engine containers; scalars become their text, booleans "1" and "0".
CCObject* fromPlist(plist_t node, int depth) {
    // Limits the recursion on deeply nested input. The root is depth 0, so a container at depth 64
    // is still built but its children, at 65, are dropped.
    if (!node || depth > 64) return nullptr;
    switch (plist_get_node_type(node)) {
        case PLIST_DICT:
            return dictFromPlist(node, depth);
        case PLIST_ARRAY: {
            auto* arr = new CCArray();
            uint32_t n = plist_array_get_size(node);
            for (uint32_t i = 0; i < n; ++i) {
                if (CCObject* obj = fromPlist(plist_array_get_item(node, i), depth + 1)) {
                    arr->addObject(obj);
                    obj->release();
                }
            }
            return arr;
        }
        case PLIST_STRING: {
            // Not plist_get_string_val: it aborts the process on a string holding a NUL byte,
            // which both the XML and the binary form can carry. The text ends at the NUL (the
            // library keeps nothing readable past it).
            uint64_t length = 0;
            // The pointer leads into the node itself, so the text is copied out and not freed
            // here.
            const char* s = plist_get_string_ptr(node, &length);
            return new CCString(s ? std::string(s, strnlen(s, size_t(length))) : std::string());
        }
        // For example, 18446744073709551615 becomes the text -1.
        case PLIST_UINT: {
            uint64_t v = 0;
            plist_get_uint_val(node, &v);
            // libplist keeps integers unsigned; negative values come back in two's complement.
            return new CCString(std::to_string(int64_t(v)));
        }
        case PLIST_REAL: {
            double v = 0;
            plist_get_real_val(node, &v);
            return new CCString(realToText(v));
        }
        case PLIST_BOOLEAN: {
            uint8_t b = 0;
            plist_get_bool_val(node, &b);
            return new CCString(b ? "1" : "0");
        }
        // Other kinds, such as dates and binary data, give null, and the enclosing container skips
        // them.
        default:
            return nullptr;
    }
}

// Builds a tree the caller must free; objects of other classes give null and are left out. Types
// do not survive a round trip: a CCInteger 5 is read back by fromPlist as the CCString "5", and a
// true CCBool as "1".
plist_t toPlist(CCObject* obj, int depth) {
    if (!obj || depth > 64) return nullptr;
    if (auto* s = dynamic_cast<CCString*>(obj)) return plist_new_string(s->getCString());
    // Going through int64_t extends the sign, so -1 sets all 64 bits, the form fromPlist turns
    // back into -1.
    if (auto* i = dynamic_cast<CCInteger*>(obj)) return plist_new_uint(uint64_t(int64_t(i->getValue())));
    if (auto* f = dynamic_cast<CCFloat*>(obj)) return plist_new_real(f->getValue());
    if (auto* d = dynamic_cast<CCDouble*>(obj)) return plist_new_real(d->getValue());
    if (auto* b = dynamic_cast<CCBool*>(obj)) return plist_new_bool(b->getValue());
    if (auto* a = dynamic_cast<CCArray*>(obj)) {
        plist_t arr = plist_new_array();
        // An appended item belongs to its parent, so freeing the root frees the whole tree. The
        // same holds for dictionary items below.
        for (CCObject* o : a->items())
            if (plist_t item = toPlist(o, depth + 1)) plist_array_append_item(arr, item);
        return arr;
    }
    if (auto* d = dynamic_cast<CCDictionary*>(obj)) {
        plist_t dict = plist_new_dict();
        CCDICT_FOREACH(d, el) {
            if (plist_t item = toPlist(el->getObject(), depth + 1)) {
                // Property lists have text keys only: the integer key 7 is saved as "7" and comes
                // back as a string key.
                std::string key = d->getType() == CCDictionary::kCCDictInt ? std::to_string(el->getIntKey())
                                                                           : el->getStrKey();
                plist_dict_set_item(dict, key.c_str(), item);
            }
        }
        return dict;
    }
    return nullptr;
}

// Returns a tree the caller must free, or null for empty, oversized or malformed data. The size
// limit keeps the cast to uint32_t from cutting the length short.
plist_t parsePlist(const std::string& data) {
    if (data.empty() || data.size() > 0x7fffffff) return nullptr;
    plist_t root = nullptr;
    plist_from_memory(data.data(), uint32_t(data.size()), &root);
    return root;
}
}  // namespace

// With no resource root set, relative names are looked up in the working directory. An unset
// writable path stays empty until getWritablePath picks a default.
CCFileUtils::CCFileUtils() {
    if (const char* root = getenv("QOR_RESOURCE_ROOT"))
        m_resourceRoot = root;
    else
        m_resourceRoot = "";
    if (const char* w = getenv("QOR_WRITABLE_PATH")) m_writablePath = w;
}

CCFileUtils* CCFileUtils::sharedFileUtils() {
    if (!s_sharedFileUtils) s_sharedFileUtils = new CCFileUtils();
    return s_sharedFileUtils;
}

// Pointers taken earlier become invalid. The next sharedFileUtils call builds a new instance from
// the environment, so roots set by hand are lost.
void CCFileUtils::purgeFileUtils() {
    delete s_sharedFileUtils;
    s_sharedFileUtils = nullptr;
}

// An empty root stays empty: adding a slash would turn it into the root of the file system.
void CCFileUtils::setResourceRoot(const std::string& root) {
    m_resourceRoot = root;
    if (!m_resourceRoot.empty() && m_resourceRoot.back() != '/') m_resourceRoot += '/';
}

// Stored as given; the slash and the folder are seen to by the next getWritablePath call.
void CCFileUtils::setWritablePath(const std::string& path) {
    m_writablePath = path;
}

// Without a set path it becomes .qor/ below HOME, or /tmp/.qor/ when HOME is unset. The choice is
// stored, so later changes to HOME have no effect.
std::string CCFileUtils::getWritablePath() {
    if (m_writablePath.empty()) {
        const char* home = getenv("HOME");
        m_writablePath = std::string(home ? home : "/tmp") + "/.qor/";
    }
    // back() needs a non-empty string, which the default above guarantees.
    if (m_writablePath.back() != '/') m_writablePath += '/';
    // one look when the folder is there, which is nearly always
    if (!isDirectoryExist(m_writablePath)) createDirectory(m_writablePath);
    return m_writablePath;
}

// The first call may go through getWritablePath, and so create the folder, to settle the default
// and the slash. After that it costs no disk access. The reference shows later changes to the
// path.
const std::string& CCFileUtils::getWritablePathAsSet() {
    if (m_writablePath.empty() || m_writablePath.back() != '/') getWritablePath();
    return m_writablePath;
}

std::string CCFileUtils::fullPathForFilename(const char* pszFileName) {
    std::string name = pszFileName ? pszFileName : "";
    if (name.empty() || isAbsolutePath(name)) return name;
    std::string root = m_resourceRoot;
    if (!root.empty() && root.back() != '/') root += '/';
    std::string candidate = root + name;
    // Checked directly: with no root the candidate is relative again, and asking isFileExist
    // would come back here for ever.
    struct stat st;
    // Only a regular file counts, so a folder of that name is passed over. On a miss the name
    // stays relative, and a later open tries it in the working directory.
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return candidate;
    return name;
}

// Works on the text alone: "bg.png" beside "ui/menu.plist" gives "ui/bg.png". Without a slash in
// the second name, the first is returned alone.
std::string CCFileUtils::fullPathFromRelativeFile(const char* pszFilename, const char* pszRelativeFile) {
    std::string rel = pszRelativeFile ? pszRelativeFile : "";
    size_t slash = rel.rfind('/');
    return (slash == std::string::npos ? std::string() : rel.substr(0, slash + 1)) +
           (pszFilename ? pszFilename : "");
}

bool CCFileUtils::isFileExist(const std::string& path) {
    if (path.empty()) return false;
    // A relative name missing below the root comes back unchanged, so the stat below also finds a
    // file in the working directory.
    std::string full = isAbsolutePath(path) ? path : fullPathForFilename(path.c_str());
    struct stat st;
    return stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool CCFileUtils::isDirectoryExist(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The answer comes from looking at the folder, because create_directories returns false when it
// already exists. The error code keeps it from throwing.
bool CCFileUtils::createDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return isDirectoryExist(path);
}

bool CCFileUtils::removeFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

// A missing or unreadable folder gives an empty list, and an error midway ends the list early;
// neither throws. Subfolders are listed too. The sort is needed because the iteration order is
// unspecified.
std::vector<std::string> CCFileUtils::listDirectory(const std::string& path) {
    std::vector<std::string> names;
    std::string full = isAbsolutePath(path) ? path : m_resourceRoot + path;
    std::error_code ec;
    for (auto it = fs::directory_iterator(full, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool CCFileUtils::getFileBytes(const std::string& filename, std::vector<unsigned char>& out) {
    return readFileBytes(fullPathForFilename(filename.c_str()), out);
}

// If the file cannot be opened, out keeps its old content; after a read error it holds the part
// already read. An empty file succeeds with an empty vector.
bool CCFileUtils::readFileBytes(const std::string& full, std::vector<unsigned char>& out) {
    FILE* fp = fopen(full.c_str(), "rb");
    if (!fp) return false;
    out.clear();
    unsigned char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, fp)) > 0) out.insert(out.end(), buf, buf + n);
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart.
    bool ok = !ferror(fp);
    fclose(fp);
    return ok;
}

// out changes only on success. Bytes are copied as they are, NULs and line ends included.
bool CCFileUtils::getFileString(const std::string& filename, std::string& out) {
    std::vector<unsigned char> bytes;
    if (!getFileBytes(filename, bytes)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

unsigned char* CCFileUtils::getFileData(const char* pszFileName, const char*, unsigned long* pSize) {
    if (pSize) *pSize = 0;
    std::vector<unsigned char> bytes;
    if (!pszFileName || !getFileBytes(pszFileName, bytes)) {
        if (m_popupNotify) CCLog("Get data from file(%s) failed!", pszFileName ? pszFileName : "");
        return nullptr;
    }
    // The extra byte holds a NUL so that text can be used as a C string; pSize does not count it.
    // An empty file therefore gives a non-null buffer with size 0, distinct from a failure.
    auto* data = new unsigned char[bytes.size() + 1];
    std::copy(bytes.begin(), bytes.end(), data);
    data[bytes.size()] = 0;
    if (pSize) *pSize = bytes.size();
    return data;
}

bool CCFileUtils::writeFileAtomically(const std::string& fullPath, const void* data, size_t size) {
    // The temporary file is the writer's own (its process and its write): two writers of the
    // same file, in two threads or two processes, would otherwise write, rename or remove each
    // other's, and one of them fail.
    static std::atomic<unsigned> s_writes{0};
    // The seventh write of process 812 to save.plist uses save.plist.tmp.812.6. It sits in the
    // target's own folder because rename cannot cross file systems.
    const std::string tmp = fullPath + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(s_writes++);
    FILE* fp = fopen(tmp.c_str(), "wb");
    if (!fp) return false;
    bool ok = fwrite(data, 1, size, fp) == size;
    // Each call stands before "&& ok" so that it runs even after an earlier failure; otherwise a
    // failed write would leave the file open.
    ok = fflush(fp) == 0 && ok;
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // an incomplete file.
    ok = fsync(fileno(fp)) == 0 && ok;
    ok = fclose(fp) == 0 && ok;
    if (!ok || rename(tmp.c_str(), fullPath.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

CCDictionary* CCFileUtils::createCCDictionaryWithData(const char* data, size_t size) {
    // Null data is treated as empty text, which fails to parse and ends in the log line below.
    plist_t root = parsePlist(std::string(data ? data : "", data ? size : 0));
    if (!root || plist_get_node_type(root) != PLIST_DICT) {
        if (root) plist_free(root);
        CCLog("CCFileUtils: not a property-list dictionary");
        return nullptr;
    }
    // The containers hold copies of everything, so the tree can be freed at once. The result is
    // autoreleased: a caller that keeps it must retain it.
    CCDictionary* dict = dictFromPlist(root, 0);
    plist_free(root);
    dict->autorelease();
    return dict;
}

CCDictionary* CCFileUtils::createCCDictionaryWithContentsOfFile(const std::string& filename) {
    std::string data;
    if (!getFileString(filename, data)) {
        CCLog("CCFileUtils: cannot read %s", filename.c_str());
        return nullptr;
    }
    CCDictionary* dict = createCCDictionaryWithData(data.data(), data.size());
    // Malformed content gives two log lines, as the parsing call does not know the file's name.
    if (!dict) CCLog("CCFileUtils: %s is not a valid property list", filename.c_str());
    return dict;
}

CCArray* CCFileUtils::createCCArrayWithContentsOfFile(const std::string& filename) {
    std::string data;
    if (!getFileString(filename, data)) return nullptr;
    plist_t root = parsePlist(data);
    if (!root || plist_get_node_type(root) != PLIST_ARRAY) {
        if (root) plist_free(root);
        CCLog("CCFileUtils: %s is not a property-list array", filename.c_str());
        return nullptr;
    }
    // The cast holds because the root was checked to be an array, and at depth 0 fromPlist does
    // not return null for one.
    auto* arr = static_cast<CCArray*>(fromPlist(root, 0));
    plist_free(root);
    arr->autorelease();
    return arr;
}

// Turns the dictionary into a tree, the tree into XML text, and writes that. Each stage is freed
// as soon as the next exists, and the text goes back through the library's own free function.
bool CCFileUtils::writeToFile(CCDictionary* dict, const std::string& fullPath) {
    if (!dict) return false;
    plist_t root = toPlist(dict, 0);
    if (!root) return false;
    char* xml = nullptr;
    uint32_t len = 0;
    plist_to_xml(root, &xml, &len);
    plist_free(root);
    if (!xml) return false;
    bool ok = writeFileAtomically(fullPath, xml, len);
    plist_to_xml_free(xml);
    return ok;
}

NS_CC_END
