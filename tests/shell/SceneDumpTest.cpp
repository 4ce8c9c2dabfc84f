// The JSON the desktop program writes of a scene stays valid whatever the nodes hold.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <rapidjson/document.h>

#include "engine/desktop/SceneDump.h"
#include "support/TestEnvironment.h"

namespace {

// Dumps one node with quotes in its name, a NaN x and an infinite scaleX, then parses the text
// again to check escaping and numbers together. The finite y and scaleY beside them show that null
// replaces just the affected value.
TEST(SceneDump, NumbersThatAreNotFiniteBecomeNullAndTheDocumentStaysValid) {
    harness::TestEnvironment env;
    eng::RefPtr<eng::Node> root(eng::Node::create());
    root->setName("a \"quoted\" name");
    root->setPosition(std::nanf(""), 3.f);
    root->setScaleX(std::numeric_limits<float>::infinity());
    const std::string json = eng::desktop::dumpNodeJson(root.get());
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    // JSON has no literal for NaN or infinity, so a bare nan fails here, before the lookups that
    // need a parsed object.
    ASSERT_FALSE(doc.HasParseError()) << json;
    EXPECT_STREQ(doc["name"].GetString(), "a \"quoted\" name");
    EXPECT_TRUE(doc["x"].IsNull());
    EXPECT_EQ(doc["y"].GetDouble(), 3.0);
    EXPECT_TRUE(doc["scaleX"].IsNull());
    EXPECT_EQ(doc["scaleY"].GetDouble(), 1.0);
    EXPECT_TRUE(doc["children"].IsArray());
}

} // namespace
