#include "routefiles/RouteImport.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QXmlStreamReader>
#include <charconv>
#include <cmath>
#include <utility>

#include "routefiles/RouteFormats.h"
#include "routefiles/RouteImportTexts.h"

namespace kavinor {

namespace texts = import_texts;
using namespace route_formats;

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t\r\n";

// A decimal number as XML and CSV write one: blanks about it, a sign, digits with "." as the
// decimal point, perhaps an exponent; nothing else, and nothing that is not finite.
std::optional<double> ReadDecimal(std::string_view text)
{
    text = Trimmed(text);
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// One coordinate of a point from the text the file gives for it; none when it gives none.
std::optional<std::string> ReadCoordinate(Coordinate coordinate, const std::optional<std::string>& written,
                                          FilePointName point, double& value)
{
    if (!written || Trimmed(*written).empty()) return texts::MissingNumber(coordinate, point);
    const std::optional<double> read = ReadDecimal(*written);
    if (!read) return texts::UnreadableNumber(coordinate, point, *written);
    const double limit = coordinate == Coordinate::Latitude ? 90.0 : 180.0;
    if (!(std::fabs(*read) <= limit)) return texts::BeyondRange(coordinate, point, Trimmed(*written));
    value = *read;
    return std::nullopt;
}

std::optional<std::string> ReadXmlRoute(std::string_view bytes, OpenedRoute& route)
{
    // Read through a device, the reader decodes the bytes a piece at a time, not all at once.
    QByteArray raw = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer device(&raw);
    device.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&device);
    while (!xml.atEnd() && !xml.isStartElement()) {
        // Refused before any reference to them is expanded.
        if (xml.readNext() == QXmlStreamReader::DTD && !xml.entityDeclarations().isEmpty())
            return texts::XmlEntitiesDeclared();
    }
    if (xml.hasError()) return texts::XmlUnreadable(xml.lineNumber());
    std::optional<std::string> refusal;
    if (xml.name() == u"gpx")
        refusal = ReadGpx(xml, route);
    else if (xml.name() == u"route")
        refusal = ReadRtz(xml, route);
    else
        return texts::XmlNeitherGpxNorRtz(xml.name().toString().toStdString());
    // A file damaged after its points may have lost some: it is refused whole.
    while (!xml.atEnd()) xml.readNext();
    if (xml.hasError()) return texts::XmlUnreadable(xml.lineNumber());
    return refusal;
}

// XML begins with its markup, in UTF-8 or, with a byte-order mark, in UTF-16.
bool LooksLikeXml(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return true;
    const std::size_t first = bytes.find_first_not_of(kBlanks);
    return first != std::string_view::npos && bytes[first] == '<';
}

}  // namespace

namespace route_formats {

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

void PointList::Add(WrittenPoint written)
{
    seen_ = true;
    if (refusal_) return;
    if (points_.size() == kMaxRoutePoints) {
        refusal_ = texts::TooManyPoints();
        return;
    }
    RouteFilePoint point{{}, std::move(written.name.text), std::move(written.id)};
    const FilePointName named{points_.size() + 1, point.name};
    if (written.positionRepeated) {
        refusal_ = texts::PositionRepeated(named);
        return;
    }
    refusal_ = ReadCoordinate(Coordinate::Latitude, written.latitude, named, point.position.latitude);
    if (!refusal_) refusal_ = ReadCoordinate(Coordinate::Longitude, written.longitude, named, point.position.longitude);
    if (refusal_) return;
    points_.push_back(std::move(point));
    if (written.name.cut) ++namesCut_;
}

std::optional<std::string> PointList::Into(OpenedRoute& route)
{
    if (refusal_) return refusal_;
    if (points_.empty()) return texts::NoPoints();
    if (points_.size() == 1) return texts::OnePoint();
    route.points = std::move(points_);
    route.pointNamesCut = namesCut_;
    route.legs.assign(route.points.size() - 1, LegSailing::RhumbLine);
    return std::nullopt;
}

std::optional<std::string> Attribute(const QXmlStreamReader& xml, QLatin1StringView name)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    const QStringView value = attributes.value(name);
    if (value.isNull()) return std::nullopt;
    return value.toUtf8().toStdString();
}

