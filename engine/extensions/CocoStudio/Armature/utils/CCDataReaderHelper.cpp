/*
 * Turns the text of an armature export file into armature, animation and texture objects.
 * loadExportJson reads the file and works out its folder, then parseExportJson builds the JSON
 * tree and hands its entries to the read functions, which go down from armature to bone to
 * display, and from animation to movement to bone to frame. Scalars that are absent or of the
 * wrong kind mostly fall back to defaults, while structural faults throw BadFile, which
 * parseExportJson turns into an error text.
 */
#include "CocoStudio/Armature/utils/CCDataReaderHelper.h"

#include <json/json.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <sstream>

#include "platform/CCCommon.h"
#include "support/CCFileUtils.h"

NS_CC_EXT_BEGIN

namespace {

// A structural fault in the file: parsing stops and the message names the place.
struct BadFile {
    // Includes the path built up by the where strings, such as "animation_data[0].mov_data[2] has
    // no name".
    std::string what;
};

// Answers a shared null for an absent key or a v that is no object, so the readers below can look
// things up without checking first. The result refers into the tree and must not outlive it.
const Json::Value& member(const Json::Value& v, const char* key) {
    static const Json::Value null;
    return v.isObject() && v.isMember(key) ? v[key] : null;
}

// Accepts numbers, booleans and text. Text goes through atof, so "12px" gives 12 and text with no
// leading number gives 0, not def; def serves absent keys, nulls, lists and objects.
double number(const Json::Value& v, const char* key, double def) {
    const Json::Value& x = member(v, key);
    if (x.isNumeric()) return x.asDouble();
    if (x.isBool()) return x.asBool() ? 1 : 0;
    if (x.isString()) return std::atof(x.asCString());
    return def;
}

float num(const Json::Value& v, const char* key, float def = 0) {
    return float(number(v, key, def));
}

// Fractions are cut towards zero, so 3.9 gives 3. Infinite and NaN values give def, and the clamp
// comes before the cast because converting a double outside the int range is undefined behaviour.
int integer(const Json::Value& v, const char* key, int def = 0) {
    double d = number(v, key, def);
    if (!std::isfinite(d)) return def;
    return int(std::clamp(d, double(INT_MIN), double(INT_MAX)));
}

// Unlike number, this does not interpret text: "0" or "false" as a string gives def.
bool flag(const Json::Value& v, const char* key, bool def) {
    const Json::Value& x = member(v, key);
    if (x.isBool()) return x.asBool();
    if (x.isNumeric()) return x.asDouble() != 0;
    return def;
}

std::string text(const Json::Value& v, const char* key) {
    const Json::Value& x = member(v, key);
    return x.isString() ? x.asString() : std::string();
}

// An optional list of objects: absent is empty, anything else than an array of objects is a fault.
const Json::Value& list(const Json::Value& v, const char* key, const std::string& where) {
    const Json::Value& x = member(v, key);
    // An explicit null counts as absent. Iterating a null value runs no loop, so callers need no
    // check of their own.
    if (x.isNull()) return x;
    if (!x.isArray()) throw BadFile{where + "." + key + " is not a list"};
    for (const Json::Value& item : x)
        if (!item.isObject()) throw BadFile{where + "." + key + " holds a non-object"};
    return x;
}

std::string requiredName(const Json::Value& v, const std::string& where) {
    std::string name = text(v, "name");
    if (name.empty()) throw BadFile{where + " has no name"};
    return name;
}

void readBase(const Json::Value& v, CCBaseData& d) {
    d.x = num(v, "x");
    d.y = num(v, "y");
    d.zOrder = integer(v, "z");
    d.skewX = num(v, "kX");
    d.skewY = num(v, "kY");
    d.scaleX = num(v, "cX", 1);
    d.scaleY = num(v, "cY", 1);
    d.tweenRotate = num(v, "twR");
    // Without a color object the colour fields and isUseColorInfo stay as they were when d was
    // created.
    const Json::Value& color = member(v, "color");
    if (color.isObject()) {
        d.isUseColorInfo = true;
        // Missing channels are full, and values outside a byte are pinned: 300 becomes 255 and -5
        // becomes 0.
        d.a = std::clamp(integer(color, "a", 255), 0, 255);
        d.r = std::clamp(integer(color, "r", 255), 0, 255);
        d.g = std::clamp(integer(color, "g", 255), 0, 255);
        d.b = std::clamp(integer(color, "b", 255), 0, 255);
    }
}

ccBlendFunc readBlend(const Json::Value& v) {
    return {GLenum(integer(v, "bd_src", CC_BLEND_SRC)), GLenum(integer(v, "bd_dst", CC_BLEND_DST))};
}

CCDisplayData* readDisplay(const Json::Value& v, const std::string& where, const std::string& baseDir) {
    int type = integer(v, "displayType", CS_DISPLAY_SPRITE);
    CCDisplayData* d = nullptr;
    switch (type) {
        case CS_DISPLAY_SPRITE: {
            auto* s = CCSpriteDisplayData::create();
            const Json::Value& skins = list(v, "skin_data", where);
            // Only the first skin entry is used; without one skinData keeps its initial values.
            if (!skins.empty()) readBase(skins[0], s->skinData);
            d = s;
            break;
        }
        case CS_DISPLAY_ARMATURE:
            d = CCArmatureDisplayData::create();
            break;
        case CS_DISPLAY_PARTICLE:
            d = CCParticleDisplayData::create();
            break;
        // An unknown type refuses the whole file, since the exception is caught only in
        // parseExportJson.
        default:
            throw BadFile{where + " has display type " + std::to_string(type)};
    }
    d->displayName = text(v, "name");
    // A particle display names its plist beside the export file.
    if (type == CS_DISPLAY_PARTICLE && !text(v, "plist").empty()) d->displayName = baseDir + text(v, "plist");
    return d;
}

CCArmatureData* readArmature(const Json::Value& v, const std::string& where, const std::string& baseDir) {
    auto* a = CCArmatureData::create();
    a->name = requiredName(v, where);
    a->dataVersion = num(v, "version");
    // The counters here and below serve only to name the place in error messages.
    int i = 0;
    for (const Json::Value& bv : list(v, "bone_data", where)) {
        std::string at = where + ".bone_data[" + std::to_string(i++) + "]";
        auto* b = CCBoneData::create();
        b->name = requiredName(bv, at);
        b->parentName = text(bv, "parent");
        readBase(bv, *b);
        b->blendFunc = readBlend(bv);
        int k = 0;
        for (const Json::Value& dv : list(bv, "display_data", at))
            b->addDisplayData(readDisplay(dv, at + ".display_data[" + std::to_string(k++) + "]", baseDir));
        a->addBoneData(b);
    }
    return a;
}

CCFrameData* readFrame(const Json::Value& v, int frameIdIfMissing) {
    auto* f = CCFrameData::create();
    readBase(v, *f);
    // The running index stands in only when "fi" is absent or null; a negative index is raised to
    // 0.
    f->frameID = member(v, "fi").isNull() ? frameIdIfMissing : std::max(0, integer(v, "fi"));
    f->duration = std::max(0, integer(v, "dr", 1));
    f->displayIndex = integer(v, "dI");
    int easing = integer(v, "twE", Linear);
    // The range is checked on the int before the cast: 30 is Bounce_EaseInOut, so 31 falls back to
    // Linear, while -1 passes and is kept.
    f->tweenEasing = (easing < TWEEN_EASING_MIN || easing > Bounce_EaseInOut) ? Linear : CCTweenType(easing);
    // An easing of -1 turns tweening off even when "tweenFrame" is true.
    f->isTween = flag(v, "tweenFrame", true) && easing != TWEEN_EASING_MIN;
    f->blendFunc = readBlend(v);
    f->strEvent = text(v, "evt");
    f->strMovement = text(v, "mov");
    f->strSound = text(v, "sd");
    f->strSoundEffect = text(v, "sdE");
    return f;
}

CCMovementData* readMovement(const Json::Value& v, const std::string& where) {
    auto* m = CCMovementData::create();
    m->name = requiredName(v, where);
    m->duration = integer(v, "dr");
    // A negative length is refused here, whereas the two blend lengths below are merely raised to
    // 0.
    if (m->duration < 0) throw BadFile{where + " has a negative duration"};
    m->durationTo = std::max(0, integer(v, "to"));
    m->durationTween = std::max(0, integer(v, "drTW"));
    m->loop = flag(v, "lp", true);
    m->scale = num(v, "sc", 1);
    // The finite test matters because atof also reads text such as "nan" or "inf". A speed of 0 is
    // accepted.
    if (!std::isfinite(m->scale) || m->scale < 0) throw BadFile{where + " has a bad speed"};
    int easing = integer(v, "twE", Linear);
    m->tweenEasing = (easing < TWEEN_EASING_MIN || easing > Bounce_EaseInOut) ? Linear : CCTweenType(easing);
    int i = 0;
    for (const Json::Value& bv : list(v, "mov_bone_data", where)) {
        std::string at = where + ".mov_bone_data[" + std::to_string(i++) + "]";
        auto* mb = CCMovementBoneData::create();
        mb->name = requiredName(bv, at);
        mb->delay = num(bv, "dl");
        mb->scale = num(bv, "sc", 1);
        mb->duration = float(m->duration);
        // Older files give each frame its length instead of its index.
        int nextId = 0;
        std::vector<CCFrameData*> frames;
        for (const Json::Value& fv : list(bv, "frame_data", at)) {
            CCFrameData* f = readFrame(fv, nextId);
            // Gives the next frame its index in case it has none: lengths 5, 3 and 0 put the
            // frames at 0, 5 and 8. A length of 0 still advances by one, so that the following
            // frame does not land on the same index.
            nextId = f->frameID + std::max(1, f->duration);
            frames.push_back(f);
        }
        // The lengths computed below need ascending indices. The sort is stable, so frames sharing
        // an index keep their file order; all but the last of them then get length 0.
        std::stable_sort(frames.begin(), frames.end(),
                         [](const CCFrameData* p, const CCFrameData* q) { return p->frameID < q->frameID; });
        // Lengths are recomputed from the gaps between indices, replacing what "dr" gave. Indices
        // 0, 5 and 8 in a movement of 10 get 5, 3 and 2. The last frame lasts at least one, so at
        // index 12 in the same movement it would get 1.
        for (size_t k = 0; k < frames.size(); ++k) {
            int next = k + 1 < frames.size() ? frames[k + 1]->frameID
                                             : std::max(m->duration, frames[k]->frameID + 1);
            frames[k]->duration = std::max(0, next - frames[k]->frameID);
            mb->addFrameData(frames[k]);
        }
        m->addMovementBoneData(mb);
    }
    return m;
}

CCAnimationData* readAnimation(const Json::Value& v, const std::string& where) {
    auto* a = CCAnimationData::create();
    a->name = requiredName(v, where);
    int i = 0;
    for (const Json::Value& mv : list(v, "mov_data", where))
        a->addMovement(readMovement(mv, where + ".mov_data[" + std::to_string(i++) + "]"));
    return a;
}

CCTextureData* readTexture(const Json::Value& v, const std::string& where) {
    auto* t = CCTextureData::create();
    t->name = requiredName(v, where);
    t->width = num(v, "width");
    t->height = num(v, "height");
    // A missing pivot is the middle of the image.
    t->pivotX = num(v, "pX", 0.5f);
    t->pivotY = num(v, "pY", 0.5f);
    return t;
}

// The counterpart of list for arrays of strings: a single entry of another kind refuses the file
// instead of being skipped.
std::vector<std::string> textList(const Json::Value& root, const char* key) {
    std::vector<std::string> out;
    const Json::Value& x = member(root, key);
    if (x.isNull()) return out;
    if (!x.isArray()) throw BadFile{std::string(key) + " is not a list"};
    for (const Json::Value& item : x) {
        if (!item.isString()) throw BadFile{std::string(key) + " holds a non-text"};
        out.push_back(item.asString());
    }
    return out;
}

}  // namespace

