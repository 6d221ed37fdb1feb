#include "RoadText.h"

#include "TextbookRoads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using oracle::Coups;

TEST(RoadText, ColumnSentences)
{
    // Bead Plate columns of six: B B B T P Pb | T T.
    // Big Road: column 1 B x3 with the tie after the third; column 2 P x2 with
    // a Banker pair on the second and the two ties after it.
    // Big Eye Boy: [3,2] starts at (2,2), column 1 has 3 >= 2: one red.
    const TRoads roads = RoadsOf(Coups("BBBTPPbTT"));
    struct TCase
    {
        TRoadId id;
        std::vector<std::string> texts;
    };
    const TCase cases[] = {
        {TRoadId::BeadPlate,
         {"Bead Plate, column 1: Banker, Banker, Banker, Tie, Player, Player with Banker pair",
          "Bead Plate, column 2: Tie, Tie"}},
        {TRoadId::BigRoad,
         {"Big Road, column 1: Banker \u00D73, 1 tie",
          "Big Road, column 2: Player \u00D72, 2 ties, 1 Banker pair"}},
        {TRoadId::BigEyeBoy, {"Big Eye Boy, column 1: red \u00D71"}},
        {TRoadId::SmallRoad, {}},
        {TRoadId::CockroachPig, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(RoadName(c.id)));
        EXPECT_EQ(RoadTexts(roads, c.id), c.texts);
    }
}

TEST(RoadText, PairsCountedPerColumn)
{
    const TRoads roads = RoadsOf(Coups("PbpPpPTbp"));
    EXPECT_EQ(RoadColumnText(roads, TRoadId::BigRoad, 0),
              "Big Road, column 1: Player \u00D73, 1 tie, 1 Banker pair, 2 Player pairs");
    EXPECT_EQ(RoadColumnText(roads, TRoadId::BeadPlate, 0),
              "Bead Plate, column 1: Player with both pairs, Player with Player pair, Player, "
              "Tie with both pairs");
}

TEST(RoadText, NewestColumn)
{
    struct TCase
    {
        const char* coups;
        TRoadId id;
        const char* text;
    };
    const TCase cases[] = {
        {"", TRoadId::BeadPlate, "Bead Plate: empty"},
        {"", TRoadId::BigRoad, "Big Road: empty"},
        {"T", TRoadId::BigRoad, "Big Road: empty, 1 tie waiting for the first result"},
        {"TT", TRoadId::BigRoad, "Big Road: empty, 2 ties waiting for the first result"},
        {"TTB", TRoadId::BigRoad, "Big Road, column 1: Banker \u00D71, 2 ties"},
        {"BPBBB", TRoadId::BigRoad, "Big Road, column 3: Banker \u00D73"},
        // [1,1,3]: Big Eye Boy (3,1) red, (3,2) blue, (3,3) red: three columns.
        {"BPBBB", TRoadId::BigEyeBoy, "Big Eye Boy, column 3: red \u00D71"},
        {"BPBBB", TRoadId::CockroachPig, "Cockroach Pig: empty"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.coups);
        EXPECT_EQ(RoadLatestText(RoadsOf(Coups(c.coups)), c.id), c.text);
    }
}

TEST(RoadText, AskRoad)
{
    // [1,1]: see the ask-road table of the road tests.
    EXPECT_EQ(AskRoadText(RoadsOf(Coups("BP")).Ask()),
              "After Banker: Big Eye Boy red, Small Road no mark, Cockroach Pig no mark. "
              "After Player: Big Eye Boy blue, Small Road no mark, Cockroach Pig no mark.");
}

} // namespace
