// PNG decoding: conversions to RGBA8, premultiplication, and damaged input refused with a log line.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include <cstring>

#include "VisualFixtures.h"
#include "engine/render/Image.h"

using namespace eng;
using visuals_test::pngOf;

namespace {

// Builds small PNG and JPEG pictures in memory, passes the bytes to an Image and compares the
// decoded RGBA8 pixels, size and alpha flags with expected values. The file tests go through the
// fixture's writable folder instead, so they also cover path lookup and saving. Refusals are
// checked twice over, by the false return and by the text found in the environment's log. Tests
// that share one log clear it before a new case, since an older line could otherwise satisfy the
// check.
struct ImageTest : ::testing::Test {
    harness::TestEnvironment env;
};

/// A PNG whose header claims the given size, with a correct header checksum.
std::vector<uint8_t> withClaimedSize(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
    // Signature (8), length (4), "IHDR" (4), then width and height, big-endian.
    auto put = [&](size_t at, uint32_t v) {
        // PNG stores integers with the most significant byte first: 100000 is 0x000186A0 and
        // becomes 00 01 86 A0.
        png[at] = uint8_t(v >> 24);
        png[at + 1] = uint8_t(v >> 16);
        png[at + 2] = uint8_t(v >> 8);
        png[at + 3] = uint8_t(v);
    };
    put(16, w);
    put(20, h);
    // The chunk checksum covers the type and the data but not the length: 4 + 13 = 17 bytes from
    // offset 12, stored at 12 + 17 = 29. With a stale checksum the decoder could refuse the header
    // before it ever looked at the claimed size.
    uint32_t crc = uint32_t(crc32(0, png.data() + 12, 17));
    put(29, crc);
    return png;
}

} // namespace

TEST_F(ImageTest, RoundTripPremultipliesUnlessAskedNotTo) {
    // Opaque red, half-transparent green, fully transparent blue, a quarter-opaque white.
    std::vector<uint8_t> px = {255, 0, 0, 255, 0, 200, 0, 128, 0, 0, 255, 0, 255, 255, 255, 64};
    auto png = pngOf(px, 2, 2);
    ASSERT_FALSE(png.empty());

    Image straight;
    ASSERT_TRUE(straight.initWithImageData(png.data(), png.size(), false));
    EXPECT_EQ(straight.getWidth(), 2u);
    EXPECT_EQ(straight.getHeight(), 2u);
    EXPECT_EQ(straight.getData(), px);
    EXPECT_TRUE(straight.hasAlpha());
    EXPECT_FALSE(straight.hasPremultipliedAlpha());

    Image pre;
    ASSERT_TRUE(pre.initWithImageData(png.data(), png.size(), true));
    // Colours are scaled by alpha / 255: green 200 * 128 / 255 = 100.4 gives 100, white at alpha
    // 64 gives 64, and the fully transparent blue loses its colour entirely.
    std::vector<uint8_t> expected = {255, 0, 0, 255, 0, 100, 0, 128, 0, 0, 0, 0, 64, 64, 64, 64};
    EXPECT_EQ(pre.getData(), expected);
    EXPECT_TRUE(pre.hasPremultipliedAlpha());
}

TEST_F(ImageTest, GreyAndOpaquePicturesBecomeRgba) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = 3;
    img.height = 1;
    img.format = PNG_FORMAT_GRAY;
    const uint8_t grey[3] = {0, 128, 255};
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; the second call writes the bytes and
    // sets size to the length actually used, which is why size is what the decoder gets below.
    ASSERT_TRUE(png_image_write_to_memory(&img, nullptr, &size, 0, grey, 0, nullptr));
    std::vector<uint8_t> bytes(size);
    ASSERT_TRUE(png_image_write_to_memory(&img, bytes.data(), &size, 0, grey, 0, nullptr));

    Image image;
    ASSERT_TRUE(image.initWithImageData(bytes.data(), size));
    std::vector<uint8_t> expected = {0, 0, 0, 255, 128, 128, 128, 255, 255, 255, 255, 255};
    EXPECT_EQ(image.getData(), expected);
    EXPECT_FALSE(image.hasAlpha());
}

TEST_F(ImageTest, DamagedInputIsRefusedWithALogLine) {
    auto good = pngOf(visuals_test::solid(16, 16, 10, 20, 30), 16, 16);
    auto truncated = std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2));
    // 33 bytes are the 8-byte signature plus the whole IHDR chunk (4 + 4 + 13 + 4), so the header
    // is valid and the pixel data is absent.
    auto headerOnly = std::vector<uint8_t>(good.begin(), good.begin() + 33);
    auto flipped = good;
    flipped[flipped.size() / 2 + 10] ^= 0x5a;  // inside the compressed pixels: their checksum fails
    // The name labels the trace and is also passed to the loader. The expected text is a fragment,
    // so "PNG" for the zero height accepts a message with any wording around that word.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* logged;
    } cases[] = {
        {"empty", {}, "is not a PNG or JPEG"},
        {"another format", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, "is not a PNG or JPEG"},
        {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8), "damaged PNG"},
        {"header only", headerOnly, "damaged PNG"},
        {"truncated", truncated, "damaged PNG"},
        {"flipped bits", flipped, "damaged PNG"},
        {"absurd size", withClaimedSize(good, 100000, 16), "unsupported dimensions"},
        {"zero height", withClaimedSize(good, 16, 0), "PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.clearLog();
        Image image;
        EXPECT_FALSE(image.initWithImageData(c.bytes.data(), c.bytes.size(), true, c.what));
        // The last log line is printed on failure; the empty check is needed because back() on an
        // empty vector is undefined.
        EXPECT_TRUE(env.logContains(c.logged)) << (env.logLines().empty() ? "" : env.logLines().back());
        EXPECT_TRUE(image.getData().empty());
    }
}

