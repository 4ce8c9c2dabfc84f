// The static-call wrappers against a real JVM: every signature, every way a lookup or call fails, strings.
#include <gtest/gtest.h>

#include <thread>

#include "JvmTestSupport.h"
#include "engine/base/Log.h"
#include "framework/platform/CJavaHelper.h"
#include "platform_services/WrapperDefaults.h"

namespace {

using jvmtest::lines;
using jvmtest::probe;
using services::expectAllMissing;

class JavaHelperTest : public jvmtest::JvmTest {
protected:
    static std::vector<std::string> calls() { return lines(probe().call_Java_String_Void("takeCalls")); }
};

TEST_F(JavaHelperTest, EveryWrapperCallsItsMethodWithItsArgumentsAndAnswersItsResult) {
    CJavaHelper& p = probe();
    p.call_Java_Void_Void("voidVoid");
    p.call_Java_Void_Void("voidVoid"); // nothing is remembered between calls: a second call is a second call
    p.call_Java_Void_Bool("voidBool", true);
    p.call_Java_Void_Int("voidInt", -7);
    p.call_Java_Void_String("voidString", "a");
    p.call_Java_Void_String2("voidString2", "a", "b");
    p.call_Java_Void_String3("voidString3", "a", "b", "c");
    p.call_Java_Void_StringInt("voidStringInt", "a", 9);
    EXPECT_TRUE(p.call_Java_Bool_Void("boolVoid"));
    EXPECT_TRUE(p.call_Java_Bool_Int("boolInt", 1));
    EXPECT_FALSE(p.call_Java_Bool_Int("boolInt", 0));
    EXPECT_TRUE(p.call_Java_Bool_String("boolString", "yes"));
    EXPECT_FALSE(p.call_Java_Bool_String("boolString", "no"));
    EXPECT_TRUE(p.call_Java_Bool_String2("boolString2", "x", "x"));
    EXPECT_FALSE(p.call_Java_Bool_String2("boolString2", "x", "y"));
    EXPECT_EQ(p.call_Java_String_Void("stringVoid"), "probe");
    EXPECT_EQ(p.call_Java_String_String("stringString", "s"), "<s>");
    EXPECT_EQ(p.call_Java_Int_Void("intVoid"), 42);
    EXPECT_EQ(p.call_Java_Int_String("intString", "abc"), 3);
    EXPECT_EQ(p.call_Java_Int_StringInt("intStringInt", "ab", 5), 205);
    EXPECT_FLOAT_EQ(p.call_Java_Float_Void("floatVoid"), 2.5f);
    EXPECT_FLOAT_EQ(p.call_Java_Float_String("floatString", "-1.25"), -1.25f);

    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "voidVoid()", "voidVoid()", "voidBool(true)", "voidInt(-7)", "voidString(a)",
                           "voidString2(a|b)", "voidString3(a|b|c)", "voidStringInt(a|9)", "boolVoid()", "boolInt(1)",
                           "boolInt(0)", "boolString(yes)", "boolString(no)", "boolString2(x|x)", "boolString2(x|y)",
                           "stringVoid()", "stringString(s)", "intVoid()", "intString(abc)", "intStringInt(ab|5)",
                           "floatVoid()", "floatString(-1.25)"}));
}

TEST_F(JavaHelperTest, MissingClassMethodOrSignatureAnswersTheMissingResultAndLeavesJavaUntouched) {
    CJavaHelper missingClass("org/tessarin/probe/NoSuchClass");
    expectAllMissing(missingClass, "voidVoid");
    expectAllMissing(probe(), "noSuchMethod");
    // A static initialiser that throws makes the class unusable; the error is cleared like the others.
    CJavaHelper broken("org/tessarin/probe/BrokenInit");
    EXPECT_EQ(broken.call_Java_Int_Void("value"), 0);
    EXPECT_EQ(broken.call_Java_Int_Void("value"), 0);
    // Declared, but with another signature, or not static.
    EXPECT_EQ(probe().call_Java_Int_Void("voidVoid"), 0);
    EXPECT_EQ(probe().call_Java_String_String("intString", "abc"), "");
    EXPECT_FALSE(probe().call_Java_Bool_Int("boolString", 1));
    probe().call_Java_Void_Void("instanceVoid");
    EXPECT_TRUE(calls().empty());

    // The engine's lookup logs a miss once per class, method and signature.
    EXPECT_TRUE(env.logContains("org/tessarin/probe/NoSuchClass.voidVoid()V not available"));
    EXPECT_TRUE(env.logContains("org/tessarin/probe/Probe.voidVoid()I not available"));
    EXPECT_TRUE(env.logContains("ExceptionInInitializerError"));
    size_t brokenLines = 0;
    for (const std::string& line : env.logLines())
        if (line.find("BrokenInit.value()I") != std::string::npos) ++brokenLines;
    EXPECT_EQ(brokenLines, 1u);
}

