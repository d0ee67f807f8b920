#pragma once
#include <string>
#include <vector>

#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCDictionary;
class CCArray;

// Files of the game: resources read by plain relative path below a resource root, and a
// writable directory for everything the game keeps. Both roots are settings, so tests and the
// headless runner point them at fixtures and temporary folders.
class CCFileUtils {
public:
    static CCFileUtils* sharedFileUtils();
    static void purgeFileUtils();
    virtual ~CCFileUtils() = default;

    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return m_resourceRoot; }
    // The writable directory, ending with '/', created on first use.
    void setWritablePath(const std::string& path);
    std::string getWritablePath();
    // The same folder without making sure that it exists, for callers that only look for a file
    // in it (a missing folder holds no file either).
    const std::string& getWritablePathAsSet();

    // An absolute path stays as it is; a relative one is looked up below the resource root.
    // A file found nowhere answers the name unchanged, as the engine always has.
    std::string fullPathForFilename(const char* pszFileName);
    std::string fullPathFromRelativeFile(const char* pszFilename, const char* pszRelativeFile);
    bool isFileExist(const std::string& strFilePath);
    bool isAbsolutePath(const std::string& strPath) const { return !strPath.empty() && strPath[0] == '/'; }
    bool isDirectoryExist(const std::string& path);
    bool createDirectory(const std::string& path);  // with its parents
    bool removeFile(const std::string& path);
    std::vector<std::string> listDirectory(const std::string& path);  // names, sorted

    // The whole file as a new[] buffer the caller deletes, or null; pSize gets its length.
    unsigned char* getFileData(const char* pszFileName, const char* pszMode, unsigned long* pSize);
    bool getFileString(const std::string& filename, std::string& out);
    bool getFileBytes(const std::string& filename, std::vector<unsigned char>& out);
    // Reads a file by its full path; touches no shared state, so worker threads may use it.
    static bool readFileBytes(const std::string& fullPath, std::vector<unsigned char>& out);

    // Writes beside the target, flushes, then renames over it: a crash leaves the old or the new
    // file, never a torn one.
    bool writeFileAtomically(const std::string& fullPath, const void* data, size_t size);

    // XML property lists. Malformed input gives null (or false) and a log line.
    CCDictionary* createCCDictionaryWithContentsOfFile(const std::string& filename);
    CCArray* createCCArrayWithContentsOfFile(const std::string& filename);
    CCDictionary* createCCDictionaryWithData(const char* data, size_t size);
    bool writeToFile(CCDictionary* dict, const std::string& fullPath);

    // Missing-file reports go to the log once per path.
    void setPopupNotify(bool bNotify) { m_popupNotify = bNotify; }
    bool isPopupNotify() const { return m_popupNotify; }

protected:
    CCFileUtils();

private:
    std::string m_resourceRoot;
    std::string m_writablePath;
    bool m_popupNotify = true;
};

NS_CC_END
