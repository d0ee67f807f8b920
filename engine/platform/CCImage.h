#pragma once
#include <string>
#include <vector>

#include "cocoa/CCObject.h"

NS_CC_BEGIN

// A decoded picture. Every format is kept as 8-bit RGBA rows from the top; PNG alpha is
// premultiplied on load, as the sprites' default blend function expects.
class CCImage : public CCObject {
public:
    enum EImageFormat { kFmtJpg = 0, kFmtPng, kFmtTiff, kFmtWebp, kFmtRawData, kFmtUnKnown };

    // Larger pictures are refused rather than allocated: no texture of the game comes close.
    static constexpr int kMaxImageSide = 16384;

    CCImage() = default;

    // The path goes through CCFileUtils; the format is taken from the file's own signature.
    bool initWithImageFile(const char* strPath, EImageFormat imageType = kFmtPng);
    // For worker threads: a full path, read without the file utilities, and nothing logged
    // (the caller reports failures on its own thread).
    bool initWithImageFileThreadSafe(const char* fullpath, EImageFormat imageType = kFmtPng);
    // Encoded PNG or JPEG bytes, or with kFmtRawData nWidth x nHeight RGBA8 pixels.
    bool initWithImageData(void* pData, int nDataLen, EImageFormat eFmt = kFmtUnKnown, int nWidth = 0,
                           int nHeight = 0, int nBitsPerComponent = 8);

    // Takes over width x height RGBA8 pixels, as kFmtRawData would copy them.
    bool initWithRawData(std::vector<unsigned char>&& rgba, int width, int height);

    unsigned char* getData() { return m_data.empty() ? nullptr : m_data.data(); }
    const std::vector<unsigned char>& pixels() const { return m_data; }
    int getDataLen() const { return int(m_data.size()); }
    unsigned short getWidth() const { return m_nWidth; }
    unsigned short getHeight() const { return m_nHeight; }
    int getBitsPerComponent() const { return 8; }
    bool hasAlpha() const { return m_bHasAlpha; }
    bool isPremultipliedAlpha() const { return m_bPreMulti; }
    EImageFormat getFormat() const { return m_eFormat; }

    // Writes a PNG or a JPEG, by the file's extension; bIsToRGB drops a PNG's alpha channel.
    bool saveToFile(const char* pszFilePath, bool bIsToRGB = true);
    // kFmtPng or kFmtJpg, whatever the name says.
    bool saveToFileWithFormat(const char* pszFilePath, EImageFormat format, bool bIsToRGB = false);

    static EImageFormat detectFormat(const unsigned char* data, size_t len);

private:
    bool decodePng(const unsigned char* data, size_t len);
    bool decodeJpeg(const unsigned char* data, size_t len);

    std::vector<unsigned char> m_data;
    unsigned short m_nWidth = 0;
    unsigned short m_nHeight = 0;
    bool m_bHasAlpha = false;
    bool m_bPreMulti = false;
    EImageFormat m_eFormat = kFmtUnKnown;
};

NS_CC_END