void NameReader::Add(QStringView piece)
{
    for (const QChar c : piece) {
        if (cut_) return;
        if (kept_.isEmpty() && c.isSpace()) continue;
        // The second half of a character beyond the basic plane is no character of its own.
        if (c.isLowSurrogate() && !kept_.isEmpty() && kept_.back().isHighSurrogate()) {
            kept_ += c;
        } else if (characters_ == kMaxRouteNameCharacters) {
            cut_ = !c.isSpace();
        } else {
            kept_ += c;
            ++characters_;
        }
    }
}

FileName NameReader::Name() const { return {kept_.trimmed().toStdString(), cut_}; }

// As QXmlStreamReader::readElementText(SkipChildElements) reads it, each piece of text handed on
// as it comes.
FileName ElementName(QXmlStreamReader& xml)
{
    NameReader name;
    for (;;) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference: name.Add(xml.text()); break;
        case QXmlStreamReader::StartElement: xml.skipCurrentElement(); break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction: break;
        default:
            return name.Name();
        }
    }
}

FileName AttributeName(const QXmlStreamReader& xml, QLatin1StringView name)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    NameReader reader;
    reader.Add(attributes.value(name));
    return reader.Name();
}

}  // namespace route_formats

std::optional<std::string> ReadRoute(std::string_view bytes, OpenedRoute& route)
{
    if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
    if (Trimmed(bytes).empty()) return texts::NoPoints();
    OpenedRoute read;
    const std::optional<std::string> refusal = LooksLikeXml(bytes) ? ReadXmlRoute(bytes, read) : ReadCsvRoute(bytes, read);
    if (!refusal) route = std::move(read);
    return refusal;
}

std::optional<std::string> OpenRouteFile(const QString& path, OpenedRoute& route)
{
    const std::string shownPath = path.toStdString();
    const auto refused = [&](const std::string& why) { return texts::RouteNotOpened(shownPath, why); };
    const QFileInfo info(path);
    if (!info.exists()) return refused(texts::FileMissing());
    // A device or a pipe could be read for ever.
    if (!info.isFile()) return refused(texts::NotAPlainFile());
    if (info.size() > kMaxRouteFileBytes) return refused(texts::FileTooLarge());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return refused(texts::FileUnreadable());
    // The file may have grown since it was measured: it is read no further than the bound.
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(info.size()));
    char buffer[1 << 16];
    qint64 count = 0;
    while ((count = file.read(buffer, sizeof buffer)) > 0) {
        if (bytes.size() + count > kMaxRouteFileBytes) return refused(texts::FileTooLarge());
        bytes.append(buffer, static_cast<qsizetype>(count));
    }
    if (count < 0) return refused(texts::FileUnreadable());
    if (auto why = ReadRoute(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), route))
        return refused(*why);
    return std::nullopt;
}

bool CutRouteName(std::string& name)
{
    std::size_t characters = 0;
    for (std::size_t at = 0; at < name.size(); ++at) {
        // Every character begins with a byte that is not 10xxxxxx.
        if ((static_cast<unsigned char>(name[at]) & 0xC0) == 0x80) continue;
        if (characters++ == kMaxRouteNameCharacters) {
            name.resize(at);
            return true;
        }
    }
    return false;
}

std::vector<std::string> NamesCutLines(const OpenedRoute& route, bool routeNameTaken)
{
    std::vector<std::string> lines;
    if (route.nameCut && routeNameTaken) lines.push_back(texts::RouteNameCut());
    if (route.pointNamesCut > 0) lines.push_back(texts::PointNamesCut(route.pointNamesCut));
    return lines;
}

std::string OneLineRouteName(const std::string& name)
{
    if (!RouteRefusal(name)) return name;
    QString line = QString::fromStdString(name);
    for (QChar& c : line)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u' ';
    const std::string oneLine = line.simplified().toStdString();
    return RouteRefusal(oneLine) ? std::string() : oneLine;
}

}  // namespace kavinor
