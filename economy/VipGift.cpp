/*
 * Turns the gift-list reply into gift records and decides what the buy button shows for one of
 * them. readList() takes the state and price from the reply and the former price from the local
 * VipData table; openLevels() later updates the buyable flags in place, and find() and forGift()
 * read the result for the selected level.
 */
#include "economy/VipGift.h"

#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/LocalizedFormat.h"
#include "economy/EconomyReply.h"
#include "gamedata/text/TranslationDirector.h"

USING_NS_CC;

namespace {
// The flag counts as set for the text "true" or for a number other than 0.
bool truthy(CCDictionary* d, const char* key) {
    const std::string text = economy::textOf(d, key);
    return text == "true" || economy::intOf(d, key) != 0;
}
}  // namespace

std::vector<VipGift> VipGift::readList(CCArray* data) {
    std::vector<VipGift> gifts;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(data, o) {
        auto* entry = dynamic_cast<CCDictionary*>(o);
        if (!entry) continue;
        VipGift gift;
        gift.giftId = economy::intOf(entry, "gift_id");
        gift.vipLevel = economy::intOf(entry, "vip_level");
        gift.buyable = truthy(entry, "buy");
        gift.price = economy::intOf(entry, "price");
        gift.formerPrice = formerPriceOf(gift.vipLevel);
        CCObject* i = nullptr;
        CCARRAY_FOREACH(economy::arrayOf(entry, "info"), i) {
            auto* item = dynamic_cast<CCDictionary*>(i);
            if (item)
                gift.items.push_back({economy::intOf(item, "type"), economy::intOf(item, "id"), economy::intOf(item, "num")});
        }
        gifts.push_back(std::move(gift));
    }
    return gifts;
}

int VipGift::formerPriceOf(int vipLevel) {
    int price = 0;
    if (CGameSceneDataManager::hasInstance())
        CGameSceneDataManager::getInstance()->queryInt("select GiftFormerPrice from VipData where Lev=?1", &price,
                                                       {std::to_string(vipLevel)});
    return price;
}

void VipGift::openLevels(std::vector<VipGift>& gifts, int fromLevel, int toLevel) {
    // The lower bound is excluded: a rise from 2 to 4 opens levels 3 and 4 and leaves 2 alone; an
    // unchanged or lower level opens nothing.
    for (VipGift& gift : gifts)
        if (gift.vipLevel > fromLevel && gift.vipLevel <= toLevel) gift.buyable = true;
}

VipGift* VipGift::find(std::vector<VipGift>& gifts, int vipLevel) {
    for (VipGift& gift : gifts)
        if (gift.vipLevel == vipLevel) return &gift;
    return nullptr;
}

VipGiftButton VipGiftButton::forGift(const VipGift* gift, int playerLevel) {
    VipGiftButton button;
    if (!gift) return button;
    button.visible = true;
    button.enabled = gift->buyable;
    button.image = gift->buyable ? "AuctionUI/ShopProductUI/s_productVIP_button.png"
                                 : "AuctionUI/ShopProductUI/s_productVIP_button_gray.png";
    // A gift above the player's level shows its price even when it cannot be bought yet; the
    // bought caption needs a reached level and a gift no longer buyable.
    if (playerLevel < gift->vipLevel || gift->buyable) {
        button.showsFormerPrice = true;
        button.text = formatLocalized("vip.tip.price", gift->price);
    } else {
        button.text = TranslationDirector::getText("vip.gift.hasbought");
    }
    return button;
}
