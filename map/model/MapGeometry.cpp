/*
 * Turns the map tables' point texts into point arrays and answers whether a touched point lies
 * within such an outline. The splitter feeds the parser, and the outline's bounding box lets the
 * touch test reject far points before it walks the edges.
 */
#include "MapGeometry.h"

#include <algorithm>

USING_NS_CC;

void splitString(const std::string& text, const std::string& delimiter, std::vector<std::string>& out) {
    if (delimiter.empty()) {
        out.push_back(text);
        return;
    }
    size_t from = 0;
    for (size_t at = text.find(delimiter); at != std::string::npos; at = text.find(delimiter, from)) {
        out.push_back(text.substr(from, at - from));
        from = at + delimiter.size();
    }
    // The rest after the last cut is added even when empty, so "a__b" cut at "_" gives "a", "" and
    // "b", and an empty text gives one empty piece.
    out.push_back(text.substr(from));
}

CCPointArray* parsePointList(const char* text) {
    std::vector<std::string> pieces;
    splitString(text ? text : "", "_", pieces);
    CCPointArray* points = CCPointArray::create(unsigned(pieces.size()));
    for (const std::string& piece : pieces) points->addControlPoint(CCPointFromString(piece.c_str()));
    return points;
}

CCRect getPolygonBounds(CCPointArray* polygon) {
    if (!polygon || polygon->count() == 0) return CCRectZero;
    const std::vector<CCPoint>& pts = polygon->getControlPoints();
    // Starts from a real point, not 0, so an outline lying wholly at negative coordinates is not
    // stretched to the origin.
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const CCPoint& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return CCRect(minX, minY, maxX - minX, maxY - minY);
}

bool isPointInPolygon(const CCPoint& p, CCPointArray* polygon) {
    if (!polygon || polygon->count() < 3) return false;
    CCRect bounds = getPolygonBounds(polygon);
    if (p.x < bounds.getMinX() || p.x > bounds.getMaxX() || p.y < bounds.getMinY() || p.y > bounds.getMaxY()) {
        return false;
    }
    const std::vector<CCPoint>& pts = polygon->getControlPoints();
    const size_t n = pts.size();
    int crossings = 0;
    for (size_t i = 0; i < n; ++i) {
        const CCPoint& a = pts[i];
        // The modulo joins the last point back to the first, closing the outline.
        const CCPoint& b = pts[(i + 1) % n];
        // A level edge would divide by zero below.
        if (a.y == b.y) continue;
        if (p.y < a.y && p.y < b.y) continue;
        if (p.y > a.y && p.y > b.y) continue;
        double x = (double(p.y) - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y) + a.x;
        if (x > p.x) ++crossings;
    }
    return crossings % 2 == 1;
}
