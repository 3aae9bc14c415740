/*
 * Feeds the settings reader JSON with one unusable size or position at a time, and requires one
 * matching error while the returned settings still build a GridGraph without throwing.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/nav/GridGraph.h"
#include "engine/nav/GridSettingsReader.h"

namespace engine {
namespace {

TEST(GridSettingsReaderTest, SizesTheGraphWouldRefuseAreReportedAndSkipped) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({ "width": 1e12 })", "navigation/width: expected an integer from 1"},
        {R"({ "width": 2.5 })", "navigation/width: expected an integer"},
        {R"({ "width": 10000, "depth": 10000 })", "navigation: width x depth above 40000000"},
        {R"({ "nodeSize": 1e300 })", "navigation/nodeSize: expected a number from"},
        {R"({ "centre": [1e30, 0] })", "navigation/centre: expected [x, y]"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        const GridGraphSettings s = GridSettingsReader::Read(nlohmann::json::parse(c.json), errors);
        // Stops here unless there is one entry, since errors[0] below would read an empty vector.
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
        // GridGraph's constructor throws on settings it refuses, so the reported value must not
        // survive here.
        EXPECT_NO_THROW(GridGraph{s}) << c.json;
    }
}

}  // namespace
}  // namespace engine
