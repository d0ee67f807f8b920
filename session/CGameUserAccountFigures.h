#pragma once
// The account screen's figure rows: title key and value text, top to bottom, from the player
// state, the HTTP manager's user id and the collection's first group.
#include <string>
#include <vector>

struct CGameUserAccountFigure {
    std::string titleKey;
    std::string value;
    bool plainText = false;  // a text of words, not a number: drawn in the text font
};

std::vector<CGameUserAccountFigure> userAccountFigures();
