#pragma once
// The auction house's search view. Screens elsewhere (the item detail popup) leave it a keyword
// that it puts into its search box when it next enters the stage.
#include <string>

class AuctionSearchView {
public:
    static void setPresetKeyword(const std::string& keyword);
    // The keyword left for the next entry, cleared as it is taken.
    static std::string takePresetKeyword();
};
