// The level map sequence: reading it, stepping through boards and piece series, and the stored place.
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "game/board/LevelCellMgr.h"
#include "TempWritable.h"

namespace {

// The tests share one manager, so SetUp resets it before each of them, while the TempWritable
// member, built before SetUp runs, gives the key-value store an empty folder. Data is loaded
// first; loadNextlevelMapInfo then makes a board current, and getNextMap and getNextCellTypes
// answer for that board, or with an empty list when there is none. The place in the sequence goes
// through the store under cur_map_id and next_id, which is why some checks read the store and not
// the manager.
class LevelCellMgrTest : public ::testing::Test {
protected:
    void SetUp() override { mgr()->resetForTests(); }
    static LevelCellMgr* mgr() { return LevelCellMgr::getInstance(); }
    TempWritable _writable;
};

// Board 1 has no series at all. Board 2 mixes in wrong elements: "x" goes and leaves the map {3,
// 3}, the series "bad" goes and takes no number, and [24, 1.5] shrinks to {24}.
const char* const kThreeBoards = R"({"version": 4, "levelMapInfos": [
    {"map": [1, 0, 1], "nexts": [[0, 4, 8], [12, 16, 20]]},
    {"map": [2], "nexts": []},
    {"map": [3, "x", 3], "nexts": [[84], "bad", [24, 1.5]]}]})";

} // namespace

TEST_F(LevelCellMgrTest, BoardsComeRoundAndTheirSeriesInOrder) {
    mgr()->initWithData(kThreeBoards);
    ASSERT_EQ(mgr()->getInfos().size(), 3u);
    EXPECT_EQ(mgr()->getVersion(), 4);
    EXPECT_TRUE(mgr()->getNextMap().empty());
    EXPECT_TRUE(mgr()->getNextCellTypes().empty()); // no current board yet

    std::vector<std::vector<int>> maps;
    for (int i = 0; i < 5; ++i) {
        mgr()->loadNextlevelMapInfo();
        maps.push_back(mgr()->getNextMap());
    }
    EXPECT_EQ(maps, (std::vector<std::vector<int>>{{1, 0, 1}, {2}, {3, 3}, {1, 0, 1}, {2}}));
    // Five steps over three boards visit 0, 1, 2, 0, 1, so the stored 2 is the board to take next,
    // not the one in play.
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("cur_map_id", -9), 2);

    mgr()->loadNextlevelMapInfo(); // board 2: two series, ids that are not integers dropped
    EXPECT_EQ(mgr()->getNextCellTypes(), std::vector<int>{84});
    EXPECT_EQ(mgr()->getNextCellTypes(), std::vector<int>{24});
    EXPECT_TRUE(mgr()->getNextCellTypes().empty());
    EXPECT_TRUE(mgr()->getNextCellTypes().empty());
    // Four calls were made but only two found a series; asking past the end must not move the
    // count on.
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("next_id", -9), 2);

    mgr()->loadNextlevelMapInfo(); // board 0 again: its series start from the first
    EXPECT_EQ(mgr()->getNextCellTypes(), (std::vector<int>{0, 4, 8}));
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("next_id", -9), 1);
}

TEST_F(LevelCellMgrTest, PlaceSurvivesARestartAndAStaleIdStartsOver) {
    // Stored before the reset, because the reset is what reads the place back from the store.
    eng::UserDefault::getInstance()->setIntegerForKey("cur_map_id", 7); // more than there are boards
    mgr()->resetForTests();
    EXPECT_EQ(mgr()->getCurMapId(), 7);
    mgr()->initWithData(kThreeBoards);
    mgr()->loadNextlevelMapInfo();
    // The stale 7 leads to board 0, not to 7 modulo 3, which would be board 1 with the map {2}.
    EXPECT_EQ(mgr()->getNextMap(), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(mgr()->getCurMapId(), 1);
}

TEST_F(LevelCellMgrTest, MissingFileStillFinishesLoading) {
    int calls = 0;
    // Set before init, which has already called it by the time it returns, even for a missing
    // file.
    mgr()->setLoadFinishCallback([&] { ++calls; });
    mgr()->init("db/no_such_level_map.json");
    EXPECT_TRUE(mgr()->isLoaded());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(mgr()->getInfos().empty());
    mgr()->loadNextlevelMapInfo(); // nothing to take
    EXPECT_TRUE(mgr()->getNextMap().empty());
}

TEST_F(LevelCellMgrTest, ShippedSequenceIsWellFormed) {
    eng::FileUtils::getInstance()->addSearchPath(TESSARIN_RESOURCES_DIR);
    mgr()->init("db/levelMapInfos.json");
    ASSERT_GE(mgr()->getInfos().size(), 2u);
    for (const auto& info : mgr()->getInfos()) {
        EXPECT_EQ(info.map.size(), 81u);
        EXPECT_FALSE(info.nexts.empty());
        for (const auto& series : info.nexts) {
            EXPECT_EQ(series.size(), 3u);
            for (int id : series) EXPECT_TRUE(id >= 0 && id < 88) << id;
        }
    }
}
