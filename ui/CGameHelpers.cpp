/*
 * Builds sprite-sheet animations, sprites, digit labels and a few small values, keeping no state
 * of its own beyond constant tables. The animation functions meet in animationFromIndices: one
 * step lists the frame numbers, the next loads the sheet and makes the action, and the sprite
 * versions run that action on a new sprite. Nodes and actions come back autoreleased, so a caller
 * must add, run or retain them before the pool drains.
 */
#include "ui/CGameHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/CCTime.h"

USING_NS_CC;

// Past last the count goes on at 1, not at start: start 3, last 5, count 5 gives 3, 4, 5, 1, 2,
// and reversed 2, 1, 5, 4, 3. A count of zero or less gives an empty list.
std::vector<int> frameAnimationIndices(int start, int last, int count, bool reversed) {
    std::vector<int> out;
    int index = start;
    for (int i = 0; i < count; ++i) {
        out.push_back(index);
        ++index;
        if (last > 0 && index > last) index = 1;
    }
    if (reversed) std::vector<int>(out.rbegin(), out.rend()).swap(out);
    return out;
}

namespace {

CCAction* animationFromIndices(const char* folder, const char* name, const std::vector<int>& indices,
                               int repeat, float delay) {
    if (!name || repeat < -1) return nullptr;
    std::string sheet = folder ? std::string(folder) + "/" + name + ".plist" : std::string(name) + ".plist";
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile(sheet.c_str());
    CCArray* frames = CCArray::create();
    for (int index : indices) {
        std::string frame = CCString::createWithFormat("%s_%03d.png", name, index)->getCString();
        // A missing frame cannot go into the array; the animation goes on without it.
        if (CCSpriteFrame* f = cache->spriteFrameByName(frame.c_str())) frames->addObject(f);
    }
    CCAnimation* animation = CCAnimation::createWithSpriteFrames(frames, delay);
    CCAction* action = nullptr;
    if (repeat == -1)
        action = CCRepeatForever::create(CCAnimate::create(animation));
    else if (repeat == 0)
        action = CCAnimate::create(animation);
    else
        action = CCSequence::create(CCRepeat::create(CCAnimate::create(animation), unsigned(repeat)),
                                    CCHide::create(), nullptr);
    // The frames must be looked up before this line. The animation retains the ones it was given,
    // so the action still works once the sheet's entries have left the shared cache.
    cache->removeSpriteFramesFromFile(sheet.c_str());
    return action;
}

CCSprite* spriteRunning(CCAction* action) {
    CCSprite* s = CCSprite::create();
    if (s && action) s->runAction(action);
    return s;
}

}  // namespace

CCAction* createFrameAnimation(const char* folder, const char* name, int count, int repeat, float delay,
                               bool reversed) {
    return createFrameAnimationFrom(folder, name, 1, count, repeat, delay, reversed);
}

CCAction* createFrameAnimationFrom(const char* folder, const char* name, int start, int count, int repeat,
                                   float delay, bool reversed) {
    return animationFromIndices(folder, name, frameAnimationIndices(start, 0, count, reversed), repeat,
                                delay);
}

CCAction* createFrameAnimationWrapped(const char* folder, const char* name, int start, int last, int count,
                                      int repeat, float delay, bool reversed) {
    return animationFromIndices(folder, name, frameAnimationIndices(start, last, count, reversed), repeat,
                                delay);
}

CCSprite* createAnimatedSprite(const char* folder, const char* name, int count, int repeat, float delay) {
    return spriteRunning(createFrameAnimationFrom(folder, name, 1, count, repeat, delay, false));
}

CCSprite* createAnimatedSpriteFrom(const char* folder, const char* name, int start, int count, int repeat,
                                   float delay) {
    return spriteRunning(createFrameAnimationFrom(folder, name, start, count, repeat, delay, false));
}

CCSprite* createAnimatedSpriteWrapped(const char* folder, const char* name, int start, int last, int count,
                                      int repeat, float delay) {
    return spriteRunning(createFrameAnimationWrapped(folder, name, start, last, count, repeat, delay, false));
}

CCSprite* spriteOrEmpty(const char* image) {
    CCSprite* sprite = image && *image ? CCSprite::create(image) : nullptr;
    return sprite ? sprite : CCSprite::create();
}

CCSprite* spriteOrEmpty(const std::string& image) {
    return spriteOrEmpty(image.c_str());
}

