/*
 * Gives points, sizes and rects as plain float values that are copied freely and own nothing,
 * along with the 2D affine transform. Small operations are inline, and many ccp helpers just
 * forward to the CCPoint methods, so a change to one of those methods changes its helper too. A
 * rect stores its origin and size and works out its edges on each call. Angles are in radians
 * throughout.
 */
#pragma once
#include <cmath>
#include <string>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCPoint {
public:
    float x = 0, y = 0;
    CCPoint() = default;
    CCPoint(float px, float py) : x(px), y(py) {}
    void setPoint(float px, float py) { x = px, y = py; }
    // Exact comparison; for computed coordinates, which carry rounding, fuzzyEquals is the better
    // fit.
    bool equals(const CCPoint& o) const { return x == o.x && y == o.y; }
    // The tolerance applies to each axis separately and includes its ends, so the match area is a
    // square: with variance 1, (0,0) matches (1,1) although they are 1.41 apart.
    bool fuzzyEquals(const CCPoint& o, float variance) const {
        return x - variance <= o.x && o.x <= x + variance && y - variance <= o.y && o.y <= y + variance;
    }
    CCPoint operator+(const CCPoint& r) const { return {x + r.x, y + r.y}; }
    CCPoint operator-(const CCPoint& r) const { return {x - r.x, y - r.y}; }
    CCPoint operator-() const { return {-x, -y}; }
    CCPoint operator*(float a) const { return {x * a, y * a}; }
    // Does not check a: dividing by 0 gives infinities or NaN, not an error.
    CCPoint operator/(float a) const { return {x / a, y / a}; }
    bool operator==(const CCPoint& o) const { return equals(o); }
    float getLength() const { return std::sqrt(x * x + y * y); }
    // Saves the square root, which is enough for comparing lengths with each other.
    float getLengthSq() const { return x * x + y * y; }
    float getDistance(const CCPoint& o) const { return (*this - o).getLength(); }
    float getAngle() const { return std::atan2(y, x); }
    float dot(const CCPoint& o) const { return x * o.x + y * o.y; }
    // Twice the signed area of the triangle the two vectors span; positive when o lies on the turn
    // from x towards y, so (1,0) and (0,1) give 1.
    float cross(const CCPoint& o) const { return x * o.y - y * o.x; }
    // The zero vector has no direction and yields (1,0), so the result has unit length without a
    // division by zero.
    CCPoint normalize() const {
        float l = getLength();
        return l == 0 ? CCPoint(1, 0) : CCPoint(x / l, y / l);
    }
    // Multiplies the two as complex numbers: angles add and lengths multiply. Pass a unit vector
    // to turn without scaling; (1,0) rotated by (0,1) gives (0,1).
    CCPoint rotate(const CCPoint& o) const { return {x * o.x - y * o.y, x * o.y + y * o.x}; }
    // alpha 0 gives this point and 1 gives o. It is not clamped: from (0,0) to (10,0), 1.5 gives
    // (15,0).
    CCPoint lerp(const CCPoint& o, float alpha) const { return *this * (1.f - alpha) + o * alpha; }
};

class CCSize {
public:
    float width = 0, height = 0;
    CCSize() = default;
    CCSize(float w, float h) : width(w), height(h) {}
    void setSize(float w, float h) { width = w, height = h; }
    bool equals(const CCSize& o) const { return width == o.width && height == o.height; }
    bool operator==(const CCSize& o) const { return equals(o); }
    CCSize operator+(const CCSize& r) const { return {width + r.width, height + r.height}; }
    CCSize operator-(const CCSize& r) const { return {width - r.width, height - r.height}; }
    CCSize operator*(float a) const { return {width * a, height * a}; }
    CCSize operator/(float a) const { return {width / a, height / a}; }
};

