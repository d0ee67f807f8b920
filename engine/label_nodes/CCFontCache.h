#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/CCPlatformMacros.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

NS_CC_BEGIN

// Vertical metrics of a font at one size, in points, all positive.
struct CCFontMetrics {
    float ascender = 0;
    float descender = 0;
    float lineHeight = 0;
};

// One font file opened with FreeType. Advances come from the unhinted outlines, so measured
// text does not change with the rasteriser's hinting.
class CCFontFace {
public:
    CCFontFace(FT_Face face, std::string path);
    ~CCFontFace();
    CCFontFace(const CCFontFace&) = delete;
    CCFontFace& operator=(const CCFontFace&) = delete;

    bool hasGlyph(char32_t codepoint) const;
    float advance(char32_t codepoint, float fontSize);
    CCFontMetrics metrics(float fontSize) const;
    FT_Face getFTFace() const { return m_face; }
    const std::string& getPath() const { return m_path; }

private:
    FT_Face m_face;
    std::string m_path;
    std::unordered_map<char32_t, long> m_advances;  // font units
};

// Finds the font files behind label font names and keeps them open.
//
// A name is looked up as a file below the resource root (as given, then with ".ttf"), then in
// the font directory (with ".ttf", ".ttc" or ".otf"), and falls back to the default font
// (DejaVu Sans). Characters the font lacks are measured with the fallback fonts (a CJK face).
// When no font file can be opened, or the fixed metric is forced, text is measured with the
// fixed metric, which keeps layout deterministic everywhere:
//   advance = 0.6 x size for each character, 1.0 x size for East Asian wide characters
//   (CJK, kana, hangul, full-width forms); line height = 1.2 x size, of which ascender
//   0.95 x size and descender 0.25 x size. Control characters advance nothing.
class CCFontCache {
public:
    static CCFontCache* sharedFontCache();
    static void purgeSharedFontCache();
    ~CCFontCache();

    void setForceFixedMetric(bool force) { m_forceFixed = force; }
    bool isForceFixedMetric() const { return m_forceFixed; }
    void setFontDirectory(const std::string& dir) { m_fontDirectory = dir; }
    const std::string& getFontDirectory() const { return m_fontDirectory; }
    void setDefaultFontPath(const std::string& path) { m_defaultFontPath = path; }
    const std::string& getDefaultFontPath() const { return m_defaultFontPath; }
    void setFallbackFontPaths(const std::vector<std::string>& paths) { m_fallbackPaths = paths; }
    const std::vector<std::string>& getFallbackFontPaths() const { return m_fallbackPaths; }

    // The face for a label's font name, or null when text is measured with the fixed metric.
    CCFontFace* faceForName(const std::string& fontName);
    // Opened fallback faces, in order of preference.
    std::vector<CCFontFace*> fallbackFaces();
    // The file a name resolves to, or "" for the fixed metric.
    std::string fontPathForName(const std::string& fontName);

    static float fixedAdvance(char32_t codepoint, float fontSize);
    static CCFontMetrics fixedMetrics(float fontSize);
    static bool isWideCharacter(char32_t codepoint);

private:
    CCFontCache();
    CCFontFace* open(const std::string& path);

    FT_Library m_library = nullptr;
    std::map<std::string, CCFontFace*> m_faces;  // by path; null for files that failed to open
    std::map<std::string, std::string> m_resolved;
    bool m_forceFixed = false;
    std::string m_fontDirectory;
    std::string m_defaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::vector<std::string> m_fallbackPaths = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
};

NS_CC_END
