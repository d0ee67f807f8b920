/*
 * Makes autoreleased display items for capacity rewards: each create function fixes an item type,
 * an icon and a name key, and the shared base turns them into a picture and a localised name.
 */
#include "home/HomeCapacity.h"

#include "gamedata/text/LocalizedFormat.h"

namespace {

template <class T>
T* made(T* card) {
    card->autorelease();
    return card;
}

}  // namespace

// Keeps the two text pointers without copying, so they must outlive the card; the create functions
// pass literals.
CapacityCard::CapacityCard(int itemType, int count, const char* icon, const char* nameKey)
    : m_icon(icon), m_nameKey(nameKey) {
    m_count = count;
    m_itemType = itemType;
    m_rarity = 4;
}

std::string CapacityCard::getIconPath(bool big) const {
    (void)big;
    return m_icon;
}

std::string CapacityCard::getName() const {
    return formatLocalized(m_nameKey, m_count);
}

HeroCapacity* HeroCapacity::create(int count) {
    return made(new HeroCapacity(20, count, "ItemUI/card_bag.jpg", "CardUI.HeroCapName"));
}

FriendCapacity* FriendCapacity::create(int count) {
    return made(new FriendCapacity(21, count, "ItemUI/friend_bag.jpg", "CardUI.FriendCapName"));
}

ItemCapacity* ItemCapacity::create(int count) {
    return made(new ItemCapacity(22, count, "ItemUI/item_bag.jpg", "CardUI.ItemCapName"));
}
