#pragma once
// The gnomonic chart of a passage, the navigator's chart for great circles: the sphere projected
// from its centre onto the plane that touches it at the chart's centre, so that every great
// circle is a straight line and a route is drawn with a ruler. The plane in radii of the sphere,
// placed by Snyder's formulas for the sphere (Map Projections: A Working Manual, 1987,
// pp. 164-168). Latitudes and longitudes in degrees, longitudes continuous (they may pass 180).
//
// Only the hemisphere around the centre has a place on the chart: a point 90 degrees or more from
// the centre (within kHorizonCosine of it), a latitude beyond a pole or one that is no number is
// left out; a passage's chart reaches kGnomonicReachDegrees at most. Meridians are straight lines through the pole; parallels are conics, drawn as
// polylines.

#include <optional>
#include <string>
#include <vector>

#include "chart/ChartGeometry.h"
#include "chart/PassageTracks.h"

namespace kavinor {

// Points whose distance from the centre has a cosine no greater than this lie on the horizon:
// the plane would place them beyond any chart.
inline constexpr double kHorizonCosine = 1e-9;

// The chart shows its passage only where every end and waypoint lies within this distance of its
// centre: farther out the plane stretches the sphere more than 30 times along the radius, and a
// passage of nearly half the Earth would spread over it as a starburst of labels.
inline constexpr double kGnomonicReachDegrees = 80.0;

inline constexpr const char* kGnomonicCannotShow =
    "Гномоническая карта не может показать этот переход: он уходит дальше 80° от центра карты";

// On the touching plane, in radii of the sphere: x east and y north at the centre.
struct GnomonicPoint {
    double x;
    double y;
};

// The cosine of the great-circle distance between two points.
double CosineOfDistance(const ChartPoint& from, const ChartPoint& to);

// The chart centred on a point, fitted to the extent points that it shows with the same scale
// along both axes and a margin of kChartMargin of the width x height area on every side, and seen
// through a view (its centre a place of the plane, kept within a fitted chart's size of the
// fitted chart), zoomed from half the fitted scale to an area half a degree across at the chart's
// centre.
class GnomonicChart {
public:
    static constexpr double kChartMargin = 0.08;

    GnomonicChart(const ChartPoint& centre, const std::vector<ChartPoint>& extentPoints, double width, double height,
                  const ChartView& view = {});

    const AreaFit& Fit() const { return fit_; }

    const ChartPoint& Centre() const { return centre_; }

    // Nothing where the chart has no place for the point.
    std::optional<GnomonicPoint> Project(const ChartPoint& point) const;
    // The point of the sphere at a place of the plane; its longitude within 180 of the centre's.
    ChartPoint Unproject(const GnomonicPoint& place) const;

    std::optional<PixelPoint> ToPixels(const ChartPoint& point) const;

    // A track as drawn: split where a point has no place on the chart, clipped to the area.
    std::vector<PixelPolyline> TrackPieces(const std::vector<ChartPoint>& track) const;

    // The meridians and parallels that cross the area, as drawn.
    std::vector<GraticuleLine> Meridians() const;
    std::vector<GraticuleLine> Parallels() const;
    // Any one parallel where it crosses the area.
    std::vector<PixelPolyline> ParallelPieces(double latitude) const;

private:
    PixelPoint PlaceToPixels(const GnomonicPoint& place) const;
    // The extent of the area in latitude and in longitude (continuous from the centre's).
    struct Extent {
        double south, north, west, east;
        bool aroundAPole;
    };
    Extent AreaExtent() const;
    std::vector<PixelPolyline> ParallelPieces(double latitude, const Extent& extent) const;

    ChartPoint centre_;
    double sinCentreLatitude_ = 0.0, cosCentreLatitude_ = 1.0;
    double width_ = 0.0, height_ = 0.0;
    // Pixels per radius, and the place of the plane at the area's top-left corner.
    AreaFit fit_{1.0, 0.0, 0.0, 1.0};
};

// The middle of the great-circle arc from start to end that passes through onTheWay (a point of
// the arc between them, which tells the shorter arc from the longer one). Nothing when the ends
// are antipodal, since every great circle through them then has them 90 degrees from its middle.
// Its longitude is continuous from that of onTheWay.
std::optional<ChartPoint> GreatCircleMiddle(const ChartPoint& start, const ChartPoint& end, const ChartPoint& onTheWay);

// The middle of a track: the mean of its legs' middles, each weighted by the leg's chord, on the
// sphere; its longitude continuous from the track's middle point. Nothing for a track of no
// length, or one whose legs balance about the Earth's centre.
std::optional<ChartPoint> TrackMiddle(const std::vector<ChartPoint>& track);

// A gnomonic chart centred on a point, fitted to the points it must show (nothing when one lies
// farther than kGnomonicReachDegrees from the centre) and to those of alsoShown within that reach.
std::optional<GnomonicChart> FitGnomonicChartAbout(const ChartPoint& centre, const std::vector<ChartPoint>& mustShow,
                                                   const std::vector<ChartPoint>& alsoShown, double width,
                                                   double height, const ChartView& view = {});

// The passage's gnomonic chart: centred on the middle of its great circle (greatCircle's middle
// point picks the arc), fitted to the ends, the great circle, the waypoints and every point of
// alsoShown (the tracks that bow away from the great circle) within kGnomonicReachDegrees of the
// centre; what lies farther is drawn only as far as the area reaches. Nothing where an end or a
// waypoint lies farther than kGnomonicReachDegrees from the centre, which only happens for
// passages of some 160 degrees or more.
std::optional<GnomonicChart> FitGnomonicChart(const ChartPoint& start, const ChartPoint& end,
                                              const std::vector<ChartPoint>& greatCircle,
                                              const std::vector<ChartPoint>& waypoints,
                                              const std::vector<ChartPoint>& alsoShown, double width, double height,
                                              const ChartView& view = {});

}  // namespace kavinor
