#pragma once
// Pieces the boss sprites share: animations that stand still when their art is missing,
// particles, the field point of a cell, and projectiles that fly and go.
#include "cocos2d.h"

namespace bosseffects {

// A frame animation "<name>_NNN.png" of the folder's sheet from frame start on, running; where
// the sheet is missing, the first frame's picture stands still.
cocos2d::CCSprite* animated(const char* folder, const char* name, int start, int count, int repeat, float delay);
// Particles of the file, or null without them.
cocos2d::CCNode* particles(const char* plist);
// The field point of a cell's card (the grid's place when the card is not there).
cocos2d::CCPoint cellCentre(int side, int slot);
// An icon turned along its path that flies from one point to another, with particles following,
// and removes itself at the end.
void flyFireball(cocos2d::CCNode* layer, const char* icon, const char* particles, const cocos2d::CCPoint& from,
                 const cocos2d::CCPoint& to, float seconds);
// The armature of the name (its files registered before), or the fallback picture standing where
// it would when the armature is missing.
cocos2d::CCNode* armature(const char* name, const char* fallback);
// Plays a movement of the node's armature (nothing for a fallback picture), with the engine's
// durations and the bosses' tween easing; loop -1 keeps the armature data's setting.
void playMovement(cocos2d::CCNode* node, const char* movement, int loop);
// Pauses or resumes the armature's animation, or the node's actions.
void pauseNode(cocos2d::CCNode* node, bool pause);
// Particles at a point, removed after the seconds.
void burst(cocos2d::CCNode* layer, const char* plist, const cocos2d::CCPoint& at, float seconds);

}  // namespace bosseffects
