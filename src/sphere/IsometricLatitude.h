#pragma once
// The isometric latitude of the sphere, the Mercator chart's northing: ln tan(45° + lat/2), which
// is atanh(sin lat) as well. The two forms part in the last bits of a double (for some three
// latitudes in four), and what the charts paint and what the land check answers are held to the
// bit, so each caller keeps the form it has always worked in:
//
// - the chart's, in radians: ln tan, unclamped (infinite at the poles, no number beyond them). The
//   Mercator chart projects with it and cuts its tracks at its latitude limit by it
//   (chart/MercatorChart, chart/PassageTracks, chart/PassageProjection), and the land is painted
//   on that chart by it (render/CoastChartLayer).
// - the shoreline's, in degrees: atanh sin, because each vertex of the shoreline has its sine at
//   hand as it is read (coast/Coastline), and the land check cuts its legs in the same northings
//   (coast/LandCheck). Latitudes past kShoreIsometricClamp are taken as that, so that the bins at
//   the poles keep finite northings.
//
// Latitudes in degrees.

namespace kavinor {

// The chart's: ln tan(45° + lat/2) in radians, and back.
double IsometricLatitude(double latitude);
double LatitudeOfIsometric(double isometric);

// The shoreline's: atanh(sin lat) in degrees, the latitude clamped to +-kShoreIsometricClamp,
// and back.
inline constexpr double kShoreIsometricClamp = 89.99;
double IsometricDegrees(double latitude);
// The same of a latitude within the clamp, from its sine.
double IsometricDegreesOfSine(double sineOfLatitude);
double LatitudeOfIsometricDegrees(double isometric);

}  // namespace kavinor
