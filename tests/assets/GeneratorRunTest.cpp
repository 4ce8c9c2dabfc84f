// Running the generator itself: same bytes every run, nothing rewritten when nothing changed, bad descriptions refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

#include "AssetReaders.h"

namespace fs = std::filesystem;
using namespace assettest;

namespace {

// Creates a new, uniquely named folder and returns its path, or an empty path when that fails; the
// caller has to check. An unset or empty TMPDIR falls back to /tmp.
fs::path tempDir(const std::string& tag) {
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/assetgen-" + tag + "-XXXXXX";
    // mkdtemp overwrites the six X characters in place and needs a terminated C string, so it gets
    // a writable copy with its own zero byte.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    char* made = mkdtemp(buf.data());
    return made ? fs::path(made) : fs::path();
}

// Runs the generator through the shell and returns its exit code, or -1 if it did not exit
// normally. Output goes to a log beside the output folder, "out.log" for "out", so it does not mix
// with the generated files. The quotes allow spaces in paths, but a path must not contain a single
// quote.
int runGenerator(const std::string& spec, const fs::path& out) {
    std::string cmd = std::string("'") + ASSETGEN_EXE + "' --spec '" + spec + "' --out '" + out.string() +
                      "' --fonts '" + ASSETGEN_FONTS + "' > '" + out.string() + ".log' 2>&1";
    // On POSIX, system returns a wait status rather than the exit code, so it has to be unpacked
    // with the macros below.
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// Replaces the whole content, which lets a test rewrite its spec in place. The stream closes on
// return, so the text is written out before the generator is started.
void writeText(const fs::path& p, const std::string& text) {
    std::ofstream o(p, std::ios::binary | std::ios::trunc);
    o << text;
}

// Gives each test its own temporary folder, named after the test, and removes it afterwards, so
// the tests can run in any order or side by side.
class GeneratorRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = tempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A fatal failure in SetUp makes GoogleTest skip the test body, which would otherwise
        // build its paths on an empty folder.
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override {
        // The overloads taking an error code do not throw for file system errors, so a failed
        // clean-up does not turn into a test failure.
        std::error_code ec;
        fs::remove_all(dir_, ec);
        fs::remove(dir_.string() + ".log", ec);
    }
    fs::path dir_;
};

} // namespace

// The build's own run is the first; a fresh run into an empty folder, with another number of worker threads,
// must match it byte for byte (so neither the threads' order nor anything left in the folder shapes the output).
TEST_F(GeneratorRun, ASecondRunGivesTheSameBytesAsTheBuild) {
    fs::path a = dir_ / "a";
    // Built by hand because runGenerator has no way to pass --jobs. The log lies in the parent of
    // the output folder, outside what is compared.
    std::string cmd = std::string("'") + ASSETGEN_EXE + "' --jobs 3 --spec '" + ASSETGEN_SPEC + "' --out '" +
                      a.string() + "' --fonts '" + ASSETGEN_FONTS + "' > '" + dir_.string() + "/run.log' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << readAll(dir_.string() + "/run.log");
    auto files = manifest(a.string());
    ASSERT_FALSE(files.empty());
    // Comparing the lists first catches a file that is missing, added or listed in another order.
    // The loop below would not notice an extra file in the build's folder.
    ASSERT_EQ(files, manifest(TESSARIN_GENERATED_DIR));
    for (const std::string& f : files)
        EXPECT_EQ(readAll((a / f).string()), readAll(std::string(TESSARIN_GENERATED_DIR) + "/" + f))
            << f << " differs from the build's";
}

TEST_F(GeneratorRun, UnchangedInputRewritesNothingAndDroppedEntriesAreRemoved) {
    fs::path spec = dir_ / "spec.json", out = dir_ / "out";
    writeText(spec, R"({
      "pictures": [ { "file": "img/a.png", "kind": "rect", "size": [8, 8], "color": "#ff0000" },
                    { "file": "img/b.png", "kind": "block", "color": "#3d8bfd" } ],
      "sounds": [ { "file": "audio/t.ogg", "voices": [ { "wave": "sine", "freq": 880, "duration": 0.05 } ] } ]
    })");
    ASSERT_EQ(runGenerator(spec.string(), out), 0);
    // Equal bytes would not reveal a rewrite, but the modification time does, so it is kept from
    // the first run and compared after the second.
    auto before = fs::last_write_time(out / "img/a.png");
    ASSERT_EQ(runGenerator(spec.string(), out), 0);
    EXPECT_EQ(fs::last_write_time(out / "img/a.png"), before) << "an unchanged file was rewritten";

    // Same spec path and same output folder, now with b.png alone. The picture and the sound made
    // by the earlier runs must go, while b.png stays.
    writeText(spec, R"({ "pictures": [ { "file": "img/b.png", "kind": "block", "color": "#3d8bfd" } ] })");
    ASSERT_EQ(runGenerator(spec.string(), out), 0);
    EXPECT_FALSE(fs::exists(out / "img/a.png"));
    EXPECT_FALSE(fs::exists(out / "audio/t.ogg"));
    EXPECT_TRUE(fs::exists(out / "img/b.png"));
    // Files the generator never made are left alone.
    writeText(out / "mine.txt", "x");
    ASSERT_EQ(runGenerator(spec.string(), out), 0);
    EXPECT_TRUE(fs::exists(out / "mine.txt"));
}

