#pragma once
// The static data's table of constants, read by key (CGameJsonHelper holds it: the database's
// "StaticData" rows with the login's "Config" over them). Each value is a text; the readers take it
// through the replies' checked conversion, so a missing key, a text that is no number or a number
// outside the caller's range reads as the caller's fallback.
#include <climits>
#include <string>

#include "cocos2d_base.h"

namespace StaticConstants {

// The constant's text object; null when the key is missing.
cocos2d::CCString* lookup(const std::string& key);
// The constant's whole number inside low..high; the fallback otherwise.
int intOf(const std::string& key, int fallback = 0, int low = INT_MIN, int high = INT_MAX);
// The constant's real number when finite and within the float range; the fallback otherwise.
float realOf(const std::string& key, float fallback = 0.f);
// The constant's text; the fallback when the key is missing.
std::string textOf(const std::string& key, const char* fallback = "");

}  // namespace StaticConstants
