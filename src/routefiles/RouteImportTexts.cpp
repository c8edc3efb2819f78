/*
 * Builds the Russian lines shown when a route file is refused, when its names were cut, and for
 * the route check. Text taken from the file, such as a point's name or a written number, goes
 * through Shown, which puts it on one line and cuts it to kShownFileTextLength characters. A point
 * is named through PointNamed by its number and, when it has one, its name in «». A count picks
 * its noun form through RussianFormAfter from its written figure. The functions keep no state and
 * can be called in any order.
 */
#include "routefiles/RouteImportTexts.h"

#include <QString>

#include "routefiles/RouteImport.h"
#include "texts/MileTexts.h"
#include "texts/RussianCounts.h"

namespace kavinor::import_texts {

namespace {

// The forms are for one, two and five, in that order, and RussianFormAfter picks one of them for a
// figure.
constexpr RussianForms kLegForms{"плавание", "плавания", "плаваний"};
constexpr RussianForms kFaultForms{"замечание", "замечания", "замечаний"};
// After "длиннее": of one character, of two, of five.
constexpr RussianForms kLongerThanForms{"символа", "символов", "символов"};

std::string Number(std::size_t n) { return std::to_string(n); }

// A text from the file on one line of the window: control characters as blanks, no more than
// kShownFileTextLength characters. Bytes that are no UTF-8 show as the replacement character.
std::string Shown(std::string_view text)
{
    // Bytes that are not valid UTF-8 still produce a line here, so a broken name can still be
    // shown.
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) c = u' ';
    // simplified() trims the ends and turns each run of blanks into a single space, including the
    // blanks just made from control characters. A name written over several lines therefore reads
    // as one line.
    shown = shown.simplified();
    // For example, a 50-character name keeps its first 40 characters and gains "…", making 41 in
    // all.
    if (shown.size() > static_cast<qsizetype>(kShownFileTextLength))
        shown = shown.left(static_cast<qsizetype>(kShownFileTextLength)) + QStringLiteral("…");
    return shown.toStdString();
}

std::string Quoted(std::string_view text) { return "«" + Shown(text) + "»"; }

// "пункта 3 «Cape Race»": the point in the case the noun gives.
std::string PointNamed(const char* noun, FilePointName point)
{
    std::string text = noun;
    text += ' ';
    text += Number(point.number);
    // The test is on the shown form. A name made only of blanks or control characters therefore
    // adds no empty «» after the number.
    if (!Shown(point.name).empty()) {
        text += ' ';
        text += Quoted(point.name);
    }
    return text;
}

std::string OfPoint(FilePointName point) { return PointNamed("пункта", point); }

// Named gives the nominative, as the subject of a sentence. Genitive follows "нет", as in "у
// пункта 2 нет широты".
const char* Named(Coordinate coordinate) { return coordinate == Coordinate::Latitude ? "широта" : "долгота"; }
const char* Genitive(Coordinate coordinate) { return coordinate == Coordinate::Latitude ? "широты" : "долготы"; }

// The figure is formed once and used both in the text and to choose the noun. For example, 256
// with kLongerThanForms gives "256 символов".
std::string Counted(std::size_t count, const RussianForms& forms)
{
    const std::string figure = Number(count);
    return figure + " " + RussianFormAfter(figure, forms);
}

}  // namespace

std::string NotXmlOrCsv() { return "файл не XML и не CSV со столбцами lat и lon"; }

std::string XmlUnreadable(long long line) { return "файл не читается как XML: ошибка в строке " + std::to_string(line); }

std::string XmlNeitherGpxNorRtz(std::string_view rootName)
{
    return "XML-файл не GPX и не RTZ: его корневой элемент " + Quoted(rootName);
}

std::string XmlEntitiesDeclared()
{
    return "файл объявляет в DOCTYPE свои сущности XML, маршрут с ними не открывается";
}

std::string NoPoints() { return "в файле нет пунктов маршрута"; }

std::string OnePoint() { return "в маршруте один пункт, а нужны хотя бы два"; }

