// The desktop program run as a person or a script runs it: scripted flows, time limits, the JSON it writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <rapidjson/document.h>

#include "engine/platform/FileUtils.h"
#include "support/DesktopProgram.h"
#include "support/TestEnvironment.h"

#ifdef TESSARIN_DESKTOP_PROGRAM

namespace {

// The program runs outside the test and the two meet only through files in the sandbox: scripts go
// in, while state dumps, err.txt and out.txt come back. The tests are compiled only where
// TESSARIN_DESKTOP_PROGRAM is defined, and its value names the program to run.
class DesktopProgramTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return env.writablePath() + name; }

    void write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before run() starts the program that reads it. Binary mode keeps the line
        // ends as written.
        std::ofstream(path(name), std::ios::binary) << text;
    }
    std::string read(const std::string& name) const { return harness::readWholeFile(path(name)); }

    /// Runs the program with a game folder of its own; the exit status, or -1 when it did not exit.
    int run(const std::string& args) const {
        return harness::runDesktopProgram(TESSARIN_DESKTOP_PROGRAM, env.writablePath(), args);
    }

    // Looks at direct children only and returns the first match, or null. The pointer leads into
    // the parsed document, so it must not outlive it, and the node must have a "children" array.
    static const rapidjson::Value* childNamed(const rapidjson::Value& node, const char* name) {
        for (const auto& child : node["children"].GetArray())
            if (std::string(child["name"].GetString()) == name) return &child;
        return nullptr;
    }

    harness::TestEnvironment env;
};

TEST_F(DesktopProgramTest, ScriptedRunStepsFixedFramesAndDumpsSceneAndStore) {
    write("flow.txt", "# every kind of event, with the frames each one takes\n"
                      "step 3\n"              // 3
                      "tap 360 640\n"         // 2
                      "drag 100 100 600 1100 4\n" // 6
                      "key back\n"            // 2
                      "background\n"
                      "step 5\n"              // nothing runs in the background
                      "foreground\n"
                      "dump " + path("middle.json") + "\n"
                      "wait 1.0\n"            // 60
                      "log done\n");
    // Streaming err.txt into the assertion puts the program's own messages into the test output
    // when the exit status is wrong.
    ASSERT_EQ(run("--script '" + path("flow.txt") + "' --dump '" + path("state.json") + "'"), 0) << read("err.txt");
    EXPECT_NE(read("err.txt").find("main: nativeAppInit"), std::string::npos);
    // This text comes from the script's last line, "log done", so finding it shows that the script
    // ran to its end.
    EXPECT_NE(read("err.txt").find("script: done"), std::string::npos);

    rapidjson::Document middle;
    middle.Parse(read("middle.json").c_str());
    // Checked before the members are read, because a document that failed to parse has no "frames"
    // to look up.
    ASSERT_FALSE(middle.HasParseError());
    // The first dump is taken in mid-script: 3 + 2 + 6 + 2 = 13 frames. The 5 steps asked for in
    // the background add none.
    EXPECT_EQ(middle["frames"].GetUint64(), 13u);

    rapidjson::Document doc;
    doc.Parse(read("state.json").c_str());
    ASSERT_FALSE(doc.HasParseError()) << read("state.json");
    // The final dump adds the 60 frames of "wait 1.0" to the earlier 13, which gives 73.
    EXPECT_EQ(doc["frames"].GetUint64(), 73u);
    EXPECT_EQ(doc["designSize"]["width"].GetDouble(), 720.0);
    EXPECT_EQ(doc["designSize"]["height"].GetDouble(), 1280.0);
    const rapidjson::Value& scene = doc["scene"];
    ASSERT_TRUE(scene.IsObject());
    EXPECT_STREQ(scene["kind"].GetString(), "Scene");
    EXPECT_TRUE(scene["visible"].GetBool());
    const rapidjson::Value* overlay = childNamed(scene, "__touch_overlay__");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ((*overlay)["z"].GetInt(), 1000000);
    // Only the presence of these fields is checked, not their values; the field name is streamed
    // so that a failure says which one is gone.
    for (const char* field : {"kind", "tag", "x", "y", "worldX", "worldY", "width", "height", "visible", "opacity"})
        EXPECT_TRUE(overlay->HasMember(field)) << field;
    ASSERT_TRUE(doc["store"].IsObject());
    // The store is in the folder given, not in the player's own.
    EXPECT_TRUE(std::filesystem::exists(path("game/UserDefault.sqlite")));
}

TEST_F(DesktopProgramTest, ABadScriptStopsBeforeTheGameStarts) {
    write("bad.txt", "step 2\nteleport 3 4\n");
    EXPECT_EQ(run("--script '" + path("bad.txt") + "'"), 2);
    EXPECT_NE(read("err.txt").find("line 2: unknown command \"teleport\""), std::string::npos) << read("err.txt");
    EXPECT_EQ(read("err.txt").find("nativeAppInit"), std::string::npos);

    // A script file that does not exist, a frame count that is no number and an unknown option are
    // refused with the same status.
    EXPECT_EQ(run("--script '" + path("missing.txt") + "'"), 2);
    EXPECT_EQ(run("--frames many"), 2);
    EXPECT_EQ(run("--bogus"), 2);
}

TEST_F(DesktopProgramTest, ANodePathThatFindsNothingFailsTheScriptButStillDumps) {
    write("tap.txt", "step\ntap-node NoSuchScreen/btn_play\nstep 100\n");
    // Status 1 tells a script that failed while running from one that was refused, which gives 2.
    EXPECT_EQ(run("--script '" + path("tap.txt") + "' --dump '" + path("state.json") + "'"), 1);
    EXPECT_NE(read("err.txt").find("line 2: no node at \"NoSuchScreen/btn_play\""), std::string::npos);
    rapidjson::Document doc;
    doc.Parse(read("state.json").c_str());
    ASSERT_FALSE(doc.HasParseError());
    EXPECT_EQ(doc["frames"].GetUint64(), 1u);
}

TEST_F(DesktopProgramTest, WithoutADisplayTheRealTimeLoopRunsHeadlessForTheFramesAsked) {
    // No script is given here, so the limit of 5 frames is what ends the loop.
    ASSERT_EQ(run("--frames 5 --size 1080x2400 --dump '" + path("state.json") + "'"), 0) << read("err.txt");
    EXPECT_NE(read("err.txt").find("running headless"), std::string::npos);
    rapidjson::Document doc;
    doc.Parse(read("state.json").c_str());
    ASSERT_FALSE(doc.HasParseError());
    EXPECT_EQ(doc["frames"].GetUint64(), 5u);
    EXPECT_EQ(doc["frameSize"]["width"].GetDouble(), 1080.0);
    // The width of 720 is kept and the height follows the frame: 720 * 2400 / 1080 = 1600.
    EXPECT_NEAR(doc["designSize"]["height"].GetDouble(), 1600.0, 1e-2);

    EXPECT_EQ(run("--headless --seconds 0.1"), 0) << read("err.txt");
    EXPECT_EQ(run("--help"), 0);
    // The help text goes to standard output, so it is looked for in out.txt and not in err.txt.
    EXPECT_NE(read("out.txt").find("--script FILE"), std::string::npos);
}

} // namespace

#endif
