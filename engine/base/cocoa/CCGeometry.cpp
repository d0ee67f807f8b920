/*
 * Defines the shared zero and identity constants, parses points, sizes and rects from text, and
 * does the angle and transform arithmetic declared in the header. The string functions share
 * parseNumbers and fall back to the zero constants when it fails. Transforms are plain values:
 * each function returns a new one and leaves its arguments alone. Translate, scale and rotate put
 * the new step ahead of what t already does to a point, while concat applies t1 first and t2 after
 * it.
 */
#include "cocoa/CCGeometry.h"

#include <cfloat>
#include <cstdlib>
#include <string>
#include <vector>

NS_CC_BEGIN

const CCPoint CCPointZero = CCPoint(0, 0);
const CCSize CCSizeZero = CCSize(0, 0);
const CCRect CCRectZero = CCRect(0, 0, 0, 0);
const CCAffineTransform CCAffineTransformIdentity = {1, 0, 0, 1, 0, 0};

namespace {
// Pulls the numbers out of "{a,b}" or "{{a,b},{c,d}}"; false when the braces or count are wrong.
bool parseNumbers(const char* text, size_t expected, std::vector<float>& out) {
    if (!text) return false;
    std::string s(text);
    int depth = 0;
    std::string current;
    for (char ch : s) {
        if (ch == '{') {
            ++depth;
        } else if (ch == '}') {
            // Checked at once, as a text such as "}{" would otherwise end at depth 0 and pass for
            // balanced.
            if (--depth < 0) return false;
        } else if (ch == ',' || ch == ' ') {
            // A comma ends a number, while a space is only dropped. The comma between "{1,2}" and
            // "{3,4}" finds current empty, since the brace before it has already stored the 2, so
            // nothing is stored twice.
            if (ch == ',' && !current.empty()) {
                out.push_back(float(atof(current.c_str())));
                current.clear();
            }
            continue;
        } else if (depth > 0) {
            current += ch;
            continue;
        }
        // Reached for either brace, which ends the number before it, and for characters outside
        // all braces, which are ignored.
        if (!current.empty()) {
            out.push_back(float(atof(current.c_str())));
            current.clear();
        }
    }
    // Only balance and count are checked, not nesting: "{1,2,3,4}" also passes for a rect. Text
    // that atof cannot read counts as 0.
    return depth == 0 && out.size() == expected;
}
}  // namespace

CCPoint CCPointFromString(const char* pszContent) {
    std::vector<float> v;
    return parseNumbers(pszContent, 2, v) ? CCPoint(v[0], v[1]) : CCPointZero;
}

CCSize CCSizeFromString(const char* pszContent) {
    std::vector<float> v;
    return parseNumbers(pszContent, 2, v) ? CCSize(v[0], v[1]) : CCSizeZero;
}

CCRect CCRectFromString(const char* pszContent) {
    std::vector<float> v;
    return parseNumbers(pszContent, 4, v) ? CCRect(v[0], v[1], v[2], v[3]) : CCRectZero;
}

// Angle in radians from a to b, positive when the turn runs from the x axis towards the y axis:
// (1,0) to (0,1) gives atan2(1, 0), about 1.57. Angles below FLT_EPSILON become exactly 0.
float ccpAngleSigned(const CCPoint& a, const CCPoint& b) {
    CCPoint a2 = a.normalize(), b2 = b.normalize();
    float angle = std::atan2(a2.x * b2.y - a2.y * b2.x, a2.dot(b2));
    if (std::fabs(angle) < FLT_EPSILON) return 0.f;
    return angle;
}

float ccpAngle(const CCPoint& a, const CCPoint& b) {
    // Rounding can carry the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp.
    float angle = std::acos(clampf(a.normalize().dot(b.normalize()), -1.f, 1.f));
    if (std::fabs(angle) < FLT_EPSILON) return 0.f;
    return angle;
}

// Turns v about pivot by moving pivot to the origin and back: (2,1) about (1,1) by a quarter turn
// becomes (1,0), then (0,1), then (1,2).
CCPoint ccpRotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle) {
    CCPoint r = v - pivot;
    float cosa = std::cos(angle), sina = std::sin(angle);
    return CCPoint(r.x * cosa - r.y * sina, r.x * sina + r.y * cosa) + pivot;
}

CCPoint CCPointApplyAffineTransform(const CCPoint& p, const CCAffineTransform& t) {
    return CCPoint(t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty);
}

// A size has no position, so tx and ty are left out; a turning or mirroring transform can make
// either side negative.
CCSize CCSizeApplyAffineTransform(const CCSize& s, const CCAffineTransform& t) {
    return CCSize(t.a * s.width + t.c * s.height, t.b * s.width + t.d * s.height);
}

// Gives the upright box around the four moved corners, as a turn changes which corner is
// outermost. A quarter turn takes (0,0,2,1) to (-1,0,1,2).
CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& t) {
    float top = rect.getMinY(), left = rect.getMinX(), right = rect.getMaxX(), bottom = rect.getMaxY();
    CCPoint tl = CCPointApplyAffineTransform(CCPoint(left, top), t);
    CCPoint tr = CCPointApplyAffineTransform(CCPoint(right, top), t);
    CCPoint bl = CCPointApplyAffineTransform(CCPoint(left, bottom), t);
    CCPoint br = CCPointApplyAffineTransform(CCPoint(right, bottom), t);
    float minX = std::min(std::min(tl.x, tr.x), std::min(bl.x, br.x));
    float maxX = std::max(std::max(tl.x, tr.x), std::max(bl.x, br.x));
    float minY = std::min(std::min(tl.y, tr.y), std::min(bl.y, br.y));
    float maxY = std::max(std::max(tl.y, tr.y), std::max(bl.y, br.y));
    return CCRect(minX, minY, maxX - minX, maxY - minY);
}

CCAffineTransform CCAffineTransformMakeIdentity() { return CCAffineTransformIdentity; }

CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty) {
    // The offset passes through t's own scale and turn: when a is 2 and b is 0, moving by (3,0)
    // adds 6 to tx.
    return {t.a, t.b, t.c, t.d, t.tx + t.a * tx + t.c * ty, t.ty + t.b * tx + t.d * ty};
}

CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy) {
    return {t.a * sx, t.b * sx, t.c * sy, t.d * sy, t.tx, t.ty};
}

CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float anAngle) {
    float fSin = std::sin(anAngle), fCos = std::cos(anAngle);
    return {t.a * fCos + t.c * fSin, t.b * fCos + t.d * fSin, t.c * fCos - t.a * fSin,
            t.d * fCos - t.b * fSin, t.tx, t.ty};
}

// Order matters: a move by (1,0) followed by a scale of 2 gives tx 2, the other way round tx stays
// 1.
CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2) {
    return {t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d, t1.c * t2.a + t1.d * t2.c,
            t1.c * t2.b + t1.d * t2.d, t1.tx * t2.a + t1.ty * t2.c + t2.tx,
            t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2) {
    return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx && t1.ty == t2.ty;
}

CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t) {
    float det = t.a * t.d - t.b * t.c;
    // A transform that flattens the plane has no inverse and comes back unchanged.
    if (det == 0) return t;
    // Despite its name, this holds the reciprocal. For a scale of 2 with tx 6, det is 4, so a
    // becomes 0.5 and tx becomes -3.
    float determinant = 1 / det;
    return {determinant * t.d,
            -determinant * t.b,
            -determinant * t.c,
            determinant * t.a,
            determinant * (t.c * t.ty - t.d * t.tx),
            determinant * (t.b * t.tx - t.a * t.ty)};
}

NS_CC_END
