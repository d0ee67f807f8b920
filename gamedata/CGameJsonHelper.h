#pragma once
#include <string>

#include "cocos2d_base.h"

namespace Json {
class Value;
}

// The table of static constants (the "StaticData" rows, read by key wherever a rule needs a
// single number) and the conversion of JSON text into engine containers: objects become
// CCDictionary, arrays CCArray, strings, numbers and booleans CCString; nulls are left out.
class CGameJsonHelper {
public:
    static CGameJsonHelper* getInstance();
    static bool hasInstance();
    static void purge();

    // Reads "StaticData" again over the dictionary: keys found are replaced, others kept.
    void loadStaticData();
    cocos2d::CCString* getStaticValue(const std::string& key) const;
    void setStaticValue(cocos2d::CCObject* value, const std::string& key);

    // Autoreleased results. Empty text gives null for both. Text that fails before any value
    // gives null (dictionary) or an empty array; text that breaks off later gives the part read.
    static cocos2d::CCDictionary* parseDictionary(const std::string& text);
    static cocos2d::CCArray* parseArray(const std::string& text);
    static cocos2d::CCDictionary* loadDictionaryFile(const char* fileName);
    static cocos2d::CCArray* loadArrayFile(const char* fileName);
    // Converts the value's members (object) or elements (array) into whichever target is given.
    static void convertJsonValue(const Json::Value& value, cocos2d::CCArray* toArray,
                                 cocos2d::CCDictionary* toDict);

    ~CGameJsonHelper();

private:
    CGameJsonHelper();

    cocos2d::CCDictionary* m_constants;
};
