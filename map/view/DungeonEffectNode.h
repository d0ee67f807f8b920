#pragma once
// The animations laid over a dungeon's close-up picture, in the picture's own coordinates.
#include <vector>

#include "cocos2d.h"

class DungeonEffectNode : public cocos2d::CCNode {
public:
    enum class Kind { Armature, Particle, Frames };
    struct Effect {
        Kind kind;
        const char* name;
        cocos2d::CCPoint position;
    };

    // A dungeon without effects gives an empty node.
    static DungeonEffectNode* create(int dungeonId);
    bool initWithDungeon(int dungeonId);
    // The effects of a dungeon's close-up, in the order they are added.
    static std::vector<Effect> effectsOf(int dungeonId);
};
