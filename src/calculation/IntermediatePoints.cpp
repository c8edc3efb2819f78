#include "calculation/IntermediatePoints.h"

#include "calculation/Coordinates.h"
#include "platform/Extended.h"

namespace kavinor {

double LongitudeStep(double DL, int NPts)
{
    // The count of divisions is exact in a double.
    const double divisions = static_cast<double>(static_cast<long long>(NPts) + 1);
    return RoundToDouble(Extended(DL) / divisions);
}

double NextPointLongitude(double runningLongitude, double step)
{
    const double advanced = RoundToDouble(Extended(runningLongitude) + step);
    return NormalizeLongitude(advanced);
}

}  // namespace kavinor
