// Shared check of the static-call wrappers' missing-method answers, with or without a JVM behind them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/platform/CJavaHelper.h"

namespace services {

/// Runs all 18 wrappers on one method name; each must answer its missing-method result (a void one
/// must simply return).
inline void expectAllMissing(CJavaHelper& h, const std::string& method) {
    h.call_Java_Void_Void(method);
    h.call_Java_Void_Bool(method, true);
    h.call_Java_Void_Int(method, 1);
    h.call_Java_Void_String(method, "a");
    h.call_Java_Void_String2(method, "a", "b");
    h.call_Java_Void_String3(method, "a", "b", "c");
    h.call_Java_Void_StringInt(method, "a", 1);
    EXPECT_FALSE(h.call_Java_Bool_Void(method));
    EXPECT_FALSE(h.call_Java_Bool_Int(method, 1));
    EXPECT_FALSE(h.call_Java_Bool_String(method, "yes"));
    EXPECT_FALSE(h.call_Java_Bool_String2(method, "x", "x"));
    EXPECT_EQ(h.call_Java_String_Void(method), "");
    EXPECT_EQ(h.call_Java_String_String(method, "s"), "");
    EXPECT_EQ(h.call_Java_Int_Void(method), 0);
    EXPECT_EQ(h.call_Java_Int_String(method, "s"), 0);
    EXPECT_EQ(h.call_Java_Int_StringInt(method, "s", 1), 0);
    EXPECT_EQ(h.call_Java_Float_Void(method), 0.0f);
    EXPECT_EQ(h.call_Java_Float_String(method, "1"), 0.0f);
}

} // namespace services
