// Writes RGBA8 pixels as PNG files (screenshots, test output).
#include "engine/render/PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {
namespace {

// Encodes RGBA8 pixels to PNG in memory and then writes the file in one go. writePng checks that
// the buffer matches the size, encodePng drives libpng, and FileUtils stores the result. libpng
// hands its output piece by piece to appendBytes, which finds the target vector through the I/O
// pointer; an error is logged and jumps back into encodePng, which then returns empty data.
void appendBytes(png_structp png, png_bytep bytes, png_size_t size) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), bytes, bytes + size);
}

// Memory needs no flushing, but a null callback would make libpng use its default, which treats
// the I/O pointer as a FILE.
void flushNothing(png_structp) {}

void onPngError(png_structp png, png_const_charp message) {
    log("PngWriter: %s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

} // namespace

Data encodePng(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return Data();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    if (!png) return Data();
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return Data();
    }
    // Outside the setjmp frame, so that an error's longjmp leaves nothing to unwind.
    std::vector<uint8_t>* out = new std::vector<uint8_t>();
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    // Rows point into the caller's pixels without a copy: at width 10, row 2 starts at byte 80.
    for (int r = 0; r < height; ++r)
        rows[static_cast<size_t>(r)] = const_cast<png_bytep>(rgba + static_cast<size_t>(r) * width * 4);
    // Volatile, because a local changed after setjmp otherwise has an indeterminate value after
    // the jump.
    volatile bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, out, appendBytes, flushNothing);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 6);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, info);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    Data data;
    if (ok) data.fastSet(std::move(*out));
    delete out;
    return data;
}

bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        log("PngWriter: %d x %d pixels do not match %zu bytes for %s", width, height, rgba.size(), path.c_str());
        return false;
    }
    Data png = encodePng(rgba.data(), width, height);
    if (png.isNull()) {
        log("PngWriter: cannot encode %s", path.c_str());
        return false;
    }
    std::error_code ec;
    // The error-code overload reports a failed path lookup through ec, so it ends in the log line
    // below.
    const std::string full = std::filesystem::absolute(path, ec).string();
    if (ec || !FileUtils::getInstance()->writeDataToFile(png, full)) {
        log("PngWriter: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace eng
