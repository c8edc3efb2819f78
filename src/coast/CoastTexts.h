#pragma once
// What the program says of the shoreline wherever it shows or checks land: the charts' legend,
// the printed plan, the route page and the route tool.

namespace kavinor {

inline constexpr const char* kCoastlineNotAChartText = "Береговая линия GSHHG — не навигационная карта";
inline constexpr const char* kNoCoastlineDataText = "Нет данных береговой линии: суша не показана и не проверена";

}  // namespace kavinor
