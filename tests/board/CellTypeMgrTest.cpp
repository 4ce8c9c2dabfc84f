// Reading piece tables and choosing groups: bands, forced rules, weights, fallbacks and the shipped tables.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "game/board/CellTypeMgr.h"
#include "game/board/PieceShapes.h"
#include "TempWritable.h"

namespace {

struct Table : CellTypeMgr {
    Table() : CellTypeMgr("TestTable") {}
    explicit Table(const std::string& json) : Table() { initWithData(json); }
};

// Which groups (identified by their first id) a call answers over many draws.
template <class F> std::set<int> firstIdsOf(F&& pick, int draws = 400) {
    std::set<int> seen;
    for (int i = 0; i < draws; ++i) {
        std::vector<int> ids = pick();
        seen.insert(ids.empty() ? -1 : ids.front());
    }
    return seen;
}

// Groups whose first id is their index x 10, so an answer tells which group it was.
const char* const kGroups = R"("id_groups": [[0, 1], [10, 11], [20], [30]])";

class CellTypeMgrTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Random::seed(12345); }
    TempWritable _writable;
};

} // namespace

TEST_F(CellTypeMgrTest, ReadsOnlyWellTypedMembersAndValidKindIds) {
    Table t(R"({"id_groups": [[0, 51, 52, -1, "3", 2.5, 7], "no", [], [3000000000]],
               "levels": [{"min": 10, "max": -1, "group_weights": [1, "x", 2]}, 5,
                          {"min": 3000000000, "max": 1.5}],
               "force": [{"desc": "d", "need_revive": 1, "need_revive_times": 2, "is_all": true,
                          "min": 5, "max": 9, "group_weights": [4]}],
               "version": 7})");
    ASSERT_EQ(t.getIdGroups().size(), 3u); // "no" adds no group
    EXPECT_EQ(t.getIdGroups()[0], (std::vector<int>{0, 51, 7}));
    EXPECT_TRUE(t.getIdGroups()[1].empty());
    EXPECT_TRUE(t.getIdGroups()[2].empty()); // a number beyond 32 bits is no kind id
    ASSERT_EQ(t.getLevels().size(), 2u);
    EXPECT_EQ(t.getLevels()[0].group_weights, (std::vector<int>{1, 2}));
    EXPECT_EQ(t.getLevels()[1].min, 0); // out of range and wrongly typed values keep their defaults
    EXPECT_EQ(t.getLevels()[1].max, 0);
    ASSERT_EQ(t.getForces().size(), 1u);
    EXPECT_FALSE(t.getForces()[0].need_revive); // only the literal true counts
    EXPECT_TRUE(t.getForces()[0].is_all);
    EXPECT_EQ(t.getForces()[0].desc, "d");
    EXPECT_EQ(t.getVersion(), 7);

    Table broken(R"({"id_groups": [[1, 2])");
    EXPECT_TRUE(broken.getIdGroups().empty());
}

TEST_F(CellTypeMgrTest, WeightedWalk) {
    Table t(std::string("{") + kGroups + "}");
    struct {
        std::vector<int> weights;
        int64_t r;
        int group;
    } cases[] = {
        {{2, 3}, 1, 0}, {{2, 3}, 2, 0}, {{2, 3}, 3, 1}, {{2, 3}, 5, 1},
        {{0, 5, 0}, 1, 1}, {{0, 5, 0}, 5, 1},
        {{0, 0, 0, 0, 4}, 2, -1}, // lands past the last group
    };
    for (const auto& c : cases) EXPECT_EQ(t.groupForDraw(c.weights, c.r), c.group) << c.r;
    EXPECT_EQ(firstIdsOf([&] { return t.getRandomIds({0, 5, 0}); }), std::set<int>{10});
    EXPECT_EQ(firstIdsOf([&] { return t.getRandomIds({0, 0}); }), std::set<int>{-1}); // nothing to draw from
    EXPECT_EQ(firstIdsOf([&] { return t.getRandomIds({}); }), std::set<int>{-1});
    EXPECT_EQ(firstIdsOf([&] { return t.getRandomIds({2, 3}); }), (std::set<int>{0, 10}));
    // Weights near the int limit neither wrap the sum nor break the walk.
    EXPECT_EQ(firstIdsOf([&] { return t.getRandomIds({INT_MAX, INT_MAX, INT_MAX}); }), (std::set<int>{0, 10, 20}));
}

TEST_F(CellTypeMgrTest, EmptyGroupCountsAsMissing) {
    Table t(R"({"id_groups": [[], [10]], "levels": [{"min": 0, "max": -1, "group_weights": [5, 5]}]})");
    EXPECT_EQ(t.groupForDraw({5, 5}, 3), 1); // r unchanged past the empty group lands on group 1
    EXPECT_EQ(firstIdsOf([&] { return t.getCanRandomIds(100); }), std::set<int>{10});
    // No band answering and an empty group 0: the fallback is kind 0, never an empty list.
    Table u(R"({"id_groups": [[], [10]], "levels": [{"min": 0, "max": 5, "group_weights": [1]}]})");
    EXPECT_EQ(u.getCanRandomIds(3), std::vector<int>{0});
    EXPECT_EQ(u.getCanRandomIds(50), std::vector<int>{0});
}

