#pragma once

// The cost crystals around a hero's portrait: one crystal per whole or half crystal of cost,
// fanned 36 degrees apart on a circle of radius 63.
class CrystalLayout {
public:
    static const int kRadius = 63;
    static const int kFrameTag = 4000, kCrystalTag = 2000, kGlowTag = 3000;

    static int crystalCount(float cost);
    static float crystalRotation(int index, int count);
    // How many crystals shine at this mana: whole crystals of mana, and the last (half) crystal
    // as soon as the mana covers the whole cost.
    static int litCount(float cost, float mana);
};
