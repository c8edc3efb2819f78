#pragma once
// A file written whole or not at all: what is written goes to a temporary file beside the target,
// which replaces the target only once every byte is on disk, so that a failed write (a folder
// that cannot be written, a full disk) leaves an existing file as it was. The route files, the
// printed plan and the chart's pictures are all saved so.

#include <QString>
#include <functional>
#include <optional>
#include <string>

class QIODevice;

namespace kavinor {

// The leads of the messages for the files a navigator saves: the route files and the printed plan
// (the PDF, and the whole plan as JSON from kavinor-route).
inline constexpr const char* kRouteNotWrittenLead = "Не удалось записать маршрут";
inline constexpr const char* kPlanNotWrittenLead = "Не удалось записать план перехода";
// Why, when a write fell short.
inline constexpr const char* kWriteInterrupted = "запись прервана (нет места на диске?), прежний файл не изменён";

// Writes the file through `write`, which gives the reason when it could not form the content.
// Returns the Russian text of the message box when nothing was written: the failure's lead
// ("Не удалось записать маршрут"), the file in «», and why. What already stands at the path and is
// not a plain file (a device such as /dev/null, a folder) is refused and left as it is: it would
// otherwise be replaced by a plain file.
std::optional<std::string> WriteFileWhole(const QString& path, const std::string& failureLead,
                                          const std::function<std::optional<std::string>(QIODevice& device)>& write);

}  // namespace kavinor
