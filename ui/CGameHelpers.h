#pragma once
// Free functions many features share: frame animations from sheets, sprites of pictures that may
// be missing, digit labels, facing angles and distance factors of skills, the time in
// milliseconds, the screen-shape scale, the tutorial arrow and the PvP title colours.
#include <string>
#include <vector>

#include "cocos2d.h"
#include "device/DeviceInfo.h"

// Frame indices of an animation: count frames from start, continuing at 1 after last (last <= 0:
// no wrapping); reversed lists them backwards.
std::vector<int> frameAnimationIndices(int start, int last, int count, bool reversed);

// Frames "<name>_NNN.png" from the sheet "<folder>/<name>.plist" ("<name>.plist" without a
// folder). repeat -1 loops for ever, 0 plays once, n > 0 plays n times then hides the node; any
// other negative repeat gives null.
cocos2d::CCAction* createFrameAnimation(const char* folder, const char* name, int count, int repeat,
                                        float delay, bool reversed);
cocos2d::CCAction* createFrameAnimationFrom(const char* folder, const char* name, int start, int count,
                                            int repeat, float delay, bool reversed);
cocos2d::CCAction* createFrameAnimationWrapped(const char* folder, const char* name, int start, int last,
                                               int count, int repeat, float delay, bool reversed);
cocos2d::CCSprite* createAnimatedSprite(const char* folder, const char* name, int count, int repeat,
                                        float delay);
cocos2d::CCSprite* createAnimatedSpriteFrom(const char* folder, const char* name, int start, int count,
                                            int repeat, float delay);
cocos2d::CCSprite* createAnimatedSpriteWrapped(const char* folder, const char* name, int start, int last,
                                               int count, int repeat, float delay);

// The picture of a file as a sprite; an empty sprite where there is no file name or the picture
// cannot be loaded, so that a missing picture never leaves a caller without a node.
cocos2d::CCSprite* spriteOrEmpty(const char* image);
cocos2d::CCSprite* spriteOrEmpty(const std::string& image);

// The width a screen's panel spans on the running screen: its background picture as shown
// (never narrower than the design's 1024 units, which the screens are laid out for), and never
// wider than the screen. Its content keeps to that width, centred on the screen, so that on a
// wider frame, which shows more design width, it stays on its panel rather than run to the
// frame's edges. The whole screen where no design size is set or the screen is narrower.
float panelWidth(const char* background);

// Digits from a character map holding one cell per character from start up to '9'.
cocos2d::CCLabelAtlas* createNumberAtlasLabel(const char* text, const char* image, int start);
void setSpriteTextureFromFile(cocos2d::CCSprite* sprite, const char* image);

// Degrees clockwise from up for a node at from to face to.
float rotationAngleBetween(const cocos2d::CCPoint& from, const cocos2d::CCPoint& to);
// Defined with the battle rules, which time their flights by them.
float distanceFactorByDifference(int a, int b);
float distanceFactorBySide(const void* side, int n, int unused);
// Wraps in 32 bits: only differences of two readings mean anything.
int currentTimeMillis();
cocos2d::CCSprite* createFtueArrow(int direction);
cocos2d::ccColor3B getPVPTitleColor(int titleType);
