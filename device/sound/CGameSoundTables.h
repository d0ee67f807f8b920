#pragma once
#include <map>
#include <string>

// The only place that ties sound numbers to files. Callers pass the numbers as literals:
// effects (37 is the button click) and music (1000 title, 2000 map, 1 to 4 battle, 3000 boss,
// 4000 dragon, 5000 victory, 6000 defeat, 0 silence).
namespace CGameSoundTables {

const std::map<int, std::string>& musicTable();
const std::map<int, std::string>& effectTable();

}  // namespace CGameSoundTables
