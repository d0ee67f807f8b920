#pragma once
#include <string>
#include <vector>

#include "CocoStudio/Armature/utils/CCArmatureDefine.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/ccTypes.h"

NS_CC_EXT_BEGIN

// A bone's transform and colour: skews in radians (a skew pair is a rotation when equal),
// scales as factors, colour 0..255 used only when isUseColorInfo.
class CCBaseData : public CCObject {
public:
    static CCBaseData* create();
    void copy(const CCBaseData* other);
    // This becomes the blend of from and to at fraction t. Skews take the short way round,
    // plus tweenRotate whole turns of from.
    void setToLerp(const CCBaseData& from, const CCBaseData& to, float t);

    float x = 0, y = 0;
    int zOrder = 0;
    float skewX = 0, skewY = 0;
    float scaleX = 1, scaleY = 1;
    float tweenRotate = 0;
    bool isUseColorInfo = false;
    int a = 255, r = 255, g = 255, b = 255;
};

enum DisplayType { CS_DISPLAY_SPRITE, CS_DISPLAY_ARMATURE, CS_DISPLAY_PARTICLE, CS_DISPLAY_MAX };

class CCDisplayData : public CCObject {
public:
    DisplayType displayType = CS_DISPLAY_MAX;
    // A sprite frame name, a nested armature's name or a particle plist.
    std::string displayName;
};

class CCSpriteDisplayData : public CCDisplayData {
public:
    static CCSpriteDisplayData* create();
    CCSpriteDisplayData() { displayType = CS_DISPLAY_SPRITE; }
    CCBaseData skinData;  // the image's place relative to its bone
};

class CCArmatureDisplayData : public CCDisplayData {
public:
    static CCArmatureDisplayData* create();
    CCArmatureDisplayData() { displayType = CS_DISPLAY_ARMATURE; }
};

class CCParticleDisplayData : public CCDisplayData {
public:
    static CCParticleDisplayData* create();
    CCParticleDisplayData() { displayType = CS_DISPLAY_PARTICLE; }
};

class CCBoneData : public CCBaseData {
public:
    static CCBoneData* create();
    CCBoneData();
    ~CCBoneData() override;
    void addDisplayData(CCDisplayData* displayData) { displayDataList->addObject(displayData); }
    CCDisplayData* getDisplayData(int index) const;

    std::string name;
    std::string parentName;
    CCArray* displayDataList;
    ccBlendFunc blendFunc{CC_BLEND_SRC, CC_BLEND_DST};
};

// An armature's bones in the file's order (parents come before their children).
class CCArmatureData : public CCObject {
public:
    static CCArmatureData* create();
    CCArmatureData();
    ~CCArmatureData() override;
    void addBoneData(CCBoneData* boneData);
    CCBoneData* getBoneData(const char* boneName) const;

    std::string name;
    CCDictionary* boneDataDic;
    float dataVersion = 0;
};

// One keyframe of a bone: its pose and what happens there.
class CCFrameData : public CCBaseData {
public:
    static CCFrameData* create();
    void copy(const CCFrameData* other);

    int frameID = 0;   // index of the frame in its movement
    int duration = 1;  // frames until the next keyframe
    CCTweenType tweenEasing = Linear;
    bool isTween = true;   // false: the pose holds until the next keyframe
    int displayIndex = 0;  // -1 hides the bone's display
    ccBlendFunc blendFunc{CC_BLEND_SRC, CC_BLEND_DST};
    std::string strEvent, strMovement, strSound, strSoundEffect;
};

class CCMovementBoneData : public CCObject {
public:
    static CCMovementBoneData* create();
    CCMovementBoneData();
    ~CCMovementBoneData() override;
    void addFrameData(CCFrameData* frameData) { frameList->addObject(frameData); }
    CCFrameData* getFrameData(int index) const;
    int getFrameCount() const { return int(frameList->count()); }

    float delay = 0;
    float scale = 1;
    float duration = 0;
    std::string name;
    CCArray* frameList;  // keyframes by rising frameID
};

class CCMovementData : public CCObject {
public:
    static CCMovementData* create();
    CCMovementData();
    ~CCMovementData() override;
    void addMovementBoneData(CCMovementBoneData* movBoneData);
    CCMovementBoneData* getMovementBoneData(const char* boneName) const;

    std::string name;
    int duration = 0;       // frames of the movement
    float scale = 1;        // its own speed factor
    int durationTo = 0;     // frames to blend into it from the previous pose
    int durationTween = 0;  // frames it is played over; 0 means its duration
    bool loop = true;
    CCTweenType tweenEasing = Linear;
    CCDictionary* movBoneDataDic;
};

class CCAnimationData : public CCObject {
public:
    static CCAnimationData* create();
    CCAnimationData();
    ~CCAnimationData() override;
    void addMovement(CCMovementData* movData);
    CCMovementData* getMovement(const char* movementName) const;
    int getMovementCount() const { return int(movementNames.size()); }

    std::string name;
    CCDictionary* movementDataDic;
    std::vector<std::string> movementNames;  // in the file's order: play by index uses it
};

// An image of the atlas as the armature uses it: its size and pivot (0..1).
class CCTextureData : public CCObject {
public:
    static CCTextureData* create();
    std::string name;
    float width = 0, height = 0;
    float pivotX = 0.5f, pivotY = 0.5f;
};

NS_CC_EXT_END