// The limit is printed from kMaxRoutePoints, so this text stays in step with the limit that
// refuses the file.
std::string TooManyPoints() { return "в маршруте больше " + Number(kMaxRoutePoints) + " пунктов"; }

std::string BeyondRange(Coordinate coordinate, FilePointName point, std::string_view written)
{
    // A latitude past 90° in either direction lies beyond a pole, and a longitude's bound is 180°.
    // The written value is shown without quotes.
    const char* beyond = coordinate == Coordinate::Latitude ? " за полюсом: " : " больше 180°: ";
    return std::string(Named(coordinate)) + " " + OfPoint(point) + beyond + Shown(written);
}

std::string UnreadableNumber(Coordinate coordinate, FilePointName point, std::string_view written)
{
    return std::string(Named(coordinate)) + " " + OfPoint(point) + " не читается как число: " + Quoted(written);
}

std::string MissingNumber(Coordinate coordinate, FilePointName point)
{
    return "у " + OfPoint(point) + " нет " + Genitive(coordinate);
}

std::string UnknownGeometryType(FilePointName point, std::string_view written)
{
    return "плавание к " + PointNamed("пункту", point) + " не Orthodrome и не Loxodrome: " + Quoted(written);
}

std::string PositionRepeated(FilePointName point)
{
    return "у " + PointNamed("пункта", point) + " не одно место: в нём больше одного <position>";
}

// 64 × 1024 × 1024 divided by 1024 × 1024 gives "файл больше 64 МБ". Because the division is on
// integers, a limit that is not a whole number of megabytes would lose its fraction.
std::string FileTooLarge() { return "файл больше " + Number(kMaxRouteFileBytes / (1024 * 1024)) + " МБ"; }

std::string NotAPlainFile() { return "это не файл"; }

std::string FileMissing() { return "файла нет"; }

std::string FileUnreadable() { return "файл не читается"; }

std::string RouteNameCut()
{
    return "Название маршрута длиннее " + Counted(kMaxRouteNameCharacters, kLongerThanForms) + ": оставлены первые " +
           Number(kMaxRouteNameCharacters);
}

std::string PointNamesCut(std::size_t count)
{
    // The count of points follows a colon as a bare figure, so it needs no noun form of its own.
    return "Пунктов с названием длиннее " + Counted(kMaxRouteNameCharacters, kLongerThanForms) + ": " + Number(count) +
           "; у каждого оставлены первые " + Number(kMaxRouteNameCharacters);
}

std::string RouteNotOpened(std::string_view path, std::string_view why)
{
    // The path is inserted as given and does not go through Shown, so it is neither cut nor put on
    // one line.
    return "Не удалось открыть маршрут из файла «" + std::string(path) + "»: " + std::string(why);
}

// For example, a legCount of 4 gives "Проверка маршрута: 4" followed by the form from kLegForms
// that RussianFormAfter picks for that figure.
std::string CheckLead(std::size_t legCount) { return "Проверка маршрута: " + Counted(legCount, kLegForms); }

std::string LegOfCheck(bool longest, double miles, std::string_view from, std::string_view to)
{
    // The from and to labels are inserted as given, joined by an en dash.
    return std::string(longest ? "самое длинное " : "самое короткое ") + MilesText(miles) + " (" + std::string(from) +
           "–" + std::string(to) + ")";
}

std::string CoincidentPoints(std::string_view first, std::string_view second)
{
    return "пункты " + std::string(first) + " и " + std::string(second) + " совпадают";
}

std::string AntipodalPoints(std::string_view first, std::string_view second)
{
    return "пункты " + std::string(first) + " и " + std::string(second) + " диаметрально противоположны";
}

std::string DuplicateId(std::string_view id, std::string_view first, std::string_view repeat)
{
    // Only the id is quoted and shown; the two point labels are inserted as given.
    return "id " + Quoted(id) + " повторяется у пунктов " + std::string(first) + " и " + std::string(repeat);
}

std::string FurtherFaults(std::size_t count) { return "и ещё " + Counted(count, kFaultForms); }

std::string NoFaults() { return "в файле замечаний нет"; }

}  // namespace kavinor::import_texts
