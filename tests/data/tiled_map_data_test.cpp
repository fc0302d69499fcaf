/*
 * Checks the arithmetic that turns cell ids, cell coordinates and world positions into one
 * another, on a yard 10 cells wide and 8 deep, and what it answers for input outside that yard.
 */
#include <limits>

#include "data/store_test.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The layout is looked up by the name of the active scene, so the table is put in place first,
// then the scene is entered, and SetCurTiledCfg comes last.
class GridTest : public StoreTest {
protected:
    GridTest() {
        ReplaceTable<protoPB::TiledMapCfgData>("Yard", "TiledXCount: 10 TiledYCount: 8");
        Enter("Yard");
    }

    void Enter(const std::string& scene) {
        engine::RegisterScene(scene, [](engine::Object&) {});
        engine::LoadScene(scene);
        RunFrames();
        grid.SetCurTiledCfg();
    }

    TiledMapData grid;
};

TEST_F(GridTest, ConvertsBetweenIdsCellsAndPositions) {
    // Ids count along x first: 3 * 10 + 7 = 37. The position is the centre of the cell, hence the
    // added halves.
    EXPECT_EQ(grid.GetGID(7, 3), 37);
    EXPECT_EQ(grid.GetTiledXY(37), Vec2(7, 3));
    EXPECT_EQ(grid.GetPosition(37), Vec3(7.5f, 0, 3.5f));
    EXPECT_EQ(grid.GetGID(Vec3(7.9f, 0.4f, 3.2f)), 37);
    // Rounding down would give x = -1 here, yet the answer is cell 0.
    EXPECT_EQ(grid.GetGID(Vec3(-0.5f, 0, 0.5f)), 0);

    EXPECT_EQ(grid.GetTiledXY(-1), Vec2(0));
    EXPECT_EQ(grid.GetPosition(-1), Vec3(0));
    // 85 lies past the last id, 79, and is still split by the width: 85 / 10 is 8, remainder 5.
    EXPECT_EQ(grid.GetTiledXY(85), Vec2(5, 8));
}

TEST_F(GridTest, KnowsWhereItEnds) {
    EXPECT_TRUE(grid.IsInRange(9, 7));
    for (const auto& [x, y] : {std::pair{10, 0}, {0, 8}, {-1, 0}, {0, -1}})
        EXPECT_FALSE(grid.IsInRange(x, y));
    EXPECT_TRUE(grid.IsInRange(79));
    EXPECT_FALSE(grid.IsInRange(80));
    EXPECT_FALSE(grid.IsInRange(-1));
}

TEST_F(GridTest, WildPositionsAreInNoCell) {
    using Float = std::numeric_limits<float>;
    // NaN fails ordered comparisons, and the other values do not fit an int.
    for (const float wild : {Float::quiet_NaN(), Float::infinity(), -Float::max(), 3e9f}) {
        EXPECT_EQ(grid.GetGID(Vec3(wild, 0, 1)), TiledMapData::kNoCell);
        EXPECT_EQ(grid.GetGID(Vec3(1, 0, wild)), TiledMapData::kNoCell);
    }
    // 1e9 fits an int by itself, but the id 1e9 * 10 + 1 does not.
    EXPECT_EQ(grid.GetGID(Vec3(1, 0, 1e9f)), TiledMapData::kNoCell);
}

TEST_F(GridTest, SceneWithoutALayoutHasNoCells) {
    Enter("Void");
    EXPECT_THAT(Errors(), ElementsAre(testing::HasSubstr("Config/Void")));
    // The yard's layout must not linger, and there is no width left to divide by.
    EXPECT_EQ(grid.GetTiledXY(5), Vec2(0));
    EXPECT_EQ(grid.GetPosition(5), Vec3(0));
    EXPECT_FALSE(grid.IsInRange(0));
}

}  // namespace
