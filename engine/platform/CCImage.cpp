/*
 * Turns encoded PNG or JPEG bytes, or raw RGBA pixels, into one tightly packed RGBA8 buffer, and
 * encodes that buffer back to a file. The file loaders read the bytes and hand them to
 * initWithImageData, which copies raw pixels itself or picks a decoder by the leading signature.
 * Each decoder works in a local vector and swaps it into m_data near the end, so a failed decode
 * leaves no half-filled pixels there. Saving runs the other way: the extension picks a format, an
 * encoder fills a memory buffer, and the file utilities write it. JPEG library errors come back by
 * longjmp and end as a false return.
 */
#include "platform/CCImage.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "support/CCFileUtils.h"

NS_CC_BEGIN

namespace {
// mgr has to stay the first member: the library only knows a pointer to it, and jpegErrorExit
// casts that pointer back to reach jump.
struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

// libjpeg requires that error_exit does not return, and its default ends the process. Jumping to
// the caller's setjmp turns a broken picture into an ordinary failure.
void jpegErrorExit(j_common_ptr cinfo) {
    longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}
// Warnings and trace messages print nothing and do not stop the decode.
void jpegSilence(j_common_ptr, int) {}

}  // namespace

CCImage::EImageFormat CCImage::detectFormat(const unsigned char* data, size_t len) {
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length is tested first, so a short buffer is never read past its end.
    if (len >= 8 && memcmp(data, png, 8) == 0) return kFmtPng;
    if (len >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return kFmtJpg;
    return kFmtUnKnown;
}

bool CCImage::initWithImageFile(const char* strPath, EImageFormat) {
    if (!strPath || !*strPath) return false;
    std::vector<unsigned char> bytes;
    if (!CCFileUtils::sharedFileUtils()->getFileBytes(strPath, bytes)) return false;
    if (initWithImageData(bytes.data(), int(bytes.size()))) return true;
    CCLog("CCImage: %s is not a readable PNG or JPEG image", strPath);
    return false;
}

bool CCImage::initWithImageFileThreadSafe(const char* fullpath, EImageFormat) {
    std::vector<unsigned char> bytes;
    if (!fullpath || !CCFileUtils::readFileBytes(fullpath, bytes)) return false;
    return initWithImageData(bytes.data(), int(bytes.size()));
}

bool CCImage::initWithImageData(void* pData, int nDataLen, EImageFormat eFmt, int nWidth, int nHeight, int) {
    // The previous picture is dropped before any check, so a refused load does not leave old
    // pixels behind.
    m_data.clear();
    m_nWidth = m_nHeight = 0;
    if (!pData || nDataLen <= 0) return false;
    auto* bytes = static_cast<const unsigned char*>(pData);
    if (eFmt == kFmtRawData) {
        // A 2 x 2 picture needs 16 bytes; a longer buffer is accepted and its tail ignored. The
        // side limit also keeps both casts to unsigned short lossless.
        if (nWidth <= 0 || nHeight <= 0 || nWidth > kMaxImageSide || nHeight > kMaxImageSide ||
            size_t(nDataLen) < size_t(nWidth) * size_t(nHeight) * 4)
            return false;
        m_data.assign(bytes, bytes + size_t(nWidth) * nHeight * 4);
        m_nWidth = (unsigned short)nWidth;
        m_nHeight = (unsigned short)nHeight;
        m_bHasAlpha = true;
        m_bPreMulti = false;
        m_eFormat = kFmtRawData;
        return true;
    }
    switch (detectFormat(bytes, size_t(nDataLen))) {
        case kFmtPng:
            return decodePng(bytes, size_t(nDataLen));
        case kFmtJpg:
            return decodeJpeg(bytes, size_t(nDataLen));
        default:
            return false;
    }
}

bool CCImage::initWithRawData(std::vector<unsigned char>&& rgba, int width, int height) {
    m_data.clear();
    m_nWidth = m_nHeight = 0;
    // Here the size must match exactly, since the whole vector becomes m_data. The test comes
    // before the move, so a refused vector stays with the caller.
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
        rgba.size() != size_t(width) * size_t(height) * 4)
        return false;
    m_data = std::move(rgba);
    m_nWidth = (unsigned short)width;
    m_nHeight = (unsigned short)height;
    m_bHasAlpha = true;
    m_bPreMulti = false;
    m_eFormat = kFmtRawData;
    return true;
}

bool CCImage::decodePng(const unsigned char* data, size_t len) {
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, len)) return false;
    if (image.width == 0 || image.height == 0 || image.width > unsigned(kMaxImageSide) ||
        image.height > unsigned(kMaxImageSide)) {
        png_image_free(&image);
        return false;
    }
    // Must be read before the next line replaces the file's own format with the one wanted for
    // output.
    m_bHasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE depends on image.format, so the buffer is sized only after RGBA is chosen:
    // four bytes a pixel.
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    if (m_bHasAlpha) {
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            unsigned a = pixels[i + 3];
            // Adding 127 rounds to nearest: a channel of 200 at alpha 128 gives (25600 + 127) /
            // 255 = 100. Alpha 255 leaves the channel as it was, and alpha 0 makes it 0.
            for (int c = 0; c < 3; ++c) pixels[i + c] = (unsigned char)((pixels[i + c] * a + 127) / 255);
        }
    }
    m_bPreMulti = m_bHasAlpha;
    m_data.swap(pixels);
    m_nWidth = (unsigned short)image.width;
    m_nHeight = (unsigned short)image.height;
    m_eFormat = kFmtPng;
    return true;
}

