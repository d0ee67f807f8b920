#include "economy/AuctionSearchView.h"

namespace {
std::string& presetKeyword() {
    static std::string keyword;
    return keyword;
}
}  // namespace

void AuctionSearchView::setPresetKeyword(const std::string& keyword) {
    presetKeyword() = keyword;
}

std::string AuctionSearchView::takePresetKeyword() {
    std::string keyword;
    keyword.swap(presetKeyword());
    return keyword;
}
