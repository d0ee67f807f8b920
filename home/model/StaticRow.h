#pragma once
// The first row of a static-data query, read by column as the item classes need it. A query
// without a row (or one that failed) reads as empty, every column as 0.
#include <initializer_list>
#include <string>
#include <vector>

class StaticRow {
public:
    StaticRow(const char* sql, std::initializer_list<std::string> params);
    // The row of ids (the common case: one id bound to ?1).
    StaticRow(const char* sql, int id);

    bool empty() const { return m_values.empty(); }
    int intAt(size_t column) const;
    float floatAt(size_t column) const;

private:
    std::vector<std::string> m_values;
};

// A localised text by a key built from a printf pattern of numbers.
std::string localisedText(const std::string& key);
// The text of key looked up, then looked up again (the first text is itself a key).
std::string localisedTwice(const std::string& key);
// The player level at which a machine (or feature) of the home base unlocks; 0 without a row.
int machineUnlockLevel(int machineId);
// The note of a product whose properties are random: one text for the first level of the first
// three bands (1, 21, 41), another for the rest.
std::string randomPropertiesNote(int levelBand);
