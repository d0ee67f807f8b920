/*
 * Reads cells out of query rows of either shape through one text accessor, on which the number
 * readers build, so a missing cell becomes an empty text before it is converted.
 */
#include "StaticRow.h"

#include "gamedata/CGameSceneDataManager.h"

USING_NS_CC;

namespace staticrow {

// The returned pointer belongs to the row's own string, so it must not outlive the row.
const char* textAt(CCObject* row, unsigned column) {
    CCString* text = nullptr;
    if (auto* columns = dynamic_cast<CCArray*>(row)) {
        if (column < columns->count()) text = dynamic_cast<CCString*>(columns->objectAtIndex(column));
    } else if (column == 0) {
        text = dynamic_cast<CCString*>(row);
    }
    return text ? text->getCString() : "";
}

int intAt(CCObject* row, unsigned column) {
    return CCString(textAt(row, column)).intValue();
}

float floatAt(CCObject* row, unsigned column) {
    return CCString(textAt(row, column)).floatValue();
}

CCArray* query(const char* sql, std::initializer_list<std::string> params) {
    CCArray* rows = CCArray::create();
    CGameSceneDataManager::getInstance()->queryRows(sql, rows, params);
    return rows;
}

}  // namespace staticrow