// Each new array starts with one reference, which this object owns and the destructor gives back.
// Entries meant to outlive this object must be retained elsewhere.
CCArmatureFileData::CCArmatureFileData()
    : armatures(new CCArray()), animations(new CCArray()), textures(new CCArray()) {}

CCArmatureFileData::~CCArmatureFileData() {
    armatures->release();
    animations->release();
    textures->release();
}

bool CCDataReaderHelper::parseExportJson(const std::string& input, const std::string& baseDir,
                                         CCArmatureFileData& out, std::string& error) {
    // The arrays in out are added to while parsing goes on, so pass a fresh object and use its
    // contents only when the answer is true.
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errs;
    if (!reader->parse(input.data(), input.data() + input.size(), &root, &errs)) {
        // Only the first line of the reader's message is kept. With no line break, find gives npos
        // and substr takes the whole text.
        error = "not JSON: " + errs.substr(0, errs.find('\n'));
        return false;
    }
    if (!root.isObject()) {
        error = "the top level is not an object";
        return false;
    }
    try {
        out.contentScale = num(root, "content_scale", 1);
        int i = 0;
        for (const Json::Value& v : list(root, "armature_data", "file"))
            out.armatures->addObject(readArmature(v, "armature_data[" + std::to_string(i++) + "]", baseDir));
        i = 0;
        for (const Json::Value& v : list(root, "animation_data", "file"))
            out.animations->addObject(readAnimation(v, "animation_data[" + std::to_string(i++) + "]"));
        i = 0;
        for (const Json::Value& v : list(root, "texture_data", "file"))
            out.textures->addObject(readTexture(v, "texture_data[" + std::to_string(i++) + "]"));
        out.plistFiles = textList(root, "config_file_path");
        out.pngFiles = textList(root, "config_png_path");
    } catch (const BadFile& bad) {
        // BadFile does not derive from std::exception, so it needs this handler of its own.
        error = bad.what;
        return false;
    } catch (const std::exception& e) {  // a value of an unexpected kind deep inside
        error = e.what();
        return false;
    }
    // Textures alone are not enough: a file with nothing but "texture_data" is refused as well.
    if (out.armatures->count() == 0 && out.animations->count() == 0) {
        error = "no armature and no animation";
        return false;
    }
    return true;
}

bool CCDataReaderHelper::loadExportJson(const std::string& filePath, CCArmatureFileData& out) {
    std::string content;
    if (!CCFileUtils::sharedFileUtils()->getFileString(filePath, content)) {
        CCLogLevel(LogLevel::Error, "armature: cannot read %s", filePath.c_str());
        return false;
    }
    std::string error;
    // The folder keeps its slash: "a/b/c.json" gives "a/b/". With no slash, rfind gives npos,
    // which wraps to 0 when 1 is added, so the folder is empty.
    if (!parseExportJson(content, filePath.substr(0, filePath.rfind('/') + 1), out, error)) {
        CCLogLevel(LogLevel::Error, "armature: %s: %s", filePath.c_str(), error.c_str());
        return false;
    }
    return true;
}

NS_CC_EXT_END