bool CCImage::decodeJpeg(const unsigned char* data, size_t len) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegSilence;
    // Locals the error path reads are kept in memory, not registers, across longjmp.
    std::vector<unsigned char> rgba;
    volatile bool created = false;
    if (setjmp(err.jump)) {
        // Creating the decompressor can itself fail, and then there is no finished object to
        // destroy.
        if (created) jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    created = true;
    jpeg_mem_src(&cinfo, data, (unsigned long)len);
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK || cinfo.image_width == 0 ||
        cinfo.image_height == 0 || cinfo.image_width > unsigned(kMaxImageSide) ||
        cinfo.image_height > unsigned(kMaxImageSide)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // A libjpeg-turbo extension that writes four bytes a pixel with opaque alpha. It has to be set
    // after the header is read, which resets the default, and before decompression starts.
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    rgba.resize(size_t(cinfo.output_width) * cinfo.output_height * 4);
    while (cinfo.output_scanline < cinfo.output_height) {
        // The library advances output_scanline with each row read. At width 100, row 3 starts at
        // byte 1200.
        JSAMPROW row = rgba.data() + size_t(cinfo.output_scanline) * cinfo.output_width * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    m_nWidth = (unsigned short)cinfo.output_width;
    m_nHeight = (unsigned short)cinfo.output_height;
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    m_data.swap(rgba);
    m_bHasAlpha = false;
    m_bPreMulti = false;
    m_eFormat = kFmtJpg;
    return true;
}

namespace {
// The name must already be in lower case, as the comparison is exact. The length test keeps the
// subtraction from wrapping on names shorter than the extension.
bool endsWith(const std::string& lower, const char* ext) {
    size_t n = strlen(ext);
    return lower.size() >= n && lower.compare(lower.size() - n, n, ext) == 0;
}

bool encodeJpeg(const std::vector<unsigned char>& rgba, int width, int height,
                std::vector<unsigned char>& out) {
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        free(buffer);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_RGBA;
    // Derives its settings from in_color_space, so that must be set first; the quality call then
    // adjusts those defaults.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(rgba.data()) + size_t(cinfo.next_scanline) * width * 4;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The library allocated buffer with malloc and set its final size on finishing, so the bytes
    // are copied out before it is freed.
    out.assign(buffer, buffer + size);
    free(buffer);
    return true;
}

bool encodePng(const std::vector<unsigned char>& rgba, int width, int height, bool toRGB,
               std::vector<unsigned char>& out) {
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rows;
    const std::vector<unsigned char>* src = &rgba;
    if (toRGB) {
        image.format = PNG_FORMAT_RGB;
        rows.reserve(size_t(width) * height * 3);
        // The end pointer is exclusive, so each pixel gives its first three bytes and skips alpha:
        // 8 bytes in, 6 out.
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) rows.insert(rows.end(), &rgba[i], &rgba[i + 3]);
        src = &rows;
    }
    png_alloc_size_t size = 0;
    // This first pass only measures the encoded size; the second writes into a buffer of that
    // length.
    if (!png_image_write_get_memory_size(image, size, 0, src->data(), 0, nullptr)) return false;
    out.resize(size);
    return png_image_write_to_memory(&image, out.data(), &size, 0, src->data(), 0, nullptr) != 0;
}
}  // namespace

bool CCImage::saveToFile(const char* pszFilePath, bool bIsToRGB) {
    std::string lower = pszFilePath ? pszFilePath : "";
    // The cast matters for bytes above 127, for which tolower is undefined when char is signed.
    for (char& c : lower) c = char(tolower((unsigned char)c));
    if (endsWith(lower, ".png")) return saveToFileWithFormat(pszFilePath, kFmtPng, bIsToRGB);
    if (endsWith(lower, ".jpg") || endsWith(lower, ".jpeg"))
        return saveToFileWithFormat(pszFilePath, kFmtJpg, bIsToRGB);
    CCLog("CCImage: cannot write %s: only PNG and JPEG files are written", pszFilePath ? pszFilePath : "");
    return false;
}

// Any other format leaves ok false. Encoding finishes in memory first, so a failed encode never
// reaches the file. bIsToRGB affects only PNG.
bool CCImage::saveToFileWithFormat(const char* pszFilePath, EImageFormat format, bool bIsToRGB) {
    if (!pszFilePath || m_data.empty()) return false;
    std::vector<unsigned char> encoded;
    bool ok = false;
    if (format == kFmtPng)
        ok = encodePng(m_data, m_nWidth, m_nHeight, bIsToRGB, encoded);
    else if (format == kFmtJpg)
        ok = encodeJpeg(m_data, m_nWidth, m_nHeight, encoded);
    return ok &&
           CCFileUtils::sharedFileUtils()->writeFileAtomically(pszFilePath, encoded.data(), encoded.size());
}

NS_CC_END
