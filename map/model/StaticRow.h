#pragma once
// Reading the rows of CGameSceneDataManager::queryRows: a wide row is an array of texts, a
// one-column row a single text. A missing column reads as 0 or an empty text.
#include <string>

#include "cocos2d.h"

namespace staticrow {

const char* textAt(cocos2d::CCObject* row, unsigned column);
int intAt(cocos2d::CCObject* row, unsigned column);
float floatAt(cocos2d::CCObject* row, unsigned column);
// The rows of a query with bound values.
cocos2d::CCArray* query(const char* sql, std::initializer_list<std::string> params);

}  // namespace staticrow