TEST_F(ImageTest, FilesAreFoundThroughTheLookupAndSavedBack) {
    visuals_test::writePng(env, "pics/a.png", 4, 3, 255, 255, 255, 128);
    Image image;
    ASSERT_TRUE(image.initWithImageFile("pics/a.png"));
    EXPECT_EQ(image.getFilePath(), env.writablePath() + "pics/a.png");
    // 255 * 128 / 255 = 128, so the default arguments premultiply.
    EXPECT_EQ(image.getData()[0], 128);  // premultiplied white at half alpha

    ASSERT_TRUE(image.saveToPng(env.writablePath() + "pics/b.png"));
    Image again;
    ASSERT_TRUE(again.initWithImageFile("pics/b.png"));
    // Equality holds only if saving undoes the premultiplication: 128 goes back to 255 in the file
    // and to 128 on loading. Written out as it stands, it would be multiplied twice and come back
    // as 64.
    EXPECT_EQ(again.getData(), image.getData());

    EXPECT_FALSE(image.initWithImageFile("pics/missing.png"));
    EXPECT_TRUE(env.logContains("cannot find 'pics/missing.png'"));
}

namespace {

/// A JPEG of one colour through libjpeg, for the decoder to read back.
std::vector<uint8_t> jpegOf(uint32_t w, uint32_t h, uint8_t r, uint8_t g, uint8_t b, bool grey = false) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    // The error manager has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // A null buffer and zero size make libjpeg allocate the output itself and grow it as needed;
    // the caller then owns it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = w;
    info.image_height = h;
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so the colour fields come first, and the quality
    // comes after because the defaults set their own.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(size_t(w) * (grey ? 1 : 3));
    for (uint32_t x = 0; x < w; ++x) {
        if (grey) {
            row[x] = r;
        } else {
            row[x * 3] = r;
            row[x * 3 + 1] = g;
            row[x * 3 + 2] = b;
        }
    }
    // jpeg_write_scanlines advances next_scanline, so the same prepared row is written h times.
    while (info.next_scanline < h) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    // Buffer and size are final only after jpeg_finish_compress has flushed the rest.
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    // Destroying the compressor does not release the memory destination's buffer, which came from
    // malloc.
    free(buffer);
    return out;
}

} // namespace

TEST_F(ImageTest, JpegPicturesDecodeWhateverTheirName) {
    auto jpg = jpegOf(16, 8, 200, 100, 50);
    Image image;
    ASSERT_TRUE(image.initWithImageData(jpg.data(), jpg.size()));
    EXPECT_EQ(image.getWidth(), 16u);
    EXPECT_EQ(image.getHeight(), 8u);
    EXPECT_FALSE(image.hasAlpha());
    const auto& p = image.getData();
    // JPEG is lossy, so colours are compared within a few steps, while alpha is filled in by the
    // decoder and must be exactly 255.
    EXPECT_NEAR(p[0], 200, 3);
    EXPECT_NEAR(p[1], 100, 3);
    EXPECT_NEAR(p[2], 50, 3);
    EXPECT_EQ(p[3], 255);
    auto grey = jpegOf(4, 4, 90, 0, 0, true);
    ASSERT_TRUE(image.initWithImageData(grey.data(), grey.size()));
    EXPECT_NEAR(image.getData()[0], 90, 2);
    EXPECT_EQ(image.getData()[0], image.getData()[2]);
    // The bytes decide: a ".jpg" name holding PNG bytes and the other way round both load.
    visuals_test::writeFile(env, "bg/a.jpg", std::string(jpg.begin(), jpg.end()));
    auto png = pngOf(visuals_test::solid(2, 2, 1, 2, 3), 2, 2);
    visuals_test::writeFile(env, "bg/b.jpg", std::string(png.begin(), png.end()));
    EXPECT_TRUE(image.initWithImageFile("bg/a.jpg"));
    EXPECT_TRUE(image.initWithImageFile("bg/b.jpg"));
    // Damaged JPEGs are refused with the decoder's reason.
    for (size_t cut : {size_t(3), size_t(20), jpg.size() / 2}) {
        env.clearLog();
        // Three bytes must be enough to recognise a JPEG, because the expected message is "damaged
        // JPEG" and not the one for unknown formats.
        std::vector<uint8_t> part(jpg.begin(), jpg.begin() + long(cut));
        Image broken;
        // libjpeg only warns about a picture cut inside its scan data (and pads it with grey): refused too.
        EXPECT_FALSE(broken.initWithImageData(part.data(), part.size(), true, "cut")) << cut;
        EXPECT_TRUE(env.logContains("damaged JPEG 'cut'")) << cut;
    }
}
