// The desktop program drawing with no display: screenshots at the end and after each script step.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/desktop/Runner.h"
#include "support/DesktopProgram.h"
#include "support/TestEnvironment.h"

namespace {

// Screenshots of the desktop runner are checked at two levels. Option parsing and step file names
// are tested by direct calls; when TESSARIN_DESKTOP_PROGRAM is defined, the program itself is run
// and judged by its exit code, its err.txt and the PNG files it leaves in the environment's
// writable folder. Only the header of a PNG is read for its size, and w and h keep their old
// values if the file cannot be read.
bool pngSize(const std::string& path, int& w, int& h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    png_image_free(&image);
    return true;
}

TEST(ScreenshotOptionsTest, AScreenshotMeansDrawingOffscreen) {
    eng::desktop::Options options;
    std::string error;
    ASSERT_TRUE(eng::desktop::parseOptions({"--screenshot", "a.png", "--seconds", "2"}, options, error)) << error;
    EXPECT_TRUE(options.offscreen);
    EXPECT_EQ(options.screenshot, "a.png");
    eng::desktop::Options plain;
    ASSERT_TRUE(eng::desktop::parseOptions({"--offscreen"}, plain, error)) << error;
    EXPECT_TRUE(plain.offscreen);
    EXPECT_TRUE(plain.screenshot.empty());
    // The option is last in the list and so has no value; parsing fails and the message names the
    // option.
    EXPECT_FALSE(eng::desktop::parseOptions({"--screenshot"}, plain, error));
    EXPECT_NE(error.find("--screenshot"), std::string::npos);
}

TEST(ScreenshotOptionsTest, StepScreenshotsAreNamedByScriptLine) {
    // The line number is padded to four digits and goes before the extension. The last row shows
    // that a dot in a folder name does not count as one.
    const std::pair<const char*, const char*> cases[] = {
        {"out.png", "out-0003.png"},
        {"/tmp/a/shot.png", "/tmp/a/shot-0003.png"},
        {"noext", "noext-0003.png"},
        {"dir.v2/frame", "dir.v2/frame-0003.png"},
    };
    for (const auto& [given, expected] : cases) EXPECT_EQ(eng::desktop::stepScreenshotPath(given, 3), expected);
}

#ifdef TESSARIN_DESKTOP_PROGRAM

class DesktopScreenshotTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return env.writablePath() + name; }

    // The arguments travel as one string, which is why callers put paths in single quotes.
    int run(const std::string& args) const {
        return harness::runDesktopProgram(TESSARIN_DESKTOP_PROGRAM, env.writablePath(), args);
    }
    std::string errors() const { return harness::readWholeFile(path("err.txt")); }

    harness::TestEnvironment env;
};

TEST_F(DesktopScreenshotTest, WritesTheLastFrameOfATimedRunAtTheFrameSize) {
    ASSERT_EQ(run("--screenshot '" + path("shot.png") + "' --frames 3 --size 180x320"), 0) << errors();
    int w = 0, h = 0;
    ASSERT_TRUE(pngSize(path("shot.png"), w, h));
    EXPECT_EQ(w, 180);
    EXPECT_EQ(h, 320);
}

TEST_F(DesktopScreenshotTest, AScriptWritesAFrameAfterEachCommandThatRanFrames) {
    std::ofstream(path("flow.txt")) << "step 2\n"
                                       "log no frames here\n"
                                       "tap 10 10\n";
    ASSERT_EQ(run("--script '" + path("flow.txt") + "' --screenshot '" + path("s.png") + "' --size 90x160"), 0)
        << errors();
    int w = 0, h = 0;
    EXPECT_TRUE(pngSize(path("s-0001.png"), w, h));
    EXPECT_FALSE(std::filesystem::exists(path("s-0002.png")));
    EXPECT_TRUE(pngSize(path("s-0003.png"), w, h));
    EXPECT_TRUE(pngSize(path("s.png"), w, h));
    // By now w comes from s.png, the last file read.
    EXPECT_EQ(w, 90);
}

TEST_F(DesktopScreenshotTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    EXPECT_EQ(run("--screenshot '" + path("missing/folder/shot.png") + "' --frames 1"), 1);
    EXPECT_NE(errors().find("cannot write the screenshot"), std::string::npos);
}

#endif

} // namespace