// The tests below expect sizes that are not negative: with a negative width getMaxX falls below
// getMinX and containsPoint finds nothing.
class CCRect {
public:
    CCPoint origin;
    CCSize size;
    CCRect() = default;
    CCRect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    void setRect(float x, float y, float w, float h) { origin = {x, y}, size = {w, h}; }
    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2.f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2.f; }
    float getMaxY() const { return origin.y + size.height; }
    bool equals(const CCRect& r) const { return origin.equals(r.origin) && size.equals(r.size); }
    // All four edges count as inside, so a point on the border shared by two rects belongs to
    // both.
    bool containsPoint(const CCPoint& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // True unless one rect lies wholly past the other on some axis. Touching edges count:
    // (0,0,1,1) and (1,0,1,1) intersect.
    bool intersectsRect(const CCRect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
};

// The casts let integers and doubles be passed without narrowing errors, and the full names let
// the macros work outside the namespace.
#define CCPointMake(x, y) cocos2d::CCPoint((float)(x), (float)(y))
#define CCSizeMake(w, h) cocos2d::CCSize((float)(w), (float)(h))
#define CCRectMake(x, y, w, h) cocos2d::CCRect((float)(x), (float)(y), (float)(w), (float)(h))
#define ccp(x, y) cocos2d::CCPoint((float)(x), (float)(y))

extern const CCPoint CCPointZero;
extern const CCSize CCSizeZero;
extern const CCRect CCRectZero;

// Parsers for "{x,y}", "{w,h}" and "{{x,y},{w,h}}"; malformed text gives zero.
CCPoint CCPointFromString(const char* pszContent);
CCSize CCSizeFromString(const char* pszContent);
CCRect CCRectFromString(const char* pszContent);

// Point helpers in the engine's traditional names.
inline CCPoint ccpNeg(const CCPoint& v) { return -v; }
inline CCPoint ccpAdd(const CCPoint& a, const CCPoint& b) { return a + b; }
inline CCPoint ccpSub(const CCPoint& a, const CCPoint& b) { return a - b; }
inline CCPoint ccpMult(const CCPoint& v, float s) { return v * s; }
inline CCPoint ccpMidpoint(const CCPoint& a, const CCPoint& b) { return (a + b) * 0.5f; }
inline float ccpDot(const CCPoint& a, const CCPoint& b) { return a.dot(b); }
inline float ccpCross(const CCPoint& a, const CCPoint& b) { return a.cross(b); }
// Quarter turn from x towards y: (1,0) becomes (0,1). ccpRPerp turns the other way, to (0,-1).
inline CCPoint ccpPerp(const CCPoint& v) { return {-v.y, v.x}; }
inline CCPoint ccpRPerp(const CCPoint& v) { return {v.y, -v.x}; }
inline float ccpLengthSQ(const CCPoint& v) { return v.getLengthSq(); }
inline float ccpLength(const CCPoint& v) { return v.getLength(); }
inline float ccpDistance(const CCPoint& a, const CCPoint& b) { return a.getDistance(b); }
inline float ccpDistanceSQ(const CCPoint& a, const CCPoint& b) { return (a - b).getLengthSq(); }
inline CCPoint ccpNormalize(const CCPoint& v) { return v.normalize(); }
// Unit vector at angle a; ccpToAngle reverses it, giving an angle between -pi and pi.
inline CCPoint ccpForAngle(float a) { return {std::cos(a), std::sin(a)}; }
inline float ccpToAngle(const CCPoint& v) { return std::atan2(v.y, v.x); }
inline CCPoint ccpRotate(const CCPoint& a, const CCPoint& b) { return a.rotate(b); }
inline CCPoint ccpLerp(const CCPoint& a, const CCPoint& b, float alpha) { return a.lerp(b, alpha); }
inline bool ccpFuzzyEqual(const CCPoint& a, const CCPoint& b, float var) { return a.fuzzyEquals(b, var); }
inline CCPoint ccpCompMult(const CCPoint& a, const CCPoint& b) { return {a.x * b.x, a.y * b.y}; }
// Unsigned, from 0 to pi, so the order of a and b does not matter; ccpAngleSigned changes sign
// when they are swapped.
float ccpAngle(const CCPoint& a, const CCPoint& b);
float ccpAngleSigned(const CCPoint& a, const CCPoint& b);
CCPoint ccpRotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle);
inline float clampf(float value, float min_inclusive, float max_inclusive) {
    // Bounds given the wrong way round are swapped, so clampf(5, 10, 0) still gives 5. Both are
    // copies, so the caller's values stay as they were.
    if (min_inclusive > max_inclusive) std::swap(min_inclusive, max_inclusive);
    return value < min_inclusive ? min_inclusive : value < max_inclusive ? value : max_inclusive;
}
inline CCPoint ccpClamp(const CCPoint& p, const CCPoint& lo, const CCPoint& hi) {
    return {clampf(p.x, lo.x, hi.x), clampf(p.y, lo.y, hi.y)};
}

// 2D affine transform (a b c d tx ty), as the node tree composes them.
struct CCAffineTransform {
    // (a, b) is where the unit x vector lands and (c, d) where the unit y vector lands, before the
    // offset is added.
    float a, b, c, d;
    // Added last: x' = a*x + c*y + tx and y' = b*x + d*y + ty.
    float tx, ty;
};

inline CCAffineTransform CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty) {
    return {a, b, c, d, tx, ty};
}
CCPoint CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t);
CCSize CCSizeApplyAffineTransform(const CCSize& size, const CCAffineTransform& t);
CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& anAffineTransform);
CCAffineTransform CCAffineTransformMakeIdentity();
CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty);
CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& aTransform, float anAngle);
CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy);
CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2);
bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2);
CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t);
extern const CCAffineTransform CCAffineTransformIdentity;

NS_CC_END
