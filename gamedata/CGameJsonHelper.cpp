#include "CGameJsonHelper.h"

#include <json/reader.h>
#include <json/value.h>

#include <charconv>
#include <climits>
#include <exception>
#include <memory>

#include "CGameSceneDataManager.h"

USING_NS_CC;

namespace {

CGameJsonHelper* s_instance = nullptr;

// Parses whatever the reader can: its success flag is not the answer, the tree it built is.
bool parseRoot(const std::string& text, Json::Value& root) {
    if (text.empty()) return false;
    // One reader for the thread: making one takes longer than reading a chat push.
    thread_local const std::unique_ptr<Json::CharReader> reader = [] {
        Json::CharReaderBuilder builder;
        builder["collectComments"] = false;
        builder["allowComments"] = true;
        return std::unique_ptr<Json::CharReader>(builder.newCharReader());
    }();
    std::string errors;
    try {
        reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    } catch (const std::exception&) {
        // Nesting beyond the reader's limit: keep what it had built.
    }
    return true;
}

// A real as "%lf" writes it: six decimals.
CCString* realString(double v) {
    char digits[400];  // the widest double, 309 digits, and its decimals
    auto written = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, 6);
    if (written.ec != std::errc()) return CCString::createWithFormat("%lf", v);
    auto* number = new CCString();
    number->m_sString.assign(digits, written.ptr);
    number->autorelease();
    return number;
}

CCString* scalarString(const Json::Value& v) {
    switch (v.type()) {
        case Json::stringValue: {
            // The text straight into the string, without a copy between.
            const char* begin = nullptr;
            const char* end = nullptr;
            auto* text = new CCString();
            if (v.getString(&begin, &end)) text->m_sString.assign(begin, size_t(end - begin));
            text->autorelease();
            return text;
        }
        case Json::booleanValue:
            return CCString::create(v.asBool() ? "true" : "false");
        case Json::intValue:
        case Json::uintValue:
            if (v.isInt() || v.isUInt()) {
                // Whole numbers written as "%d" and "%u" would write them.
                char digits[16];
                auto written = v.isInt() ? std::to_chars(digits, digits + sizeof digits, v.asInt())
                                         : std::to_chars(digits, digits + sizeof digits, v.asUInt());
                auto* number = new CCString();
                number->m_sString.assign(digits, written.ptr);
                number->autorelease();
                return number;
            }
            // Beyond 32 bits the value is read as a real, as every other number out of range.
            return realString(v.asDouble());
        case Json::realValue:
            return realString(v.asDouble());
        default:
            return nullptr;
    }
}

}  // namespace

CGameJsonHelper* CGameJsonHelper::getInstance() {
    if (!s_instance) {
        s_instance = new CGameJsonHelper();
        s_instance->loadStaticData();
    }
    return s_instance;
}

bool CGameJsonHelper::hasInstance() {
    return s_instance != nullptr;
}

void CGameJsonHelper::purge() {
    delete s_instance;
    s_instance = nullptr;
}

CGameJsonHelper::CGameJsonHelper() : m_constants(new CCDictionary()) {}

CGameJsonHelper::~CGameJsonHelper() {
    CC_SAFE_RELEASE(m_constants);
}

void CGameJsonHelper::loadStaticData() {
    CCArray* rows = CCArray::create();
    CGameSceneDataManager::getInstance()->queryRows("select * from StaticData", rows);
    CCObject* obj = nullptr;
    CCARRAY_FOREACH(rows, obj) {
        auto* row = dynamic_cast<CCArray*>(obj);
        if (!row || row->count() < 2) continue;
        auto* key = dynamic_cast<CCString*>(row->objectAtIndex(0));
        CCObject* value = row->objectAtIndex(1);
        if (key) m_constants->setObject(value, key->m_sString);
    }
}

CCString* CGameJsonHelper::getStaticValue(const std::string& key) const {
    return dynamic_cast<CCString*>(m_constants->objectForKey(key));
}

void CGameJsonHelper::setStaticValue(CCObject* value, const std::string& key) {
    if (value) {
        m_constants->setObject(value, key);
    } else {
        m_constants->removeObjectForKey(key);
    }
}

CCDictionary* CGameJsonHelper::parseDictionary(const std::string& text) {
    Json::Value root;
    if (!parseRoot(text, root) || root.isNull()) return nullptr;
    CCDictionary* dict = CCDictionary::create();
    convertJsonValue(root, nullptr, dict);
    return dict;
}

CCArray* CGameJsonHelper::parseArray(const std::string& text) {
    Json::Value root;
    if (!parseRoot(text, root)) return nullptr;
    CCArray* array = CCArray::create();
    convertJsonValue(root, array, nullptr);
    return array;
}

CCDictionary* CGameJsonHelper::loadDictionaryFile(const char* fileName) {
    std::string text;
    if (!fileName || !CCFileUtils::sharedFileUtils()->getFileString(fileName, text)) return nullptr;
    return parseDictionary(text);
}

CCArray* CGameJsonHelper::loadArrayFile(const char* fileName) {
    std::string text;
    if (!fileName || !CCFileUtils::sharedFileUtils()->getFileString(fileName, text)) return nullptr;
    return parseArray(text);
}

void CGameJsonHelper::convertJsonValue(const Json::Value& value, CCArray* toArray, CCDictionary* toDict) {
    // A top-level value of the other kind has no place in the target: it stays empty.
    const bool walkObject = value.isObject() && toDict;
    const bool walkArray = value.isArray() && toArray;
    if (!walkObject && !walkArray) return;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const Json::Value& member = *it;
        CCObject* converted = nullptr;
        if (member.isObject()) {
            CCDictionary* child = CCDictionary::create();
            convertJsonValue(member, nullptr, child);
            converted = child;
        } else if (member.isArray()) {
            CCArray* child = CCArray::create();
            convertJsonValue(member, child, nullptr);
            converted = child;
        } else {
            converted = scalarString(member);
        }
        if (!converted) continue;
        if (walkObject) {
            toDict->setObject(converted, it.name());
        } else {
            toArray->addObject(converted);
        }
    }
}