TEST_F(JavaHelperTest, JavaExceptionIsClearedLoggedAndAnswersTheMissingResult) {
    CJavaHelper& p = probe();
    p.call_Java_Void_Void("voidThrows");
    EXPECT_FALSE(p.call_Java_Bool_Void("boolThrows"));
    EXPECT_EQ(p.call_Java_Int_String("intThrows", "x"), 0);
    EXPECT_EQ(p.call_Java_Float_Void("floatThrows"), 0.0f);
    EXPECT_EQ(p.call_Java_String_String("stringThrows", "x"), "");
    // Nothing stays pending: the next call works.
    EXPECT_EQ(p.call_Java_Int_Void("intVoid"), 42);
    EXPECT_EQ(calls(), (std::vector<std::string>{"voidThrows()", "boolThrows()", "intThrows(x)", "floatThrows()",
                                                 "stringThrows(x)", "intVoid()"}));
    EXPECT_TRUE(env.logContains("java.lang.IllegalStateException: void failed"));
    EXPECT_TRUE(env.logContains("org/tessarin/probe/Probe.intThrows(Ljava/lang/String;)I: "
                                "java.lang.IllegalStateException: int failed"));
    EXPECT_TRUE(env.logContains("java.lang.IllegalStateException: string failed"));
}

TEST_F(JavaHelperTest, NullStringResultReadsEmptyAndEmptyArgumentIsNotNull) {
    EXPECT_EQ(probe().call_Java_String_Void("nullString"), "");
    EXPECT_EQ(probe().call_Java_String_String("nullIfEmpty", ""), "");
    EXPECT_EQ(probe().call_Java_String_String("nullIfEmpty", "x"), "x");
    EXPECT_FALSE(probe().call_Java_Bool_String("isNull", ""));
    EXPECT_EQ(probe().call_Java_Int_String("intString", ""), 0);
}

TEST_F(JavaHelperTest, CallsOnAThreadThatNeverReturnsToJavaLeaveNoLocalReferenceBehind) {
    // The main thread never returns to Java, so nothing but the wrappers frees what they make there;
    // CheckJNI reports a thread whose local references grow past their capacity (TearDown fails on it).
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(probe().call_Java_String_String("stringString", "x"), "<x>");
        ASSERT_EQ(probe().call_Java_String_Void("nullString"), "");
        probe().call_Java_Void_String3("voidString3", "a", "b", "c");
        ASSERT_EQ(probe().call_Java_Int_Void("noSuchMethod"), 0);
        ASSERT_EQ(probe().call_Java_String_String("stringThrows", "x"), "");
    }
    probe().call_Java_String_Void("takeCalls");
}

struct UnicodeCase {
    const char* name;
    std::string utf8;
    const char* units; // what Java receives, in UTF-16 code units
};

TEST_F(JavaHelperTest, EveryUnicodeTextCrossesBothWaysIntact) {
    const UnicodeCase cases[] = {
        {"ascii", "score", "0073 0063 006f 0072 0065"},
        {"latin", "caf\xC3\xA9", "0063 0061 0066 00e9"},
        {"cjk", "\xE4\xB8\xAD\xE6\x96\x87", "4e2d 6587"},
        {"emoji outside the BMP", "\xF0\x9F\x98\x80", "d83d de00"},
        {"musical symbol outside the BMP", "a\xF0\x9D\x84\x9E" "b", "0061 d834 dd1e 0062"},
        {"embedded NUL", std::string("a\0b", 3), "0061 0000 0062"},
        {"arabic", "\xD8\xB9\xD8\xB1\xD8\xA8", "0639 0631 0628"},
    };
    for (const UnicodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(probe().call_Java_String_String("units", c.utf8), c.units);
        EXPECT_EQ(probe().call_Java_String_String("stringString", c.utf8), "<" + c.utf8 + ">");
        EXPECT_EQ(probe().call_Java_String_String("fromUnits", c.units), c.utf8);
    }
    probe().call_Java_String_Void("takeCalls");
}

TEST_F(JavaHelperTest, MalformedTextBecomesReplacementCharactersInEitherDirection) {
    const std::string replacement = "\xEF\xBF\xBD";
    // Bytes that are not UTF-8 never reach Java as such.
    EXPECT_EQ(probe().call_Java_String_String("units", "a\xFF" "b"), "0061 fffd 0062");
    EXPECT_EQ(probe().call_Java_String_String("units", "\xC0\x80"), "fffd fffd"); // not the modified-UTF-8 NUL
    EXPECT_EQ(probe().call_Java_String_String("units", "\xED\xA0\x80"), "fffd"); // an encoded surrogate
    // A Java string with a lone surrogate comes back as valid UTF-8.
    EXPECT_EQ(probe().call_Java_String_String("fromUnits", "0061 d800"), "a" + replacement);
    EXPECT_EQ(probe().call_Java_String_String("fromUnits", "dc00 0062"), replacement + "b");
}

TEST_F(JavaHelperTest, AnyThreadCanCallAndIsAttachedForIt) {
    int answer = 0;
    std::string echoed;
    std::thread worker([&] {
        answer = probe().call_Java_Int_Void("intVoid");
        echoed = probe().call_Java_String_String("stringString", "\xF0\x9F\x98\x80");
    });
    worker.join();
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(echoed, "<\xF0\x9F\x98\x80>");
    // The thread was detached when it ended; the main thread is unaffected.
    EXPECT_EQ(probe().call_Java_Int_Void("intVoid"), 42);
    EXPECT_EQ(calls().size(), 3u);
}

} // namespace