TEST_F(CellTypeMgrTest, ScoreBands) {
    Table t(std::string("{") + kGroups + R"(, "levels": [
        {"min": 0, "max": 99, "group_weights": [1]},
        {"min": 50, "max": 200, "group_weights": [0, 1]},
        {"min": 150, "max": 300, "group_weights": [0, 0, 0, 0, 0, 9]},
        {"min": 150, "max": 300, "group_weights": [0, 0, 1]},
        {"min": 1000, "max": -1, "group_weights": [0, 0, 0, 1]}]})");
    struct {
        int score;
        int first;
    } cases[] = {
        {0, 0}, {99, 0},   // the earlier of two overlapping bands wins
        {100, 10}, {200, 10},
        {250, 20},         // a band landing on no group lets the next band draw
        {500, 0},          // no band: group 0
        {1000, 30}, {2000000000, 30}, // no upper bound
        {-1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstIdsOf([&] { return t.getCanRandomIds(c.score); }, 50), std::set<int>{c.first}) << c.score;
}

TEST_F(CellTypeMgrTest, ForcedRules) {
    Table t(std::string("{") + kGroups + R"(, "force": [
        {"is_all": true, "min": 1000, "max": -1, "group_weights": [0, 1]},
        {"need_revive": true, "min": 0, "max": 100, "group_weights": [0, 0, 1]},
        {"need_revive_times": 1, "min": 0, "max": 50, "group_weights": [0, 0, 0, 1]}]})");
    auto pick = [&](bool video, int before, int since, int left) {
        t.setAdsLoadState(video);
        std::vector<int> ids = t.getForceRandomIds(before, since, left);
        return ids.empty() ? -1 : ids.front();
    };
    struct {
        bool video;
        int before, since, left, first;
    } cases[] = {
        {false, 5000, 0, 2, 30},  // whole-score rule needs a loaded video; before any revive
        {true, 5000, 0, 2, 10},   // with one it measures before + since
        {true, 900, 50, 1, 20},   // 950 is below its minimum; the revive rule applies
        {false, 0, 80, 2, -1},    // need_revive: not before the first revive; 80 > 50 for the last
        {false, 0, 80, 0, 20},
        {false, 0, 30, 0, 20},
        {false, 0, 120, 0, -1},   // need_revive_times 1: not once both revives are spent
        {false, 0, 30, 1, 20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pick(c.video, c.before, c.since, c.left), c.first)
            << c.video << " " << c.before << " " << c.since << " " << c.left;
}

TEST_F(CellTypeMgrTest, TableWithoutBandsAnswersTheFallbackAndSaysSoOnce) {
    Table never;
    EXPECT_EQ(never.getCanRandomIds(10), std::vector<int>{0}); // nothing ever loaded

    eng::LogCapture::start(true);
    Table t;
    t.init("db/no_such_table.json");
    EXPECT_TRUE(t.isLoaded());
    t.initWithData(std::string("{") + kGroups + "}");
    eng::LogCapture::clear();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(t.getCanRandomIds(i * 1000), (std::vector<int>{0, 1}));
    int lines = 0;
    for (const auto& l : eng::LogCapture::lines()) lines += l.find("no score bands") != std::string::npos;
    eng::LogCapture::stop();
    EXPECT_EQ(lines, 1);
}

namespace {

// Mean number of squares of the pieces a draw from these weights gives.
double meanSquares(const CellTypeMgr& t, const std::vector<int>& weights) {
    double sum = 0, wsum = 0;
    for (size_t g = 0; g < weights.size() && g < t.getIdGroups().size(); ++g) {
        const auto& ids = t.getIdGroups()[g];
        if (ids.empty() || weights[g] <= 0) continue;
        double size = 0;
        for (int kind : ids) size += PieceShapes::pieceSquares(PieceShapes::pieceTypeOfKind(kind)).size();
        sum += weights[g] * size / ids.size();
        wsum += weights[g];
    }
    return wsum > 0 ? sum / wsum : 0;
}

} // namespace

TEST_F(CellTypeMgrTest, ShippedTablesCoverEveryScoreAndGrowHarder) {
    for (const char* name : {"types.json", "typesChallenge.json", "typesEvents.json"}) {
        SCOPED_TRACE(name);
        std::string text = eng::FileUtils::getInstance()->getStringFromFile(std::string(TESSARIN_RESOURCES_DIR) + "/db/" + name);
        ASSERT_FALSE(text.empty());
        Table t(text);
        ASSERT_FALSE(t.getIdGroups().empty());
        std::set<int> kinds;
        for (const auto& g : t.getIdGroups()) {
            EXPECT_FALSE(g.empty());
            kinds.insert(g.begin(), g.end());
        }
        EXPECT_EQ(kinds.size(), static_cast<size_t>(PieceShapes::kTrayKindCount)); // every kind can come
        // Bands follow each other without gaps from 0 up, the last open-ended, each getting harder.
        const auto& levels = t.getLevels();
        ASSERT_FALSE(levels.empty());
        EXPECT_EQ(levels.front().min, 0);
        EXPECT_EQ(levels.back().max, -1);
        for (size_t i = 1; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].min, levels[i - 1].max + 1);
            EXPECT_GT(meanSquares(t, levels[i].group_weights), meanSquares(t, levels[i - 1].group_weights));
        }
        for (int score : {0, 150, 999, 4321, 20000, 1000000})
            EXPECT_FALSE(t.getCanRandomIds(score).empty());
        // Rules after a revive hand out easier pieces than the band they stand in for.
        for (const auto& f : t.getForces())
            if (f.need_revive) {
                EXPECT_LT(meanSquares(t, f.group_weights), meanSquares(t, levels[1].group_weights));
            }
    }
}
