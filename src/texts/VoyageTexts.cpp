/*
 * Numbers via-points from one, so index 0 becomes "П1".
 */
#include "texts/VoyageTexts.h"

namespace kavinor {

std::string ViaPointName(std::size_t index) { return "П" + std::to_string(index + 1); }

}  // namespace kavinor
