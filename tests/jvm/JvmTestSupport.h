// Shared pieces of the JVM suites: the JVM's set-up with CheckJNI, its printed output, and a fixture that
// gives each test a fresh desktop Java part on the test's own writable folder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/platform/CJavaHelper.h"
#include "support/TestEnvironment.h"

namespace jvmtest {

/// Before the JVM starts: our jar plus the probe jar on the class path, CheckJNI on, and everything the
/// JVM prints kept for the tests instead of printed.
void configureJvm();
/// What the JVM printed since the last take (CheckJNI warnings among it).
std::string takeVmOutput();

/// The desktop Java part's control class, and the test-only probe class.
CJavaHelper& control();
CJavaHelper& probe();

/// Splits records joined by '\n' ("" gives none).
std::vector<std::string> lines(const std::string& joined);

class JvmTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Waits until the Java part has given every delayed answer (its callbacks have then been queued).
    static void awaitJava();
    /// One frame of the engine: the queued callbacks take effect now.
    static void step();
    /// The analytics records and service requests the Java part kept since the last take.
    static std::vector<std::string> analytics();
    static std::vector<std::string> serviceCalls();
    static void setSetting(const std::string& key, const std::string& json);
    static void setRemote(const std::string& key, const std::string& json);
    /// Calls a native callback from a Java thread ("ads.loaded", "gs.achievementInfos"...), and waits for it.
    static void fire(const std::string& callback, const std::string& arg = "");
    static void fireNull(const std::string& callback);

    harness::TestEnvironment env;
};

} // namespace jvmtest
