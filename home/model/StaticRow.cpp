/*
 * Runs a static-data query through the scene data manager and keeps the first row's cells as text,
 * which intAt and floatAt parse only when asked. The constructors fill the values once and leave
 * them empty when there is no manager or no row. Beside them stand text lookups that fall back to
 * the key, and a machine's unlock level read straight from the manager.
 */
#include "StaticRow.h"

#include <cstdlib>

#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"

USING_NS_CC;

StaticRow::StaticRow(const char* sql, std::initializer_list<std::string> params) {
    if (!CGameSceneDataManager::hasInstance()) return;
    CCArray* rows = CCArray::create();
    CGameSceneDataManager::getInstance()->queryRows(sql, rows, params);
    if (!rows->count()) return;
    CCObject* first = rows->objectAtIndex(0);
    // The first result may be a nested array of cells or a lone string, which then becomes column
    // 0.
    if (auto* row = dynamic_cast<CCArray*>(first)) {
        CCObject* cell = nullptr;
        // The cast is unchecked, so each cell must be a CCString.
        CCARRAY_FOREACH(row, cell) m_values.push_back(static_cast<CCString*>(cell)->m_sString);
    } else if (auto* one = dynamic_cast<CCString*>(first)) {
        m_values.push_back(one->m_sString);
    }
}

StaticRow::StaticRow(const char* sql, int id) : StaticRow(sql, {std::to_string(id)}) {}

// A column that is no number, or does not fit the type read, reads as 0 like a missing one.
int StaticRow::intAt(size_t column) const {
    return column < m_values.size() ? ServerReply::boundedInt(std::string_view(m_values[column]), 0) : 0;
}

float StaticRow::floatAt(size_t column) const {
    return column < m_values.size() ? ServerReply::boundedReal(std::string_view(m_values[column]), 0.f) : 0.0f;
}

std::string localisedText(const std::string& key) {
    const char* text = TranslationDirector::getText(key.c_str());
    return text ? text : key;
}

std::string localisedTwice(const std::string& key) {
    return localisedText(localisedText(key));
}

std::string randomPropertiesNote(int levelBand) {
    const bool early = levelBand == 1 || levelBand == 21 || levelBand == 41;
    return localisedText(early ? "equip.randomproperties.2" : "equip.randomproperties.3");
}

int machineUnlockLevel(int machineId) {
    int level = 0;
    // level stays 0 if the query writes nothing.
    CGameSceneDataManager::getInstance()->queryInt("select level from LevelMachine where mid = ?1 ", &level,
                                                   {std::to_string(machineId)});
    return level;
}
