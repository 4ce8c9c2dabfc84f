// The surfaceless GL ES context: attributes asked for, pixels read back the right way up, PNG output.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/PngWriter.h"
#include "engine/render/gl/EglOffscreen.h"
#include "support/TestEnvironment.h"

namespace {

// A GL ES context without a window is created, painted with plain GL calls and read back as RGBA
// bytes, and the PNG writer is checked by decoding its files again. The fixture makes a fresh
// 64x32 context before each context test; the PNG tests need no GL and make only a test
// environment. Pixel buffers are flat with the top row first, the reverse of GL's own row order,
// and pixelAt is the one place that turns a position into an index.
struct Rgba {
    uint8_t r, g, b, a;
};

// Here y counts down from the top row. In a 64-pixel-wide frame, (0, 31) is the start of the last
// row, at byte 31 * 64 * 4 = 7936. The position is not checked against the buffer, so callers
// assert its size first where that could differ.
Rgba pixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

/// Decodes PNG bytes with libpng's simplified reader, to check what the writer wrote.
bool decodePng(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& rgba, int& w, int& h) {
    // libpng's simplified reader needs the structure zeroed and its version set before the first
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    // The format has to be chosen between beginning and finishing the read: PNG_IMAGE_SIZE is
    // worked out from it, so the buffer would otherwise be sized for the file's own format.
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    return png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
}

class OffscreenContextTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the context goes before the environment it was
    // made in.
    harness::TestEnvironment env;
    eng::EglOffscreen egl;

    void SetUp() override {
        // No skipping: CI has the same machine image, so a missing surfaceless EGL is a real failure.
        ASSERT_TRUE(egl.create(64, 32)) << "no offscreen GL ES context: " << egl.error();
    }
};

TEST_F(OffscreenContextTest, HasTheDrawingContextAttributesAskedFor) {
    const eng::GLContextAttrs& a = egl.attributes();
    EXPECT_EQ(a.redBits, 8);
    EXPECT_EQ(a.greenBits, 8);
    EXPECT_EQ(a.blueBits, 8);
    EXPECT_EQ(a.alphaBits, 8);
    // Depth and stencil are lower bounds because EGL may choose a configuration with more bits
    // than asked for.
    EXPECT_GE(a.depthBits, 24);
    EXPECT_GE(a.stencilBits, 8);
    GLint stencil = 0, depth = 0;
    // GL is asked as well, so the reported attributes are checked against the context that is
    // really current.
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_GE(stencil, 8);
    EXPECT_GE(depth, 24);
    EXPECT_NE(glGetString(GL_VERSION), nullptr);
}

TEST_F(OffscreenContextTest, ReadsPixelsWithTheTopRowFirst) {
    glClearColor(1.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    // GL's origin is the bottom-left: this paints the bottom-left quarter green.
    glEnable(GL_SCISSOR_TEST);
    // The scissor box limits glClear too, so only x 0..31 and GL rows 0..15 turn green; read back,
    // those are rows 16..31.
    glScissor(0, 0, 32, 16);
    glClearColor(0.f, 1.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const std::vector<uint8_t> rgba = egl.readPixels();
    ASSERT_EQ(rgba.size(), 64u * 32u * 4u);
    // If the rows were not turned over, green would show up here instead of at the bottom left.
    const Rgba topLeft = pixelAt(rgba, 64, 0, 0);
    const Rgba bottomLeft = pixelAt(rgba, 64, 0, 31);
    const Rgba bottomRight = pixelAt(rgba, 64, 63, 31);
    EXPECT_EQ(topLeft.r, 255);
    EXPECT_EQ(topLeft.g, 0);
    EXPECT_EQ(bottomLeft.g, 255);
    EXPECT_EQ(bottomLeft.r, 0);
    EXPECT_EQ(bottomRight.r, 255);
    EXPECT_EQ(bottomLeft.a, 255);
}

TEST_F(OffscreenContextTest, ResizingGivesANewFrameOfThatSize) {
    ASSERT_TRUE(egl.resize(20, 10));
    EXPECT_EQ(egl.width(), 20);
    EXPECT_EQ(egl.height(), 10);
    glClearColor(0.f, 0.f, 1.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    const std::vector<uint8_t> rgba = egl.readPixels();
    ASSERT_EQ(rgba.size(), 20u * 10u * 4u);
    // (19, 9) is the very last pixel of the new frame.
    EXPECT_EQ(pixelAt(rgba, 20, 19, 9).b, 255);
    // A size that cannot be is refused and the frame stays usable.
    EXPECT_FALSE(egl.resize(0, 10));
    EXPECT_TRUE(egl.isValid());
    EXPECT_EQ(egl.readPixels().size(), 20u * 10u * 4u);
}

TEST_F(OffscreenContextTest, TwoContextsKeepTheirOwnPixels) {
    eng::EglOffscreen other;
    // Creating the second context also makes it current, so the green clear below goes to it and
    // not to the fixture's.
    ASSERT_TRUE(other.create(8, 8)) << other.error();
    glClearColor(0.f, 1.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(egl.makeCurrent());
    glClearColor(1.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The fixture's context is current at this point, so readPixels has to reach its own object's
    // frame whichever context was used last.
    EXPECT_EQ(pixelAt(other.readPixels(), 8, 4, 4).g, 255);
    EXPECT_EQ(pixelAt(egl.readPixels(), 64, 4, 4).r, 255);
}

TEST(PngWriterTest, WritesPixelsThatReadBackTheSame) {
    harness::TestEnvironment env;
    std::vector<uint8_t> rgba(3 * 2 * 4);
    // The 24 bytes run from 0 to 253 without wrapping, all different, so swapped channels, pixels
    // or rows would show. Alpha varies too, which proves that colours are stored without being
    // scaled by it.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 11);
    const std::string path = env.writablePath() + "shot.png";
    ASSERT_TRUE(eng::writePng(path, rgba, 3, 2));

    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> back;
    int w = 0, h = 0;
    ASSERT_TRUE(decodePng(bytes, back, w, h));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(back, rgba);
}

TEST(PngWriterTest, RefusesPixelsThatDoNotMatchTheSizeAndWritesNothing) {
    harness::TestEnvironment env;
    const std::string path = env.writablePath() + "bad.png";
    // A 3x2 picture needs 24 bytes and gets 10.
    EXPECT_FALSE(eng::writePng(path, std::vector<uint8_t>(10), 3, 2));
    // Zero bytes do fit a 0x0 picture, but an empty picture is refused all the same.
    EXPECT_FALSE(eng::writePng(path, {}, 0, 0));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(env.logContains("do not match"));
    // A folder that does not exist: logged, false.
    EXPECT_FALSE(eng::writePng(env.writablePath() + "no/such/folder/x.png", std::vector<uint8_t>(4), 1, 1));
}

} // namespace
