// Shared fixture of the platform-service suites that run without a JVM: a clean test world and a record
// of every analytics event the platform delegate was asked to send.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "framework/platform/PlatformHelper.h"
#include "support/TestEnvironment.h"

namespace services {

/// Every event as its fields joined by '\t' ("name\tgame_start", "value\tpoint_score\tscore\t1000").
class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() {
        PlatformHelper::setEventTap([this](const std::vector<std::string>& fields) {
            std::string line;
            for (size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + fields[i];
            events.push_back(line);
        });
    }
    ~ServicesTest() override { PlatformHelper::setEventTap(nullptr); }

    /// The events since the last take.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }
    /// One frame: work handed to the main thread runs now.
    static void step(float dt = 1.0f / 60.0f) { eng::Director::getInstance()->step(dt); }

    harness::TestEnvironment env;
    std::vector<std::string> events;
};

} // namespace services
