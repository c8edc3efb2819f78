// The voyage's table edited row by row: each row keeps its point and the leg to it, the end's row
// stays last, and the voyage reversed twice is the voyage.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "plan/sailing/VoyageEditing.h"

namespace kavinor {
namespace {

// A via-point's latitude names it; each leg's speed names the row it arrives at.
Voyage ThreePoints()
{
    Voyage voyage;
    voyage.via = {{1.0, 10.0}, {2.0, 20.0}, {3.0, 30.0}};
    voyage.legs = {{LegSailing::GreatCircle, 11.0},
                   {LegSailing::RhumbLine, 12.0},
                   {LegSailing::GreatCircle, std::nullopt},
                   {LegSailing::RhumbLine, 14.0}};
    return voyage;
}

std::vector<double> Latitudes(const Voyage& voyage)
{
    std::vector<double> latitudes;
    for (const GeoPosition& point : voyage.via) latitudes.push_back(point.latitude);
    return latitudes;
}

std::vector<std::optional<double>> Speeds(const Voyage& voyage)
{
    std::vector<std::optional<double>> speeds;
    for (const VoyageLeg& leg : voyage.legs) speeds.push_back(leg.speedKnots);
    return speeds;
}

TEST(VoyageEditing, InsertedPointsSplitTheLegTheyStandOn)
{
    Voyage voyage = ThreePoints();
    ASSERT_EQ(InsertViaPoints(voyage, 0, {{7.0, 0.0}, {8.0, 0.0}}), 1u);
    EXPECT_EQ(Latitudes(voyage), (std::vector<double>{1.0, 7.0, 8.0, 2.0, 3.0}));
    // The leg to point 2 (a rhumb line at 12 knots) is now three legs, each as it was.
    EXPECT_EQ(Speeds(voyage), (std::vector<std::optional<double>>{11.0, 12.0, 12.0, 12.0, std::nullopt, 14.0}));
    EXPECT_EQ(voyage.legs[1].sailing, LegSailing::RhumbLine);

    // After the end's row is before the end, the last leg split.
    ASSERT_EQ(InsertViaPoints(voyage, 5, {{9.0, 0.0}}), 5u);
    EXPECT_EQ(Latitudes(voyage).back(), 9.0);
    EXPECT_EQ(voyage.legs.size(), 7u);
    EXPECT_EQ(voyage.legs[5].speedKnots, 14.0);

    Voyage none;
    ASSERT_EQ(InsertViaPoints(none, 0, {{5.0, 5.0}}), 0u);
    EXPECT_EQ(none.via.size(), 1u);
    EXPECT_EQ(none.legs.size(), 2u);
    EXPECT_FALSE(InsertViaPoints(none, 3, {{5.0, 5.0}}));
    EXPECT_FALSE(InsertViaPoints(none, 0, {}));
}

TEST(VoyageEditing, DeletedPointJoinsItsLegsAsTheNextRowSailsThem)
{
    Voyage voyage = ThreePoints();
    ASSERT_TRUE(DeleteViaPoint(voyage, 1));
    EXPECT_EQ(Latitudes(voyage), (std::vector<double>{1.0, 3.0}));
    EXPECT_EQ(Speeds(voyage), (std::vector<std::optional<double>>{11.0, std::nullopt, 14.0}));
    EXPECT_FALSE(DeleteViaPoint(voyage, 2)) << "the end's row";
    EXPECT_EQ(voyage.via.size(), 2u);
}

TEST(VoyageEditing, RowsMoveWithTheirLegsAndTheEndStaysLast)
{
    Voyage voyage = ThreePoints();
    ASSERT_TRUE(MoveViaPointDown(voyage, 0));
    EXPECT_EQ(Latitudes(voyage), (std::vector<double>{2.0, 1.0, 3.0}));
    EXPECT_EQ(Speeds(voyage), (std::vector<std::optional<double>>{12.0, 11.0, std::nullopt, 14.0}));
    ASSERT_TRUE(MoveViaPointUp(voyage, 1));
    EXPECT_EQ(Speeds(voyage), Speeds(ThreePoints()));
    EXPECT_FALSE(MoveViaPointUp(voyage, 0));
    EXPECT_FALSE(MoveViaPointDown(voyage, 2)) << "past the end's row";
    EXPECT_FALSE(MoveViaPointUp(voyage, 3)) << "the end's row";
    EXPECT_EQ(Latitudes(voyage), (std::vector<double>{1.0, 2.0, 3.0}));
}

TEST(VoyageEditing, SettingARowsLegOrPoint)
{
    Voyage voyage = ThreePoints();
    ASSERT_TRUE(SetLegSailing(voyage, 3, LegSailing::GreatCircle));
    ASSERT_TRUE(SetLegSpeed(voyage, 0, std::nullopt));
    ASSERT_TRUE(SetViaPoint(voyage, 2, {-3.5, -30.5}));
    EXPECT_EQ(voyage.legs[3].sailing, LegSailing::GreatCircle);
    EXPECT_FALSE(voyage.legs[0].speedKnots);
    EXPECT_EQ(voyage.via[2].longitude, -30.5);
    EXPECT_FALSE(SetLegSailing(voyage, 4, LegSailing::RhumbLine));
    EXPECT_FALSE(SetViaPoint(voyage, 3, {0.0, 0.0})) << "the end is the first page's";

    const GeoPosition start{0.0, 0.0}, end{9.0, 90.0};
    EXPECT_EQ(RowDeparture(voyage, 0, start).latitude, 0.0);
    EXPECT_EQ(RowDeparture(voyage, 3, start).latitude, -3.5);
    EXPECT_EQ(RowPosition(voyage, 3, end).latitude, 9.0);
    EXPECT_TRUE(IsEndRow(voyage, 3));
    EXPECT_EQ(VoyageRowCount(voyage), 4u);
}

TEST(VoyageEditing, ReversedLegsRunBetweenTheSamePointsAndTwiceIsTheVoyage)
{
    const Voyage voyage = ThreePoints();
    const Voyage back = Reversed(voyage);
    EXPECT_EQ(Latitudes(back), (std::vector<double>{3.0, 2.0, 1.0}));
    // Old leg 3 (point 3 to the end) is the new leg 0 (the new start, the old end, to point 3).
    EXPECT_EQ(Speeds(back), (std::vector<std::optional<double>>{14.0, std::nullopt, 12.0, 11.0}));
    EXPECT_EQ(back.legs[0].sailing, LegSailing::RhumbLine);
    EXPECT_EQ(back.legs[1].sailing, LegSailing::GreatCircle);

    const Voyage twice = Reversed(back);
    ASSERT_EQ(twice.via.size(), voyage.via.size());
    for (std::size_t k = 0; k < voyage.via.size(); ++k) {
        EXPECT_EQ(twice.via[k].latitude, voyage.via[k].latitude);
        EXPECT_EQ(twice.via[k].longitude, voyage.via[k].longitude);
    }
    EXPECT_EQ(Speeds(twice), Speeds(voyage));
    for (std::size_t k = 0; k < voyage.legs.size(); ++k) EXPECT_EQ(twice.legs[k].sailing, voyage.legs[k].sailing);
    EXPECT_EQ(Reversed(Voyage{}).legs.size(), 1u);
}

TEST(VoyageEditing, HalfWayGoesTheShorterWayRound)
{
    struct Case {
        const char* name;
        GeoPosition from, to;
        double latitude, longitude;
    };
    const Case cases[] = {
        {"Channel to the Banks", {49.5, -6.0}, {42.5, -50.0}, 46.0, -28.0},
        {"across the date line", {40.0, 170.0}, {50.0, -170.0}, 45.0, 180.0},
        {"across the date line westwards", {40.0, -175.0}, {40.0, 165.0}, 40.0, 175.0},
    };
    for (const Case& c : cases) {
        const GeoPosition half = HalfWay(c.from, c.to);
        EXPECT_DOUBLE_EQ(half.latitude, c.latitude) << c.name;
        EXPECT_DOUBLE_EQ(half.longitude, c.longitude) << c.name;
    }
}

}  // namespace
}  // namespace kavinor
