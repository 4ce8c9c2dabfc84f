// The JVM suites' set-up: CheckJNI on, the JVM's own output kept and turned into test failures.
#include "JvmTestSupport.h"

#include <mutex>
#include <sstream>

#include "engine/jni/JniHelper.h"
#include "engine/scene/Director.h"

namespace jvmtest {
namespace {

// Guards g_output, which the JVM's output hook appends to and takeVmOutput empties; both hold it
// for the whole access.
std::mutex g_outputMutex;
std::string g_output;

} // namespace

void configureJvm() {
    eng::JniHelper::setClassPath(TESSARIN_JVM_TEST_CLASS_PATH);
    eng::JniHelper::addVmOption("-Xcheck:jni");
    // Text is appended as it comes, with nothing put between the pieces, so one take can hold
    // several messages run together.
    eng::JniHelper::setVmOutputHook([](const std::string& text) {
        std::lock_guard<std::mutex> lock(g_outputMutex);
        g_output += text;
    });
}

std::string takeVmOutput() {
    std::lock_guard<std::mutex> lock(g_outputMutex);
    // The swap hands over the text and empties g_output under one lock, so no piece is returned
    // twice or lost between reading and clearing.
    std::string out;
    out.swap(g_output);
    return out;
}

CJavaHelper& control() {
    // Built on the first call, not during static initialisation, and then shared by the tests of
    // the process.
    static CJavaHelper helper("org/tessarin/app/desktop/DesktopControl");
    return helper;
}

CJavaHelper& probe() {
    static CJavaHelper helper("org/tessarin/probe/Probe");
    return helper;
}

// A final '\n' adds no empty record, but one in the middle does: "a\nb\n" gives two records,
// "a\n\nb" gives three.
std::vector<std::string> lines(const std::string& joined) {
    std::vector<std::string> out;
    if (joined.empty()) return out;
    std::istringstream in(joined);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

void JvmTest::SetUp() {
    ASSERT_TRUE(eng::JniHelper::ensureStarted()) << "the JVM did not start";
    // The reset goes first, so that the folder and the settings below are applied after it.
    control().call_Java_Void_Void("reset");
    control().call_Java_Void_String("setDataDir", env.writablePath());
    // Answers without delay: tests wait for them (awaitJava), never for time to pass.
    for (const char* key : {"video_load_delay_ms", "video_show_delay_ms", "consent_delay_ms", "game_service_delay_ms"})
        control().call_Java_Void_StringInt("setSettingInt", key, 0);
    control().call_Java_Void_String2("setSetting", "video_reload_after_show", "false");
    // Both results are dropped on purpose: probe calls left from before, and what the JVM printed
    // up to here, must not count against this test.
    probe().call_Java_String_Void("takeCalls");
    takeVmOutput();
}

void JvmTest::TearDown() {
    // Waiting comes first, because a delayed answer could still fail or print after the two checks
    // below had read their records.
    awaitJava();
    EXPECT_EQ(control().call_Java_String_Void("takeErrors"), "") << "a delayed answer of the Java part failed";
    const std::string printed = takeVmOutput();
    EXPECT_EQ(printed, "") << "the JVM printed (CheckJNI warnings fail the suite)";
}

void JvmTest::awaitJava() { control().call_Java_Void_Void("awaitIdle"); }

void JvmTest::step() { eng::Director::getInstance()->step(1.0f / 60.0f); }

std::vector<std::string> JvmTest::analytics() { return lines(control().call_Java_String_Void("takeAnalytics")); }

std::vector<std::string> JvmTest::serviceCalls() { return lines(control().call_Java_String_Void("takeServiceCalls")); }

void JvmTest::setSetting(const std::string& key, const std::string& json) {
    control().call_Java_Void_String2("setSetting", key, json);
}

void JvmTest::setRemote(const std::string& key, const std::string& json) {
    control().call_Java_Void_String2("setRemoteValue", key, json);
}

void JvmTest::fire(const std::string& callback, const std::string& arg) {
    control().call_Java_Void_String2("fire", callback, arg);
    awaitJava();
}

void JvmTest::fireNull(const std::string& callback) {
    control().call_Java_Void_String("fireNull", callback);
    awaitJava();
}

} // namespace jvmtest
