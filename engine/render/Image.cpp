// PNG decoding and encoding through libpng's simplified interface, which reports errors instead of jumping.
#include "engine/render/Image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {
namespace {

// Turns PNG or JPEG bytes into RGBA8 pixels and writes such pixels back out as PNG. File loading
// fetches the bytes and passes them to initWithImageData, which picks the decoder by signature and
// stores pixels, size and flags only after decoding has succeeded, so a failed load leaves the
// former picture in place. For JPEG, libjpeg's error manager is the first member of the error
// struct, which lets the handlers cast its pointer back and reach the jump buffer and message.
struct JpegErrors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegFail(j_common_ptr info) {
    auto* e = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, e->message);
    // libjpeg requires that error_exit does not return. The message is formatted before the jump
    // because decodeJpeg destroys the decoder on arrival.
    std::longjmp(e->jump, 1);
}

void jpegQuiet(j_common_ptr info, int level) {
    // Negative levels are data warnings; the others are trace messages and are dropped. This
    // handler replaces the library's own, so it has to do the counting that decodeJpeg relies on
    // at the end. The text of the latest warning is the one kept.
    if (level < 0) {
        ++info->err->num_warnings;
        (*info->err->format_message)(info, reinterpret_cast<JpegErrors*>(info->err)->message);
    }
}

/// libjpeg reports errors by jumping back here; only plain data lives in this frame across the jump.
bool decodeJpeg(const uint8_t* data, size_t size, uint32_t maxSide, std::vector<uint8_t>& out, uint32_t& width,
                uint32_t& height, std::string& error) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = jpegFail;
    errors.pub.emit_message = jpegQuiet;
    errors.message[0] = '\0';
    // Zero on the first pass, non-zero when jpegFail jumps back. It is set before the decoder is
    // created, since creation can already report an error.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        error = errors.message;
        out.clear();
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // The size is known from the header alone, so an oversized picture is refused before the pixel
    // buffer is allocated. A side of exactly 4096 passes.
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > maxSide || info.image_height > maxSide) {
        std::snprintf(errors.message, sizeof errors.message, "unsupported dimensions %ux%u", info.image_width,
                      info.image_height);
        jpeg_destroy_decompress(&info);
        error = errors.message;
        return false;
    }
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&info);
        error = "CMYK pictures are not supported";
        return false;
    }
    // Four bytes per pixel with alpha filled in as 255, so each row lands directly in the final
    // layout. It must be chosen before decompression starts.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    width = info.output_width;
    height = info.output_height;
    out.assign(size_t(width) * height * 4, 0);
    while (info.output_scanline < info.output_height) {
        // Reading a row advances output_scanline, so the target is worked out anew each time: at
        // width 100, scanline 2 starts at byte 800.
        JSAMPROW row = out.data() + size_t(info.output_scanline) * width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    // Corrupt or missing data is only a warning to libjpeg (it pads with grey); a damaged file is refused.
    long warnings = errors.pub.num_warnings;
    if (warnings > 0) {
        jpeg_destroy_decompress(&info);
        error = errors.message;
        out.clear();
        return false;
    }
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

bool Image::isJpeg(const uint8_t* data, size_t size) {
    // FF D8 is the start marker itself; the third byte, FF, opens the marker after it.
    return data && size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff;
}

bool Image::isPng(const uint8_t* data, size_t size) {
    static const uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return data && size >= 8 && std::memcmp(data, kSig, 8) == 0;
}

bool Image::initWithImageFile(const std::string& path) {
    FileUtils* fu = FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(path);
    if (full.empty()) {
        log("Image: cannot find '%s'", path.c_str());
        return false;
    }
    Data bytes = fu->getDataFromFile(full);
    if (bytes.isNull()) {
        log("Image: cannot read '%s'", path.c_str());
        return false;
    }
    if (!initWithImageData(bytes.getBytes(), bytes.getSize(), true, path)) return false;
    // The path found by the lookup, while log lines use the name as it was asked for. It is set
    // only once decoding has succeeded.
    _path = full;
    return true;
}

bool Image::initWithImageData(const uint8_t* data, size_t size, bool premultiply, const std::string& what) {
    if (isJpeg(data, size)) {
        std::vector<uint8_t> pixels;
        uint32_t w = 0, h = 0;
        std::string error;
        if (!decodeJpeg(data, size, MAX_SIDE, pixels, w, h, error)) {
            log("Image: damaged JPEG '%s': %s", what.c_str(), error.c_str());
            return false;
        }
        _pixels = std::move(pixels);
        _width = w;
        _height = h;
        _hasAlpha = false;
        _premultiplied = premultiply;  // opaque: the same either way
        return true;
    }
    if (!isPng(data, size)) {
        log("Image: '%s' is not a PNG or JPEG picture", what.c_str());
        return false;
    }
    png_image image;
    // libpng's simplified interface expects a zeroed struct with the version set before the first
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        log("Image: damaged PNG '%s': %s", what.c_str(), image.message);
        png_image_free(&image);
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > MAX_SIDE || image.height > MAX_SIDE) {
        log("Image: '%s' has unsupported dimensions %ux%u", what.c_str(), image.width, image.height);
        png_image_free(&image);
        return false;
    }
    // The begin call filled in the file's own format; overwriting it here makes the finish call
    // convert to RGBA8. PNG_IMAGE_SIZE depends on the format too, so the buffer is sized after
    // this.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(size_t(PNG_IMAGE_SIZE(image)));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        log("Image: damaged PNG '%s': %s", what.c_str(), image.message);
        png_image_free(&image);
        return false;
    }
    _width = image.width;
    _height = image.height;
    png_image_free(&image);
    _pixels = std::move(pixels);
    _hasAlpha = false;
    // Starting at 3 in steps of 4 visits the alpha bytes only, and one that is not 255 settles the
    // answer.
    for (size_t i = 3; i < _pixels.size(); i += 4)
        if (_pixels[i] != 255) {
            _hasAlpha = true;
            break;
        }
    _premultiplied = premultiply;
    // Needs the flag computed just above: opaque pixels would not change, so the pass is skipped
    // for them.
    if (premultiply && _hasAlpha) premultiplyAlpha(_pixels);
    return true;
}

