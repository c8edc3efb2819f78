#pragma once
// The passage as a chart draws it, in pixels of a width x height drawing area: the graticule,
// the great circle, the rhumb line, the composite route, the waypoints, the start and the end, on
// the Mercator chart or on the gnomonic one. What a chart cannot show is left out, never drawn
// somewhere else, and the chart says so in one line: on the Mercator chart how many waypoints lie
// beyond its latitude limit; on the gnomonic chart, when an end lies 90 degrees or more from its
// centre, nothing is drawn and the line says why.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "chart/ChartGeometry.h"
#include "chart/PassageTracks.h"

namespace kavinor {

enum class ChartProjection { Mercator, Gnomonic };

// The composite route as the charts take it from the route page: its track, and the waypoints
// the route page numbers and saves with the two touching points among them; longitudes
// continuous from the start. All empty when the plan has no composite route. The limiting
// parallel, signed to the hemisphere it bounds, whenever the plan was given a limit it could
// weigh the passage against, whether it bites or not.
struct CompositeChartRoute {
    std::vector<ChartPoint> track;
    std::vector<ChartPoint> waypoints;
    std::size_t firstTouchIndex = 0;
    std::size_t secondTouchIndex = 0;
    std::optional<double> limitLatitude;
};

// The tracks of a passage; longitudes continuous from the start.
struct PassageRoute {
    std::vector<ChartPoint> greatCircle;
    // From the start to the end, both exact.
    std::vector<ChartPoint> rhumbLine;
    // The great circle's waypoints, the first after the start first.
    std::vector<ChartPoint> points;
    // A route sailed in parts, such as a great circle to a limiting parallel, along it and on;
    // empty when there is none. Its waypoints and their touching points as in CompositeChartRoute.
    std::vector<ChartPoint> compositeRoute;
    std::vector<ChartPoint> compositeWaypoints;
    std::size_t firstTouchIndex = 0;
    std::size_t secondTouchIndex = 0;
    // The great circle's vertices that lie on the passage, ends included.
    std::vector<ChartPoint> vertices;
    // The limiting parallel, signed; none without a limit.
    std::optional<double> limitLatitude;
    // The voyage through the navigator's via-points: its track from the start through them to the
    // end, and the via-points themselves. While the track is shown the charts are fitted to it
    // (the gnomonic chart centred on its middle) and the passage's own great circle and rhumb
    // line are drawn thin; empty without a voyage.
    std::vector<ChartPoint> voyageTrack;
    std::vector<ChartPoint> viaPoints;
    // Where a track enters or leaves land, each within half a turn of the passage's middle
    // meridian; empty when none does.
    std::vector<ChartPoint> landCrossings;
};

PassageRoute RouteOf(const Passage& passage);
// The route with this voyage in place of the one it had, longitudes made continuous from the
// start (each point next to the one before): a track of positions in order from the start to the
// end, and the via-points in order. An empty track shows no voyage.
void SetVoyage(PassageRoute& route, const std::vector<GeoPosition>& viaPoints, const std::vector<GeoPosition>& track);
// The route with these places where a track enters or leaves land in place of the ones it had.
void SetLandCrossings(PassageRoute& route, const std::vector<GeoPosition>& crossings);
// The route with this composite route in place of the one it had.
void SetCompositeRoute(PassageRoute& route, CompositeChartRoute composite);

struct ProjectedPassage {
    // False when the chart cannot show the passage at all: then only the note is said.
    bool drawn = false;
    std::vector<GraticuleLine> meridians;
    std::vector<GraticuleLine> parallels;
    std::vector<PixelPolyline> greatCircle;
    std::vector<PixelPolyline> rhumbLine;
    std::vector<PixelPolyline> compositeRoute;
    std::vector<PixelPolyline> voyageTrack;
    // The voyage's via-points, via-point k at index k; nothing where the chart does not show it.
    std::vector<std::optional<PixelPoint>> viaPoints;
    // The places where a track enters or leaves land that the chart shows.
    std::vector<PixelPoint> landCrossings;
    // The waypoints the chart numbers: the composite route's when there is one, else the great
    // circle's. Waypoint k (the start being 0) at index k - 1; nothing where the chart does not
    // show it.
    std::vector<std::optional<PixelPoint>> points;
    // The indices in points of the composite route's touching points; none without one.
    std::vector<std::size_t> touchingPoints;
    std::optional<PixelPoint> start;
    std::optional<PixelPoint> end;
    // The vertices the chart shows, with their latitudes.
    struct Vertex {
        double latitude;
        PixelPoint place;
    };
    std::vector<Vertex> vertices;
    // The limiting parallel where it crosses the area, its label left to the caller; none
    // without a limit or where the area does not reach it.
    std::optional<GraticuleLine> limit;
    // Miles to a pixel at the latitude of the middle of the area, on the Mercator chart; none on
    // the gnomonic chart, whose scale changes across it.
    std::optional<double> milesPerPixel;
    // Parts of the area that lie beyond the chart: the Mercator chart's latitudes past its limit
    // (rows across the area, from top to bottom), shaded so that the track's cut shows where the
    // chart ends, then the columns on either side of a whole turn of longitude.
    struct Band {
        double top;
        double bottom;
        double left;
        double right;
    };
    std::vector<Band> beyondTheChart;
    // The columns of the area the chart is drawn in: all of it but the Mercator chart's blank
    // columns beyond a whole turn of longitude.
    double shownLeft = 0.0;
    double shownRight = 0.0;
    // Where the chart stands in the area: pixel (px, py) is the projected place
    // (originX + px / scale, originY - py / scale); fitScale is the scale of the whole passage.
    AreaFit frame{};
    // The point the gnomonic chart touches the sphere at; none on the Mercator chart.
    std::optional<ChartPoint> gnomonicCentre;
    // The chart's line about what it leaves out; empty when it shows everything.
    std::string note;
};

// The passage seen through the view; points, markers and ends outside the area are left out
// (nothing in points), without a word, since zooming in leaves them there.
ProjectedPassage ProjectPassage(const PassageRoute& route, ChartProjection projection, double width, double height,
                                const ChartView& view = {});

// The length of a scale bar: the longest round figure of miles (1, 2 or 5 times a power of ten,
// from 0.1 up) no longer than mostMiles; 0 when even 0.1 mile is longer.
double ScaleBarMiles(double mostMiles);

// The place of the sphere under a pixel of the drawn chart, its longitude from -180 up to 180;
// none where the chart shows nothing (beyond the Mercator chart's latitude limit or its turn of
// longitude) or the passage is not drawn. Every place of the gnomonic chart's plane is one of the
// hemisphere about its centre.
std::optional<ChartPoint> PositionAtPixel(const ProjectedPassage& passage, const PixelPoint& pixel);

}  // namespace kavinor
