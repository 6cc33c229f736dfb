/*
 * Checks the list of buildings, keyed by ID, that the calls add to, change and read. The fixture
 * adds building 1001, and the log capture shows which calls complain. Reads of an unknown ID
 * return a marker value and log, and no call but AddBuildingData creates an entry here.
 */
#include "data/save/DataBuildings.h"

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"

namespace korvath {
namespace {

class DataBuildingsTest : public testing::Test {
protected:
    DataBuildingsTest() { buildings_.AddBuildingData("Barracks", 1001); }
    DataBuildings buildings_;
    LogCapture log_;
};

TEST_F(DataBuildingsTest, ABuildingIsAddedOnceAtLevelZero) {
    // The ID alone decides what a duplicate is: the second name is dropped, the first stays, and
    // nothing is logged.
    buildings_.AddBuildingData("Other name", 1001);
    ASSERT_EQ(buildings_.buildingDataList.size(), 1u);
    EXPECT_EQ(buildings_.buildingDataList[0], (DataBuildings::buildingDataStruct{1001, "Barracks", 0, ""}));
    buildings_.AddBuildingLevel(1001, 3);
    buildings_.AssignBuildingFinishTime(1001, "soon");
    EXPECT_EQ(buildings_.GetBuildingLevel(1001), 3);
    EXPECT_EQ(buildings_.GetBuildingName(1001), "Barracks");
    EXPECT_EQ(buildings_.GetBuildingFinishTime(1001), "soon");
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(DataBuildingsTest, AMissingBuildingLogsAndReadsNeutral) {
    EXPECT_EQ(buildings_.GetBuildingLevel(7), -1);
    EXPECT_EQ(buildings_.GetBuildingName(7), "");
    EXPECT_EQ(buildings_.GetBuildingFinishTime(7), "");
    buildings_.AssignBuildingFinishTime(7, "soon");
    buildings_.AddBuildingLevel(7, 1);
    // Five calls give five lines in call order, so the indexes below match the calls above.
    ASSERT_EQ(log_.lines().size(), 5u);
    EXPECT_EQ(log_.lines()[0].text, "Read building Level: building of ID: 7 does not exsist");
    EXPECT_EQ(log_.lines()[1].text, "Read building name: building of ID: 7 does not exsist");
    EXPECT_EQ(log_.lines()[2].text, "Read building FinishTime: building of ID: 7 does not exsist");
    EXPECT_EQ(log_.lines()[3].text, "Assign building FinishTime: building of ID: 7 does not exsist");
    EXPECT_TRUE(log_.lines()[4].text.find("7") != std::string::npos);
    EXPECT_EQ(buildings_.buildingDataList.size(), 1u);
}

TEST_F(DataBuildingsTest, AStoredLevelOfMinusOneAndAnEmptyNameWarnToo) {
    // Level 0 plus -1 is stored as -1 without clamping. That equals the value returned for a
    // missing building, so the reader logs the same message although the entry exists; an empty
    // name behaves likewise.
    buildings_.AddBuildingLevel(1001, -1);
    buildings_.buildingDataList[0].buildingName = "";
    EXPECT_EQ(buildings_.GetBuildingLevel(1001), -1);
    EXPECT_EQ(buildings_.GetBuildingName(1001), "");
    EXPECT_EQ(log_.Count("Read building Level: building of ID: 1001 does not exsist"), 1);
    EXPECT_EQ(log_.Count("Read building name: building of ID: 1001 does not exsist"), 1);
}

} // namespace
} // namespace korvath
