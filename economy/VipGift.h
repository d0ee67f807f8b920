#pragma once
// The gift packs of the VIP page, one per VIP level, as the gift-list reply sends them, and what
// the page's buy button shows for one.
#include <string>
#include <vector>

#include "cocos2d.h"

struct VipGiftItem {
    int type = 0;  // item-type code
    int id = 0;
    int num = 0;
};

struct VipGift {
    int giftId = 0;
    bool buyable = false;  // the player may still buy it
    int vipLevel = 0;
    int price = 0;        // in gems
    int formerPrice = 0;  // the struck-through price of the level's VipData row
    std::vector<VipGiftItem> items;

    // The entries of a gift-list reply's "data", in its order; entries that are not records are
    // left out.
    static std::vector<VipGift> readList(cocos2d::CCArray* data);
    // The former price of a level's gift (0 without a row).
    static int formerPriceOf(int vipLevel);
    // A rise from one VIP level to another: the gifts of the levels newly reached may be bought;
    // the gifts of levels reached before keep their state, bought ones included.
    static void openLevels(std::vector<VipGift>& gifts, int fromLevel, int toLevel);
    // The first gift of a level, or null.
    static VipGift* find(std::vector<VipGift>& gifts, int vipLevel);
};

// The VIP page's buy button for the selected level's gift.
struct VipGiftButton {
    bool visible = false;
    bool enabled = false;
    std::string image;
    bool showsFormerPrice = false;
    std::string text;  // the localised caption

    // gift null: the level has no gift and the button hides.
    static VipGiftButton forGift(const VipGift* gift, int playerLevel);
};
