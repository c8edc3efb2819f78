// CSV: the route written as one line a point with its leg's course and distance, the running
// total and, with a speed, the hours and the time; a route read from the lat and lon columns a
// header line names.

#include "routefiles/RouteFormats.h"

#include <QString>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "routefiles/RouteImportTexts.h"
#include "texts/FixedPoint.h"
#include "texts/TimeTexts.h"

namespace kavinor::route_formats {

namespace texts = import_texts;

namespace {

const char* const kCsvHeader = "name,lat,lon,course,distance_nm,total_nm";
const char* const kCsvTimesHeader = ",hours,iso_time";

// A field as RFC 4180 writes one: in quotes, its own quotes doubled, when it holds a comma, a quote
// or a line break, else as it is.
void AppendCsvField(std::string& text, std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        text += field;
        return;
    }
    text += '"';
    for (const char c : field) {
        if (c == '"') text += '"';
        text += c;
    }
    text += '"';
}

}  // namespace

std::string CsvText(const SailingPlan& plan, const std::vector<RoutePoint>& points)
{
    const std::optional<PassageSchedule>& schedule = plan.schedule;
    std::string text = kCsvHeader;
    if (schedule) text += kCsvTimesHeader;
    text += '\n';
    text.reserve(points.size() * (schedule ? 96 : 64));
    // A line: the number, two positions and four values, each within kFixedTextRoom, and a time;
    // a name of the file's goes before it.
    char line[8 * (kFixedTextRoom + 1)];
    for (std::size_t k = 0; k < points.size(); ++k) {
        const RoutePoint& point = points[k];
        char* end = line;
        if (point.name.empty()) end = FormatPointName(line, k);
        else AppendCsvField(text, point.name);
        *end++ = ',';
        end = FormatFixed<kPositionDecimals>(end, point.position.latitude);
        *end++ = ',';
        end = FormatLongitude(end, point.position.longitude);
        *end++ = ',';
        if (point.arrivingLeg && point.arrivingLeg->course) end = FormatFixed<kValueDecimals>(end, *point.arrivingLeg->course);
        *end++ = ',';
        end = FormatFixed<kValueDecimals>(end, point.arrivingLeg ? point.arrivingLeg->distance : 0.0);
        *end++ = ',';
        end = FormatFixed<kValueDecimals>(end, point.MilesFromStart());
        if (schedule) {
            *end++ = ',';
            end = FormatFixed<kHoursDecimals>(end, schedule->Hours(point.MilesFromStart()));
            *end++ = ',';
            if (const std::optional<UtcTime> time = TimeAt(plan, point)) {
                const std::string iso = IsoUtcText(*time);
                end = std::copy(iso.begin(), iso.end(), end);
            }
        }
        *end++ = '\n';
        text.append(line, static_cast<std::size_t>(end - line));
    }
    return text;
}

namespace {

// The records of a CSV text one after another, each field handed over as it is read, so that a
// line of a million fields costs no more than the fields wanted.
class CsvRecords {
public:
    CsvRecords(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter) {}

    // Calls field(column, text) for each field of the next record that is not blank, passing over
    // records with none; returns false at the end of the text.
    template <class Field>
    bool Next(Field&& field)
    {
        bool blank = true;
        while (blank && at_ < text_.size()) {
            for (std::size_t column = 0;; ++column) {
                const bool last = ReadField();
                if (!Trimmed(field_).empty()) {
                    blank = false;
                    field(column, std::string_view(field_));
                }
                if (last) break;
            }
        }
        return !blank;
    }

private:
    // Reads one field into field_; returns whether it ends its record.
    bool ReadField()
    {
        field_.clear();
        bool quoted = false;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (quoted) {
                if (c != '"')
                    field_ += c;
                else if (at_ < text_.size() && text_[at_] == '"')
                    field_ += text_[at_++];
                else
                    quoted = false;
            } else if (c == '"') {
                quoted = true;
            } else if (c == delimiter_) {
                return false;
            } else if (c == '\n') {
                break;
            } else {
                field_ += c;
            }
        }
        if (!field_.empty() && field_.back() == '\r') field_.pop_back();
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    char delimiter_;
    std::string field_;
};

struct CsvColumns {
    std::optional<std::size_t> latitude, longitude, name;
};

bool NamedAny(std::string_view header, std::initializer_list<const char*> names)
{
    const QString name = QString::fromUtf8(header.data(), static_cast<qsizetype>(header.size())).trimmed();
    for (const char* candidate : names)
        if (name.compare(QLatin1StringView(candidate), Qt::CaseInsensitive) == 0) return true;
    return false;
}

CsvColumns ColumnsOfHeader(CsvRecords& records)
{
    CsvColumns columns;
    records.Next([&](std::size_t column, std::string_view header) {
        if (!columns.latitude && NamedAny(header, {"lat", "latitude"})) columns.latitude = column;
        if (!columns.longitude && NamedAny(header, {"lon", "longitude"})) columns.longitude = column;
        if (!columns.name && NamedAny(header, {"name"})) columns.name = column;
    });
    return columns;
}

}  // namespace

std::optional<std::string> ReadCsvRoute(std::string_view text, OpenedRoute& route)
{
    for (const char delimiter : {',', ';', '\t'}) {
        CsvRecords records(text, delimiter);
        const CsvColumns columns = ColumnsOfHeader(records);
        if (!columns.latitude || !columns.longitude) continue;
        PointList points;
        WrittenPoint point;
        while (records.Next([&](std::size_t column, std::string_view field) {
            if (column == columns.latitude) point.latitude = std::string(field);
            if (column == columns.longitude) point.longitude = std::string(field);
            if (column == columns.name) {
                std::string name(Trimmed(field));
                point.name.cut = CutRouteName(name);
                point.name.text = Trimmed(name);
            }
        })) {
            points.Add(std::exchange(point, WrittenPoint{}));
            if (points.Refused()) break;
        }
        route.format = RouteFormat::Csv;
        route.name.clear();
        return points.Into(route);
    }
    return texts::NotXmlOrCsv();
}

}  // namespace kavinor::route_formats
