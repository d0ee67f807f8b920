/*
 * Converts parsed JSON into cocos2d containers by recursion and reads JSON files with an error
 * text that names the path. The containers come back autoreleased, so a caller that keeps one must
 * retain it or put it into another container.
 */
#include "battle/headless/JsonContainers.h"

#include <fstream>

USING_NS_CC;

CCObject* containerFromJson(const Json::Value& v) {
    if (v.isObject()) {
        CCDictionary* d = CCDictionary::create();
        for (const std::string& key : v.getMemberNames()) {
            if (CCObject* o = containerFromJson(v[key])) d->setObject(o, key);
        }
        return d;
    }
    if (v.isArray()) {
        CCArray* a = CCArray::create();
        for (const Json::Value& e : v)
            if (CCObject* o = containerFromJson(e)) a->addObject(o);
        return a;
    }
    if (v.isNull()) return nullptr;
    if (v.isBool()) return CCString::create(v.asBool() ? "true" : "false");
    if (v.isString()) return CCString::create(v.asString());
    // JsonCpp also counts a double without a fraction as integral, so 3.0 becomes "3".
    if (v.isIntegral()) return CCString::create(std::to_string(v.asInt64()));
    // Shortest text that reads back as the same double.
    char buf[40];
    snprintf(buf, sizeof buf, "%.17g", v.asDouble());
    return CCString::create(buf);
}

bool readJsonFile(const std::string& path, Json::Value& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    Json::CharReaderBuilder b;
    std::string errs;
    if (!Json::parseFromStream(b, in, &out, &errs)) {
        error = path + ": " + errs;
        return false;
    }
    return true;
}
