#pragma once
// Display items of the rewards that enlarge the card bag, the friend limit or the item bag
// (item types 20, 21, 22); gaining them changes a number in the player state.
#include "home/model/HomeCardDelegate.h"

class CapacityCard : public HomeCardDelegate {
public:
    std::string getIconPath(bool big) const override;
    std::string getName() const override;

protected:
    CapacityCard(int itemType, int count, const char* icon, const char* nameKey);

private:
    const char* m_icon;
    const char* m_nameKey;
};

class HeroCapacity : public CapacityCard {
public:
    static HeroCapacity* create(int count);

private:
    using CapacityCard::CapacityCard;
};

class FriendCapacity : public CapacityCard {
public:
    static FriendCapacity* create(int count);

private:
    using CapacityCard::CapacityCard;
};

class ItemCapacity : public CapacityCard {
public:
    static ItemCapacity* create(int count);

private:
    using CapacityCard::CapacityCard;
};