float panelWidth(const char* background) {
    constexpr float kDesignWidth = 1024;
    const float screen = CCDirector::sharedDirector()->getWinSize().width;
    if (!(CCEGLView::sharedOpenGLView()->getDesignResolutionSize().width > 0)) return screen;
    float picture = 0;
    if (CCTexture2D* texture = background && *background ? CCTextureCache::sharedTextureCache()->addImage(background)
                                                         : nullptr)
        picture = texture->getContentSize().width;
    // The floor is applied before the cap, so a narrow screen wins over it: on a 1400 screen a
    // 1200 picture gives 1200 and a missing one 1024, while a 960 screen gives 960 for any
    // picture.
    return std::min(screen, std::max(kDesignWidth, picture));
}

CCLabelAtlas* createNumberAtlasLabel(const char* text, const char* image, int start) {
    CCTexture2D* t = image ? CCTextureCache::sharedTextureCache()->addImage(image) : nullptr;
    // One cell per character from start up to '9'; a start past '9' leaves no cells.
    if (!t || start >= 58) return nullptr;
    CCSize s = t->getContentSize();
    // 58 is the code after '9', so 58 - start counts the cells, and the added 0.5 rounds the cell
    // width to the nearest whole number. With start 48 ('0') a picture 200 wide has 10 cells of
    // 20.
    CCLabelAtlas* l =
        CCLabelAtlas::create(text ? text : "", image, unsigned(int(s.width / (58 - start) + 0.5f)),
                             unsigned(int(s.height)), unsigned(start));
    if (l) l->setAnchorPoint(ccp(0.5f, 0.5f));
    return l;
}

void setSpriteTextureFromFile(CCSprite* sprite, const char* image) {
    if (!sprite || !image) return;
    if (CCTexture2D* t = CCTextureCache::sharedTextureCache()->addImage(image)) sprite->setTexture(t);
}

// atan covers only -90 to 90 degrees, so the sign of dx picks the half: from the origin, (1, 1)
// gives a = 45 and the result 45, while (-1, 1) gives a = -45 and the result -45. The case dx == 0
// comes first to avoid the division; two equal points give 180.
float rotationAngleBetween(const CCPoint& from, const CCPoint& to) {
    float dx = to.x - from.x;
    float dy = to.y - from.y;
    if (dx == 0) return dy > 0 ? 0.0f : 180.0f;
    float a = std::atan(dy / dx) * 57.29578f;
    return dx > 0 ? 90 - a : -90 - a;
}

int currentTimeMillis() {
    cc_timeval now;
    CCTime::gettimeofdayCocos2d(&now, nullptr);
    // Seconds times 1000 does not fit in 32 bits; unsigned arithmetic makes it wrap in a defined
    // way, where a signed overflow would be undefined.
    return int(uint32_t(now.tv_sec) * 1000u + uint32_t(now.tv_usec) / 1000u);
}

CCSprite* createFtueArrow(int direction) {
    struct Pose {
        float rotation;
        CCPoint swing;
    };
    static const Pose kPoses[] = {{180, ccp(-50, 0)}, {0, ccp(50, 0)}, {270, ccp(0, 50)}, {90, ccp(0, -50)}};
    Pose pose = direction >= 0 && direction <= 3 ? kPoses[direction] : Pose{0, CCPointZero};
    CCSprite* arrow = CCSprite::create("PublicUI/a_ftue_arrows.png");
    if (!arrow) return nullptr;
    arrow->setRotation(pose.rotation);
    // The second move is the negative of the first, so each one-second round ends where it began
    // and the arrow does not drift. An unknown direction has a zero swing and stands still.
    arrow->runAction(CCRepeatForever::create(CCSequence::create(
        CCMoveBy::create(0.5f, pose.swing), CCMoveBy::create(0.5f, ccpNeg(pose.swing)), nullptr)));
    return arrow;
}

// Types 6 to 9 map to entries 0 to 3, so type 7 gives {41, 121, 247}. The bounds must change
// together with the table.
ccColor3B getPVPTitleColor(int titleType) {
    static const ccColor3B kColours[] = {{74, 226, 12}, {41, 121, 247}, {252, 0, 252}, {252, 113, 0}};
    return titleType >= 6 && titleType <= 9 ? kColours[titleType - 6] : ccWHITE;
}