bool Image::initWithRawData(const uint8_t* rgba, uint32_t width, uint32_t height, bool premultiplied) {
    if (!rgba || width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE) {
        log("Image: raw data of %ux%u refused", width, height);
        return false;
    }
    _width = width;
    _height = height;
    // Copies the pixels, so the caller keeps its buffer, which must hold width * height * 4 bytes.
    _pixels.assign(rgba, rgba + size_t(width) * height * 4);
    _premultiplied = premultiplied;
    _hasAlpha = false;
    for (size_t i = 3; i < _pixels.size(); i += 4)
        if (_pixels[i] != 255) {
            _hasAlpha = true;
            break;
        }
    return true;
}

std::vector<uint8_t> Image::encodePng(const uint8_t* rgba, uint32_t width, uint32_t height) {
    std::vector<uint8_t> out;
    if (!rgba || width == 0 || height == 0) return out;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer this call only reports the size needed; the second one does the writing.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr) || size == 0) return out;
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba, 0, nullptr)) {
        out.clear();
        return out;
    }
    out.resize(size);
    return out;
}

bool Image::saveToPng(const std::string& fullPath) const {
    if (_pixels.empty()) return false;
    // Works on a copy, because the conversion is done in place and this picture must stay as it
    // is.
    std::vector<uint8_t> straight = _pixels;
    if (_premultiplied) unpremultiplyAlpha(straight);
    std::vector<uint8_t> png = encodePng(straight.data(), _width, _height);
    if (png.empty()) {
        log("Image: cannot encode '%s'", fullPath.c_str());
        return false;
    }
    return FileUtils::getInstance()->writeBytesToFile(png.data(), png.size(), fullPath);
}

void premultiplyAlpha(std::vector<uint8_t>& p) {
    for (size_t i = 0; i + 3 < p.size(); i += 4) {
        unsigned a = p[i + 3];
        if (a == 255) continue;
        // Adding 127 rounds to nearest: 201 at alpha 128 gives (25728 + 127) / 255 = 101, where
        // plain division would give 100.
        p[i] = uint8_t((p[i] * a + 127) / 255);
        p[i + 1] = uint8_t((p[i + 1] * a + 127) / 255);
        p[i + 2] = uint8_t((p[i + 2] * a + 127) / 255);
    }
}

void unpremultiplyAlpha(std::vector<uint8_t>& p) {
    for (size_t i = 0; i + 3 < p.size(); i += 4) {
        unsigned a = p[i + 3];
        if (a == 255) continue;
        // The colour cannot be recovered at alpha 0, and the division below would be by zero.
        if (a == 0) {
            p[i] = p[i + 1] = p[i + 2] = 0;
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            // Adding half of alpha rounds: 101 at alpha 128 gives (25755 + 64) / 128 = 201. A
            // channel larger than its alpha would overflow a byte, as 200 at alpha 100 gives 510,
            // so it is capped at 255.
            unsigned v = (p[i + k] * 255u + a / 2) / a;
            p[i + k] = uint8_t(v > 255 ? 255 : v);
        }
    }
}

} // namespace eng
