#pragma once
#include <json/json.h>

#include <string>

#include "cocos2d_base.h"

// JSON as the server's replies arrive in the engine's containers: objects as dictionaries,
// arrays as arrays, and numbers, texts and booleans as texts.
cocos2d::CCObject* containerFromJson(const Json::Value& v);
bool readJsonFile(const std::string& path, Json::Value& out, std::string& error);
