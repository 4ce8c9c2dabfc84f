// The desktop program's script format: every command, comments, and bad lines reported with their number.
#include <gtest/gtest.h>

#include "engine/desktop/Script.h"

namespace {

using eng::desktop::parseScript;
using eng::desktop::ScriptCommand;
using K = ScriptCommand::Kind;
using Key = eng::EventKeyboard::KeyCode;

// Feeds script text to parseScript() and checks the commands or the error it hands back. One test
// runs a script with every kind of command and compares the fields each fills in; another puts one
// bad line at a time between good ones and looks for its number and reason; the last goes just
// past the size limits. No command is carried out here, so no engine is set up.
TEST(Script, ReadsEveryCommand) {
    const std::string text = "# a whole flow\n"
                             "\n"
                             "step\n"
                             "step 30   # half a second\n"
                             "wait 1.5\n"
                             "tap 360 640\n"
                             "tap-node SplashLayer/panel one/btn_play\n"
                             "down 1 10 20\n"
                             "move 1 15.5 -20\n"
                             "up 1 15 25\n"
                             "cancel 2 0 0\n"
                             "drag 100 200 300 400\n"
                             "drag 100 200 300 400 3\n"
                             "key back\n"
                             "key-down f5\n"
                             "key-up z\n"
                             "background\n"
                             "foreground\n"
                             "clock 1700000000\n"
                             "dump out/state.json\n"
                             "log reached the home screen\r\n";
    std::vector<ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(parseScript(text, cmds, error)) << error;
    // The text has 21 lines; the comment and the blank line yield no command, which leaves 19. The
    // check is fatal because the loop below indexes kinds by the same count.
    ASSERT_EQ(cmds.size(), 19u);
    const K kinds[] = {K::Step, K::Step, K::Wait, K::Tap, K::TapNode, K::Down, K::Move, K::Up, K::Cancel, K::Drag,
                       K::Drag, K::Key, K::KeyDown, K::KeyUp, K::Background, K::Foreground, K::Clock, K::Dump,
                       K::Log};
    for (size_t i = 0; i < cmds.size(); ++i) EXPECT_EQ(cmds[i].kind, kinds[i]) << i;
    EXPECT_EQ(cmds[0].frames, 1);
    EXPECT_EQ(cmds[1].frames, 30);
    // Lines are counted from 1 as they stand in the text, skipped ones included: comment 1, blank
    // 2, step 3, step 30 on 4.
    EXPECT_EQ(cmds[1].line, 4);
    EXPECT_DOUBLE_EQ(cmds[2].seconds, 1.5);
    EXPECT_EQ(cmds[3].point, eng::Vec2(360, 640));
    // The space inside a node name survives, as the argument is the rest of the line and not a
    // single word.
    EXPECT_EQ(cmds[4].text, "SplashLayer/panel one/btn_play");
    EXPECT_EQ(cmds[5].id, 1);
    EXPECT_EQ(cmds[6].point, eng::Vec2(15.5f, -20));
    // A drag without a fifth number takes 10 steps; the next one gives 3 itself.
    EXPECT_EQ(cmds[9].frames, 10);
    EXPECT_EQ(cmds[9].to, eng::Vec2(300, 400));
    EXPECT_EQ(cmds[10].frames, 3);
    EXPECT_EQ(cmds[11].key, Key::KEY_BACK);
    EXPECT_EQ(cmds[12].key, Key::KEY_F5);
    EXPECT_EQ(cmds[13].key, Key::KEY_Z);
    EXPECT_DOUBLE_EQ(cmds[16].seconds, 1700000000.0);
    EXPECT_EQ(cmds[17].text, "out/state.json");
    // The line ends in a carriage return and a newline, and neither may end up in the text.
    EXPECT_EQ(cmds[18].text, "reached the home screen");
}

TEST(Script, ReportsTheFirstBadLineWithItsNumber) {
    // Each bad line comes with a fragment its message must contain. Well-formed numbers can be
    // refused too: 99999999 frames, 7200 seconds and touch id 5000 are out of range.
    const std::pair<const char*, const char*> cases[] = {
        {"jump 3", "unknown command"},
        {"step -1", "step"},
        {"step 3 4", "step"},
        {"step 99999999", "step"},
        {"step 2x", "step"},
        {"wait", "wait"},
        {"wait nan", "wait"},
        {"wait 7200", "wait"},
        {"tap 1", "tap"},
        {"tap 1 y", "coordinates"},
        {"tap 1e300 0", "coordinates"},
        {"tap-node", "tap-node"},
        {"down 5000 0 0", "touch id"},
        {"down 1 2", "usage"},
        {"drag 1 2 3", "drag"},
        {"drag 1 2 3 4 0", "steps"},
        {"key", "key"},
        {"key hyperspace", "unknown key"},
        {"key f13", "unknown key"},
        {"background now", "usage"},
        {"clock -5", "clock"},
        {"dump", "dump"},
    };
    for (const auto& [line, why] : cases) {
        std::vector<ScriptCommand> cmds;
        std::string error;
        EXPECT_FALSE(parseScript(std::string("step\n# fine so far\n") + line + "\nstep\n", cmds, error)) << line;
        // Searching backwards from position 0 can match at the very start alone, so this means
        // "begins with".
        EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << line << " -> " << error;
        EXPECT_NE(error.find(why), std::string::npos) << line << " -> " << error;
        EXPECT_EQ(cmds.size(), 1u) << line;
    }
}

TEST(Script, RefusesOversizedInput) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    EXPECT_FALSE(parseScript(std::string(eng::desktop::kMaxScriptLine + 1, 'a'), cmds, error));
    EXPECT_NE(error.find("longer"), std::string::npos);
    // The length of 5 is needed: built from the literal alone, the string would end at the NUL and
    // be a valid step.
    EXPECT_FALSE(parseScript(std::string("step\0", 5), cmds, error));
    EXPECT_NE(error.find("NUL"), std::string::npos);
    std::string many;
    // Runs one time more than the limit, so the text holds the smallest number of commands that is
    // too many.
    for (int i = 0; i <= eng::desktop::kMaxScriptCommands; ++i) many += "step\n";
    EXPECT_FALSE(parseScript(many, cmds, error));
    EXPECT_NE(error.find("more than"), std::string::npos);
}

} // namespace
