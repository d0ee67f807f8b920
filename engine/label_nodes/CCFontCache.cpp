/*
 * Resolves font names to files, opens those files with FreeType and measures characters from them.
 * A name goes through fontPathForName(), which tries candidate paths in order and remembers the
 * winner; open() keeps one face per path, and the face caches its advances in font units. An empty
 * path or null face tells the caller to use the fixed metric. The cache owns the faces and the
 * library, and callers only borrow them.
 */
#include "label_nodes/CCFontCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/CCCommon.h"
#include "support/CCFileUtils.h"

NS_CC_BEGIN

namespace {
CCFontCache* s_sharedFontCache = nullptr;

// Both ends belong to the range.
struct Range {
    char32_t first, last;
};
// East Asian wide and full-width blocks.
const Range kWideRanges[] = {
    {0x1100, 0x115F}, {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF}, {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE30, 0xFE4F}, {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// Only a dot after the last slash counts: "fonts.d/arial" has no extension, "fonts/arial.ttf" has
// one.
bool hasExtension(const std::string& name) {
    size_t slash = name.rfind('/');
    size_t dot = name.rfind('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

bool isFile(const std::string& path) {
    return !path.empty() && CCFileUtils::sharedFileUtils()->isFileExist(path);
}
}  // namespace

CCFontFace::CCFontFace(FT_Face face, std::string path) : m_face(face), m_path(std::move(path)) {}

CCFontFace::~CCFontFace() {
    FT_Done_Face(m_face);
}

bool CCFontFace::hasGlyph(char32_t codepoint) const {
    // FreeType returns index 0 for a character the font does not map.
    return FT_Get_Char_Index(m_face, FT_ULong(codepoint)) != 0;
}

float CCFontFace::advance(char32_t codepoint, float fontSize) {
    if (codepoint < 0x20 || codepoint == 0x7f) return 0;
    auto it = m_advances.find(codepoint);
    if (it == m_advances.end()) {
        long units = 0;
        FT_UInt index = FT_Get_Char_Index(m_face, FT_ULong(codepoint));
        // Unscaled loading gives the advance in font units, so one cached value serves every size.
        // A character the font lacks loads glyph 0 and gets that glyph's width; a failed load is
        // cached as 0.
        if (FT_Load_Glyph(m_face, index, FT_LOAD_NO_SCALE) == 0) units = m_face->glyph->advance.x;
        it = m_advances.emplace(codepoint, units).first;
    }
    // An advance of 1024 units in a 2048-unit em at size 20 gives 1024 * 20 / 2048 = 10.
    return float(it->second) * fontSize / float(m_face->units_per_EM ? m_face->units_per_EM : 1000);
}

CCFontMetrics CCFontFace::metrics(float fontSize) const {
    float em = float(m_face->units_per_EM ? m_face->units_per_EM : 1000);
    CCFontMetrics m;
    m.ascender = float(m_face->ascender) * fontSize / em;
    // FreeType's descender is normally negative, below the baseline, so it is negated to match the
    // positive metrics.
    m.descender = float(-m_face->descender) * fontSize / em;
    m.lineHeight = float(m_face->height) * fontSize / em;
    // Keeps lines from overlapping when the font's own height is too small: ascender 9, descender
    // 3 and height 10 give a line height of 12.
    if (m.lineHeight < m.ascender + m.descender) m.lineHeight = m.ascender + m.descender;
    return m;
}

CCFontCache* CCFontCache::sharedFontCache() {
    if (!s_sharedFontCache) s_sharedFontCache = new CCFontCache();
    return s_sharedFontCache;
}

void CCFontCache::purgeSharedFontCache() {
    // Faces handed out earlier are deleted too, so no caller may keep one across this call.
    delete s_sharedFontCache;
    s_sharedFontCache = nullptr;
}

CCFontCache::CCFontCache() {
    if (FT_Init_FreeType(&m_library) != 0) {
        m_library = nullptr;
        CCLog("CCFontCache: FreeType unavailable, measuring text with the fixed metric");
    }
}

CCFontCache::~CCFontCache() {
    // Faces must go before the library, because FT_Done_FreeType destroys any still open and
    // closing them afterwards would touch freed memory.
    for (auto& [path, face] : m_faces) delete face;
    if (m_library) FT_Done_FreeType(m_library);
}

CCFontFace* CCFontCache::open(const std::string& path) {
    auto it = m_faces.find(path);
    if (it != m_faces.end()) return it->second;
    CCFontFace* result = nullptr;
    FT_Face face = nullptr;
    if (m_library && FT_New_Face(m_library, path.c_str(), 0, &face) == 0) {
        // Bitmap-only fonts are refused, since measuring relies on unscaled outlines and a real em
        // size.
        if (face->units_per_EM > 0 && (face->face_flags & FT_FACE_FLAG_SCALABLE)) {
            FT_Select_Charmap(face, FT_ENCODING_UNICODE);
            result = new CCFontFace(face, path);
        } else {
            FT_Done_Face(face);
        }
    }
    if (!result) CCLog("CCFontCache: cannot open font %s", path.c_str());
    // Failures are stored as null, so a bad file is tried and logged only once.
    m_faces[path] = result;
    return result;
}

std::string CCFontCache::fontPathForName(const std::string& fontName) {
    // Answered before the map is read and without storing anything, so names resolve normally
    // again once the fixed metric is no longer forced.
    if (m_forceFixed || !m_library) return "";
    auto known = m_resolved.find(fontName);
    if (known != m_resolved.end()) return known->second;

    std::vector<std::string> candidates;
    CCFileUtils* fu = CCFileUtils::sharedFileUtils();
    if (!fontName.empty()) {
        candidates.push_back(fu->fullPathForFilename(fontName.c_str()));
        if (!hasExtension(fontName))
            candidates.push_back(fu->fullPathForFilename((fontName + ".ttf").c_str()));
        // A name containing ".." skips this step, since joining it could lead above the font
        // directory.
        if (!m_fontDirectory.empty() && fontName.find("..") == std::string::npos) {
            std::string dir = m_fontDirectory.back() == '/' ? m_fontDirectory : m_fontDirectory + "/";
            candidates.push_back(dir + fontName);
            if (!hasExtension(fontName))
                for (const char* ext : {".ttf", ".ttc", ".otf"}) candidates.push_back(dir + fontName + ext);
        }
    }
    candidates.push_back(m_defaultFontPath);
    std::string found;
    for (const std::string& c : candidates) {
        // Checking for the file first keeps missing candidates out of the log and out of m_faces.
        if (isFile(c) && open(c)) {
            found = c;
            break;
        }
    }
    // An empty result is remembered as well, so a name without any usable font is not searched
    // again.
    m_resolved[fontName] = found;
    return found;
}

CCFontFace* CCFontCache::faceForName(const std::string& fontName) {
    std::string path = fontPathForName(fontName);
    return path.empty() ? nullptr : open(path);
}

std::vector<CCFontFace*> CCFontCache::fallbackFaces() {
    std::vector<CCFontFace*> faces;
    if (m_forceFixed || !m_library) return faces;
    for (const std::string& p : m_fallbackPaths)
        if (isFile(p))
            if (CCFontFace* f = open(p)) faces.push_back(f);
    return faces;
}

bool CCFontCache::isWideCharacter(char32_t cp) {
    for (const Range& r : kWideRanges)
        if (cp >= r.first && cp <= r.last) return true;
    return false;
}

float CCFontCache::fixedAdvance(char32_t cp, float fontSize) {
    if (cp < 0x20 || cp == 0x7f) return 0;
    // At size 20, 'A' advances 12 and U+4E00 advances 20.
    return isWideCharacter(cp) ? fontSize : 0.6f * fontSize;
}

CCFontMetrics CCFontCache::fixedMetrics(float fontSize) {
    CCFontMetrics m;
    m.ascender = 0.95f * fontSize;
    m.descender = 0.25f * fontSize;
    m.lineHeight = 1.2f * fontSize;
    return m;
}

NS_CC_END
