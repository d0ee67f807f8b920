/*
 * Builds products from the static data tables. Each factory asks for one row by key, gets its
 * columns as texts and converts them by position, so the order of columns in a select must match
 * the order in which they are read. What the tables cannot know, such as how often the player has
 * bought the product, is passed in by the caller. A missing row is logged and gives null.
 */
#include "economy/ShopProductInfo.h"

#include <string>

#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/ServerReply.h"

USING_NS_CC;

namespace {

// The first row of a query as texts; empty when there is none.
std::vector<std::string> firstRow(const char* sql, int a, int b = 0, bool two = false) {
    CCArray* rows = CCArray::create();
    CGameSceneDataManager* data = CGameSceneDataManager::getInstance();
    // The flag decides whether b is bound, since 0 is a possible value of b and cannot stand for
    // "absent".
    if (two) data->queryRows(sql, rows, {std::to_string(a), std::to_string(b)});
    else data->queryRows(sql, rows, {std::to_string(a)});
    std::vector<std::string> out;
    // With no rows the row is null, the loop runs zero times and the caller sees an empty vector.
    CCArray* row = rows->count() ? dynamic_cast<CCArray*>(rows->objectAtIndex(0)) : nullptr;
    CCObject* item = nullptr;
    CCARRAY_FOREACH(row, item) {
        CCString* text = dynamic_cast<CCString*>(item);
        // A cell that is not a string still takes its place as an empty text, so the later columns
        // do not shift.
        out.push_back(text ? text->m_sString : std::string());
    }
    return out;
}

// A column as a number; one that is no number or does not fit reads as 0.
int intAt(const std::vector<std::string>& row, size_t i) {
    return i < row.size() ? ServerReply::boundedInt(std::string_view(row[i]), 0) : 0;
}

float floatAt(const std::vector<std::string>& row, size_t i) {
    return i < row.size() ? ServerReply::boundedReal(std::string_view(row[i]), 0.f) : 0;
}

}  // namespace

// The object is autoreleased: a caller that keeps it must retain it or add it to an array.
ShopProductInfo* ShopProductInfo::create() {
    ShopProductInfo* p = new ShopProductInfo();
    p->init();
    p->autorelease();
    return p;
}

// A limit of 5 with 2 bought leaves 3.
int ShopProductInfo::timesLeft() const {
    return ServerReply::clampedSum(times, -static_cast<long long>(bought));
}

// Copies the data fields and leaves the CCObject part alone, so this object's reference count is
// untouched. A new field must be added here too, or addOrReplaceProduct would keep its old value.
void ShopProductInfo::assign(const ShopProductInfo& o) {
    id = o.id;
    price = o.price;
    currency = o.currency;
    itemType = o.itemType;
    itemId = o.itemId;
    num = o.num;
    additional = o.additional;
    type = o.type;
    times = o.times;
    leftDays = o.leftDays;
    countdown = o.countdown;
    discount = o.discount;
    icon = o.icon;
    bought = o.bought;
    storeProductId = o.storeProductId;
}

// The item shop's and the corps shop's rows share their columns, the item shop's with its Type.
ShopProductInfo* ShopProductInfo::fromProductRow(const std::vector<std::string>& row, bool withType,
                                                 int productId, int bought) {
    ShopProductInfo* p = create();
    size_t i = 0;
    p->price = floatAt(row, i++);
    for (int* field : {&p->currency, &p->itemType, &p->itemId, &p->num}) *field = intAt(row, i++);
    // With Type the limit and icon are columns 6 and 7, without it 5 and 6; the running index
    // takes care of the shift.
    if (withType) p->type = intAt(row, i++);
    p->times = intAt(row, i++);
    p->icon = intAt(row, i++);
    p->id = productId;
    p->bought = bought;
    return p;
}

ShopProductInfo* ShopProductInfo::createShopProduct(int productId, int bought) {
    const auto row = firstRow(
        "select Price,Currency,ItemType,ItemID,Num, Type, Times, Icon from ShopProducts where ProductID=?1", productId);
    // Eight columns are selected, so a shorter row, the empty one included, means the product was
    // not found.
    if (row.size() < 8) {
        CCLog("ShopProducts: no row for product %d", productId);
        return nullptr;
    }
    return fromProductRow(row, true, productId, bought);
}

// The row is found by id and type together. The amount of gems comes from the diamond column.
ShopProductInfo* ShopProductInfo::createRechargeProduct(int id, int bought, int leftDays, int type) {
    const auto row = firstRow("select price,diamond,additional,times,icon,productid from Recharge where id=?1 and type=?2",
                              id, type, true);
    if (row.size() < 6) {
        CCLog("Recharge: no row for package %d of type %d", id, type);
        return nullptr;
    }
    ShopProductInfo* p = create();
    p->price = floatAt(row, 0);
    p->num = intAt(row, 1);
    p->additional = intAt(row, 2);
    p->times = intAt(row, 3);
    p->icon = intAt(row, 4);
    p->storeProductId = row[5];
    // Currency and item type are fixed, as the query reads neither: a package is paid in money and
    // gives gems, type 12.
    p->currency = kMoney;
    p->itemType = 12;
    p->id = id;
    p->bought = bought;
    p->leftDays = leftDays;
    return p;
}

ShopProductInfo* ShopProductInfo::createGuildProduct(int productId, int bought) {
    const auto row = firstRow(
        "select Price,Currency,ItemType,ItemID,Num,Times,Icon from GuildShopProducts where ProductID=?1", productId);
    // Seven columns here, one fewer than the item shop, because Type is not selected.
    if (row.size() < 7) {
        CCLog("GuildShopProducts: no row for product %d", productId);
        return nullptr;
    }
    return fromProductRow(row, false, productId, bought);
}