TEST_F(GeneratorRun, RefusesBadDescriptionsAndWritesNothing) {
    // Label for the failure message, then the description. Several are valid JSON and wrong only
    // in meaning: the range runs from 3 to 1, the atlas has no frames, and the style "nope" is
    // looked up in an empty table.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "{ \"pictures\": [ "},
        {"unknown kind", R"({ "pictures": [ { "file": "a.png", "kind": "teapot" } ] })"},
        {"path outside the folder", R"({ "pictures": [ { "file": "../escape.png", "kind": "rect", "size": [4, 4] } ] })"},
        {"absolute path", R"({ "pictures": [ { "file": "/tmp/abs.png", "kind": "rect", "size": [4, 4] } ] })"},
        {"same file twice", R"({ "pictures": [ { "file": "a.png", "kind": "rect", "size": [4, 4] },
                                               { "file": "a.png", "kind": "rect", "size": [4, 4] } ] })"},
        {"same frame twice", R"({ "atlases": [ { "file": "t.plist", "frames": [
                                   { "name": "f.png", "kind": "rect", "size": [4, 4] },
                                   { "name": "f.png", "kind": "rect", "size": [4, 4] } ] } ] })"},
        {"empty atlas", R"({ "atlases": [ { "file": "t.plist", "frames": [] } ] })"},
        {"unknown colour", R"({ "pictures": [ { "file": "a.png", "kind": "rect", "size": [4, 4], "color": "mauvish" } ] })"},
        {"bad range", R"({ "pictures": [ { "file": "a%d.png", "range": [3, 1], "kind": "rect", "size": [4, 4] } ] })"},
        {"missing font", R"({ "fonts": [ { "file": "f.fnt", "font": "NoSuchFont.ttf", "chars": "01" } ] })"},
        {"sound without voices", R"({ "sounds": [ { "file": "s.mp3" } ] })"},
        {"unknown style", R"({ "styles": {}, "pictures": [ { "file": "a.png", "style": "nope", "kind": "rect", "size": [4, 4] } ] })"},
    };
    // Numbers the spec and output folder of each case, so a manifest left by one case cannot be
    // taken for output of another.
    int i = 0;
    for (const auto& [what, text] : cases) {
        fs::path spec = dir_ / ("bad" + std::to_string(i) + ".json"), out = dir_ / ("out" + std::to_string(i));
        ++i;
        writeText(spec, text);
        EXPECT_NE(runGenerator(spec.string(), out), 0) << what;
        // The manifest is the sign that a run produced output, so its absence is what is checked
        // here.
        EXPECT_FALSE(fs::exists(out / ".assetgen.manifest")) << what << ": wrote output anyway";
    }
    EXPECT_FALSE(fs::exists(dir_.parent_path() / "escape.png"));
}

TEST_F(GeneratorRun, SequencesFillTheirNumbersAndVariantColours) {
    fs::path spec = dir_ / "spec.json", out = dir_ / "out";
    // "range" is a span and "variants" a list: [1, 3] with %02d gives f_01, f_02 and f_03, but [1,
    // 6] gives just v_1 and v_6. The color object is keyed by variant number.
    writeText(spec, R"({
      "atlases": [ { "file": "seq.plist", "frames": [
        { "name": "s/f_%02d.png", "range": [1, 3], "kind": "shards", "size": [32, 32] },
        { "name": "s/v_%d.png", "variants": [1, 6], "kind": "block", "size": [20, 20],
          "color": { "1": "#ff0000", "6": "#0000ff" }, "look": "flat" } ] } ]
    })");
    ASSERT_EQ(runGenerator(spec.string(), out), 0);
    std::string why;
    auto atlas = parseAtlas(readAll((out / "seq.plist").string()), why);
    ASSERT_TRUE(atlas) << why;
    std::set<std::string> names;
    for (const auto& [n, f] : atlas->frames) names.insert(n);
    // Full equality of the sets also rejects surplus frames, such as a v_2 from reading the
    // variants as a span.
    EXPECT_EQ(names, (std::set<std::string>{"s/f_01.png", "s/f_02.png", "s/f_03.png", "s/v_1.png", "s/v_6.png"}));
    auto tex = decodePng(readAll((out / "seq.png").string()));
    ASSERT_TRUE(tex);
    // Reads red, green and blue at the middle of a frame. A 20 by 20 frame at (10, 4) in a texture
    // 64 wide has its centre at column 20, row 14, so the index is (14 * 64 + 20) * 4 = 3664.
    auto centre = [&](const std::string& n) {
        const Rect& r = atlas->frames[n].frame;
        size_t i = (size_t(r.y + r.h / 2) * tex->width + (r.x + r.w / 2)) * 4;
        return std::make_tuple(int(tex->pixels[i]), int(tex->pixels[i + 1]), int(tex->pixels[i + 2]));
    };
    auto [r1, g1, b1] = centre("s/v_1.png");
    auto [r6, g6, b6] = centre("s/v_6.png");
    // Compares channels instead of exact values, so the drawing may shade the colour as long as
    // the right one dominates.
    EXPECT_GT(r1, b1) << "variant 1 is the red one";
    EXPECT_GT(b6, r6) << "variant 6 is the blue one";
    (void)g1;
    (void)g6;
}
