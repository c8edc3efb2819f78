// The voyage's table edited row by row: each row keeps its point and the leg to it, the end's row
// stays last, and the voyage reversed twice is the voyage.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SphereReference.h"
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
    // The last via-point gone, the voyage is the first page's passage: a great circle at the
    // page's speed, whatever the leg that stayed was.
    ASSERT_TRUE(DeleteViaPoint(voyage, 0));
    ASSERT_TRUE(DeleteViaPoint(voyage, 0));
    ASSERT_EQ(voyage.legs.size(), 1u);
    EXPECT_EQ(voyage.legs[0].sailing, LegSailing::GreatCircle);
    EXPECT_EQ(voyage.legs[0].speedKnots, std::nullopt);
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

// Each edit as the table makes it, and the via-points' names after it: a name goes with its point.
TEST(VoyageEditing, NamesGoWithTheirPoints)
{
    using Names = std::vector<std::string>;
    const struct {
        const char* edit;
        bool (*apply)(Voyage&);
        Names viaNames;
    } cases[] = {
        {"two points inserted after the first have none",
         [](Voyage& v) { return InsertViaPoints(v, 0, {{7.0, 0.0}, {8.0, 0.0}}).has_value(); },
         {"Aceh", "", "", "Dondra", "Galle"}},
        {"a point deleted takes its name", [](Voyage& v) { return DeleteViaPoint(v, 1); }, {"Aceh", "Galle"}},
        {"a point moved carries it", [](Voyage& v) { return MoveViaPointDown(v, 0); }, {"Dondra", "Aceh", "Galle"}},
        {"a point typed over keeps it", [](Voyage& v) { return SetViaPoint(v, 2, {3.5, 30.5}); },
         {"Aceh", "Dondra", "Galle"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        Voyage voyage = ThreePoints();
        voyage.viaNames = {"Aceh", "Dondra", "Galle"};
        voyage.startName = "SingStr";
        voyage.endName = "Colombo";
        ASSERT_TRUE(c.apply(voyage));
        EXPECT_EQ(voyage.viaNames, c.viaNames);
        EXPECT_EQ(voyage.startName, "SingStr");
        EXPECT_EQ(voyage.endName, "Colombo");
        EXPECT_EQ(RowName(voyage, 0), c.viaNames[0]);
        EXPECT_EQ(RowName(voyage, voyage.via.size()), "Colombo") << "the end's row";
    }

    // Reversed, the names run the other way and the ends' change places; twice, as they were.
    Voyage named = ThreePoints();
    named.viaNames = {"Aceh", "Dondra", "Galle"};
    named.startName = "SingStr";
    named.endName = "Colombo";
    const Voyage back = Reversed(named);
    EXPECT_EQ(back.viaNames, (Names{"Galle", "Dondra", "Aceh"}));
    EXPECT_EQ(back.startName, "Colombo");
    EXPECT_EQ(back.endName, "SingStr");
    EXPECT_EQ(Reversed(back).viaNames, named.viaNames);

    // A voyage laid by hand holds no names, whatever is done to it.
    Voyage unnamed = ThreePoints();
    ASSERT_TRUE(InsertViaPoints(unnamed, 1, {{5.0, 5.0}}));
    ASSERT_TRUE(MoveViaPointUp(unnamed, 1));
    ASSERT_TRUE(DeleteViaPoint(unnamed, 0));
    EXPECT_TRUE(Reversed(unnamed).viaNames.empty());
    EXPECT_TRUE(unnamed.viaNames.empty());
    EXPECT_EQ(RowName(unnamed, 0), "");
}

// The middle of a leg as GeographicLib sails it on the sphere of the legs: half the geodesic's
// distance along it from the start, or half the rhumb line's along its azimuth.
GeoPosition ReferenceMiddle(const GeoPosition& from, const GeoPosition& to, LegSailing sailing)
{
    double latitude = 0, longitude = 0, metres = 0, azimuth = 0, unused = 0;
    if (sailing == LegSailing::GreatCircle) {
        reference::kSphere.Inverse(from.latitude, from.longitude, to.latitude, to.longitude, metres, azimuth, unused);
        reference::kSphere.Direct(from.latitude, from.longitude, azimuth, metres / 2, latitude, longitude);
    } else {
        reference::kSphereRhumb.Inverse(from.latitude, from.longitude, to.latitude, to.longitude, metres, azimuth);
        reference::kSphereRhumb.Direct(from.latitude, from.longitude, azimuth, metres / 2, latitude, longitude);
    }
    return {latitude, longitude};
}

TEST(VoyageEditing, APointAddedLiesInTheMiddleOfItsLegAsItIsSailed)
{
    struct Case {
        const char* name;
        GeoPosition from, to;
        LegSailing sailing;
    };
    const Case cases[] = {
        {"Balboa to Yokohama", {8.833333, -79.5}, {35.333333, 139.75}, LegSailing::GreatCircle},
        {"Balboa to Yokohama by the rhumb line", {8.833333, -79.5}, {35.333333, 139.75}, LegSailing::RhumbLine},
        {"Channel to the Banks", {49.5, -6.0}, {42.5, -50.0}, LegSailing::GreatCircle},
        {"Channel to the Banks by the rhumb line", {49.5, -6.0}, {42.5, -50.0}, LegSailing::RhumbLine},
        {"across the date line westwards", {40.0, -175.0}, {50.0, 165.0}, LegSailing::RhumbLine},
        {"across the date line eastwards", {-40.0, 170.0}, {-30.0, -170.0}, LegSailing::GreatCircle},
        {"along a parallel", {40.0, -175.0}, {40.0, 165.0}, LegSailing::RhumbLine},
        {"along the equator", {0.0, 10.0}, {0.0, 70.0}, LegSailing::GreatCircle},
        {"close to its parallel", {60.0, 5.0}, {60.000001, 25.0}, LegSailing::RhumbLine},
        {"along a meridian", {-30.0, 20.0}, {50.0, 20.0}, LegSailing::RhumbLine},
    };
    for (const Case& c : cases) {
        const GeoPosition middle = MiddleOfLeg(c.from, c.to, c.sailing);
        const GeoPosition expected = ReferenceMiddle(c.from, c.to, c.sailing);
        EXPECT_NEAR(middle.latitude, expected.latitude, 1e-9) << c.name;
        EXPECT_NEAR(reference::AngleGap(middle.longitude, expected.longitude), 0.0, 1e-9) << c.name;
        EXPECT_GT(middle.longitude, -180.0) << c.name;
        EXPECT_LE(middle.longitude, 180.0) << c.name;
    }
    // 49°24′ N 134°53′ W, the great circle's middle, not the mean of the ends.
    const GeoPosition balboaYokohama = MiddleOfLeg({8.833333, -79.5}, {35.333333, 139.75}, LegSailing::GreatCircle);
    EXPECT_NEAR(balboaYokohama.latitude, 49.4, 0.01);
    EXPECT_NEAR(balboaYokohama.longitude, -134.883, 0.01);
}

TEST(VoyageEditing, APointAddedWhereNoGreatCircleHasAMiddle)
{
    // Opposite points: half-way along the latitude and the longitude, a half turn west as the
    // difference of longitude gives it.
    const GeoPosition opposite = MiddleOfLeg({10.0, 20.0}, {-10.0, -160.0}, LegSailing::GreatCircle);
    EXPECT_DOUBLE_EQ(opposite.latitude, 0.0);
    EXPECT_DOUBLE_EQ(opposite.longitude, -70.0);
    // From the pole down a meridian by the rhumb line: the meridian of the other end.
    const GeoPosition fromPole = MiddleOfLeg({90.0, 0.0}, {60.0, -30.0}, LegSailing::RhumbLine);
    EXPECT_DOUBLE_EQ(fromPole.latitude, 75.0);
    EXPECT_DOUBLE_EQ(fromPole.longitude, -30.0);
}

}  // namespace
}  // namespace kavinor
