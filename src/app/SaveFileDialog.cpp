/*
 * Builds and runs the save and open file dialogs for the route and chart pages, and keeps the last
 * folder and formats in the user's settings. Two constant tables list what each save dialog
 * offers: its filter text, its extension and the word kept in the settings. Every lookup of a
 * format's filter, extension or kept word goes through these tables. AskSaveTarget opens in
 * SaveMemory::Folder, reads which filter was left selected, and turns the typed name into a path
 * and format with TargetOfTypedName, which relies on FormatOfName.
 */
#include "app/SaveFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QWidget>
#include <span>

namespace kavinor {

namespace {

// One format as a dialog offers it: the filter text shown, the extension without its dot, and the
// word stored under the settings keys. The two RTZ forms share an extension but differ in that
// word.
struct OfferedFormat {
    SaveFormat format;
    const char* filter;
    const char* extension;
    const char* kept;  // what the settings keep
};
// The voyage as sailed first: an .rtz typed under another filter is that one.
constexpr OfferedFormat kPlanFormats[] = {
    {SaveFormat::Gpx, "GPX 1.1 (*.gpx)", "gpx", "gpx"},
    {SaveFormat::Rtz, "RTZ 1.0, ECDIS (*.rtz)", "rtz", "rtz"},
    {SaveFormat::RtzVoyage, "RTZ — пункты рейса (*.rtz)", "rtz", "rtz-voyage"},
    {SaveFormat::Csv, "CSV (*.csv)", "csv", "csv"},
    {SaveFormat::Pdf, "PDF (*.pdf)", "pdf", "pdf"},
};
// The chart page's dialog offers only these; every other format belongs to the plan table above.
constexpr OfferedFormat kPictureFormats[] = {
    {SaveFormat::Png, "PNG (*.png)", "png", "png"},
    {SaveFormat::Svg, "SVG (*.svg)", "svg", "svg"},
};
// The route files the route page opens, told apart by what they hold.
constexpr const char* kOpenCaption = "Открыть маршрут";
// The open dialog's filters in order: the first is selected when the dialog opens, and the second
// lets any file be chosen.
constexpr const char* kOpenFilters[] = {"Маршруты GPX, RTZ, CSV (*.gpx *.rtz *.csv)", "Все файлы (*)"};

bool IsPicture(SaveFormat format) { return format == SaveFormat::Png || format == SaveFormat::Svg; }
// Route files are GPX, both RTZ forms and CSV, that is, every format except the pictures and PDF.
bool IsRouteFile(SaveFormat format) { return !IsPicture(format) && format != SaveFormat::Pdf; }

// The formats of the dialog that offers this one.
std::span<const OfferedFormat> OfferedWith(SaveFormat format)
{
    if (IsPicture(format)) return kPictureFormats;
    return kPlanFormats;
}

// Looks the format up in its own dialog's table. A format missing from it falls back to that
// table's first entry, so the three lookups below always return some entry.
const OfferedFormat& Offered(SaveFormat format)
{
    const std::span<const OfferedFormat> offered = OfferedWith(format);
    for (const OfferedFormat& candidate : offered)
        if (candidate.format == format) return candidate;
    return offered.front();
}

QString Filter(SaveFormat format) { return QString::fromUtf8(Offered(format).filter); }
QString Extension(SaveFormat format) { return QString::fromUtf8(Offered(format).extension); }
QString Kept(SaveFormat format) { return QString::fromUtf8(Offered(format).kept); }

const char kFolderKey[] = "save/folder";
const char kFormatKey[] = "save/format";
const char kChartFormatKey[] = "save/chartFormat";

// A new settings object on each call, always under the same organisation and application names, so
// every read and write here goes to the same store.
QSettings UserSettings() { return QSettings(QStringLiteral("ZALT"), QStringLiteral("KAVINOR")); }

// The dialog asked about the name it was given; one that gained an extension afterwards is asked
// about here.
bool MayReplace(QWidget& parent, const QString& path)
{
    // A path with no file behind it needs no question. Otherwise No is the default button, so only
    // an explicit Yes lets the file be replaced.
    if (!QFileInfo::exists(path)) return true;
    const QString question = QStringLiteral("Файл «%1» уже существует. Заменить его?").arg(QFileInfo(path).fileName());
    return QMessageBox::question(&parent, QStringLiteral("Сохранить"), question,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace

RouteFormat RouteFormatOf(SaveFormat format)
{
    // PDF and the pictures, like GPX itself, leave the switch and end as GPX.
    switch (format) {
    case SaveFormat::Rtz: return RouteFormat::Rtz;
    case SaveFormat::RtzVoyage: return RouteFormat::RtzVoyage;
    case SaveFormat::Csv: return RouteFormat::Csv;
    case SaveFormat::Gpx:
    case SaveFormat::Pdf:
    case SaveFormat::Png:
    case SaveFormat::Svg: break;
    }
    return RouteFormat::Gpx;
}

std::optional<SaveFormat> FormatOfName(const QString& path, SaveFormat chosenFilter)
{
    const QString suffix = QFileInfo(path).suffix();
    // Both RTZ filters write .rtz: the one chosen says which.
    if (chosenFilter == SaveFormat::RtzVoyage && suffix.compare(Extension(chosenFilter), Qt::CaseInsensitive) == 0)
        return chosenFilter;
    // Any other filter matches the suffix only against its own dialog's table. For example,
    // 'chart.png' under the GPX filter matches nothing there and gives nullopt.
    for (const OfferedFormat& offered : OfferedWith(chosenFilter))
        if (suffix.compare(QString::fromUtf8(offered.extension), Qt::CaseInsensitive) == 0) return offered.format;
    return std::nullopt;
}

SaveTarget TargetOfTypedName(const QString& typed, SaveFormat chosenFilter)
{
    // A name whose extension the dialog offers keeps its path and takes that extension's format,
    // whichever filter was chosen. For example, 'route.csv' under GPX stays 'route.csv' as Csv.
    if (const auto named = FormatOfName(typed, chosenFilter)) return {typed, *named};
    // "route." has no extension yet: it takes the filter's without a second dot.
    const QString stem = typed.endsWith(QLatin1Char('.')) ? typed.chopped(1) : typed;
    // Otherwise the filter's extension is appended: 'route.txt' under GPX becomes 'route.txt.gpx'.
    return {stem + QLatin1Char('.') + Extension(chosenFilter), chosenFilter};
}

QString SaveMemory::Folder()
{
    const QString folder = UserSettings().value(QString::fromUtf8(kFolderKey)).toString();
    // An empty value, a missing key, or a folder that was deleted or is now a file all fall back
    // to the process's working folder.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    return QDir::currentPath();
}

SaveFormat SaveMemory::Format()
{
    const QString kept = UserSettings().value(QString::fromUtf8(kFormatKey)).toString();
    // Only route-file words count. A kept 'pdf', or any unknown text, gives GPX, so the route
    // dialog never reopens on the PDF filter.
    for (const OfferedFormat& offered : kPlanFormats)
        if (kept == QString::fromUtf8(offered.kept) && IsRouteFile(offered.format)) return offered.format;
    return SaveFormat::Gpx;
}

SaveFormat SaveMemory::ChartFormat()
{
    const QString kept = UserSettings().value(QString::fromUtf8(kChartFormatKey)).toString();
    // An unknown or missing word gives PNG.
    for (const OfferedFormat& offered : kPictureFormats)
        if (kept == QString::fromUtf8(offered.kept)) return offered.format;
    return SaveFormat::Png;
}

void SaveMemory::Remember(const SaveTarget& saved)
{
    QSettings settings = UserSettings();
    // The folder is stored on every save, PDF and pictures included, as the absolute folder of the
    // saved path.
    settings.setValue(QString::fromUtf8(kFolderKey), QFileInfo(saved.path).absolutePath());
    // "Сохранить маршрут…" offers the route's format again; a plan printed to PDF or a chart saved
    // as a picture does not change it.
    if (IsRouteFile(saved.format)) settings.setValue(QString::fromUtf8(kFormatKey), Kept(saved.format));
    if (IsPicture(saved.format)) settings.setValue(QString::fromUtf8(kChartFormatKey), Kept(saved.format));
}

std::optional<SaveTarget> AskSaveTarget(QWidget& opener, SaveFormat proposed, const QString& proposedName)
{
    const QString caption = proposed == SaveFormat::Pdf ? QStringLiteral("Сохранить план перехода в PDF")
                            : IsPicture(proposed)       ? QStringLiteral("Сохранить карту")
                                                        : QStringLiteral("Сохранить маршрут");
    // The proposed format decides which table fills the dialog, so proposing a picture offers only
    // PNG and SVG.
    const std::span<const OfferedFormat> offeredFormats = OfferedWith(proposed);
    QFileDialog dialog(opener.window(), caption, SaveMemory::Folder());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const OfferedFormat& offered : offeredFormats) filters << QString::fromUtf8(offered.filter);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(Filter(proposed));
    // The dialog adds the filter's extension to a bare name itself, and so asks about the right file.
    dialog.setDefaultSuffix(Extension(proposed));
    // Switching filter changes the suffix the dialog adds to a bare name, so the dialog's own
    // overwrite question names the file that will actually be written.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, offeredFormats](const QString& filter) {
        for (const OfferedFormat& offered : offeredFormats)
            if (filter == QString::fromUtf8(offered.filter)) dialog.setDefaultSuffix(QString::fromUtf8(offered.extension));
    });
    // The proposed name gets the proposed extension; for example, 'Passage' proposed as PDF is
    // offered as 'Passage.pdf'.
    dialog.selectFile(proposedName + QLatin1Char('.') + Extension(proposed));

    // Cancelling, or accepting with no file, gives nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // If the selected filter matches no table entry, the proposed format stays the chosen one.
    SaveFormat chosenFilter = proposed;
    for (const OfferedFormat& offered : offeredFormats)
        if (dialog.selectedNameFilter() == QString::fromUtf8(offered.filter)) chosenFilter = offered.format;
    const QString typed = dialog.selectedFiles().constFirst();
    const SaveTarget target = TargetOfTypedName(typed, chosenFilter);
    // The dialog has already asked about the typed name. The new file is checked only when
    // TargetOfTypedName changed the path, and refusing the replacement cancels the save just as
    // the dialog's Cancel would.
    if (target.path != typed && !MayReplace(*opener.window(), target.path)) return std::nullopt;
    return target;
}

std::optional<QString> AskOpenSource(QWidget& opener)
{
    // Opens where the last save went; no separate folder is kept for opening.
    QFileDialog dialog(opener.window(), QString::fromUtf8(kOpenCaption), SaveMemory::Folder());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile lets the dialog accept only a file that exists.
    dialog.setFileMode(QFileDialog::ExistingFile);
    QStringList filters;
    for (const char* filter : kOpenFilters) filters << QString::fromUtf8(filter);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

void GiveFocusBack(QWidget& opener)
{
    QWidget* window = opener.window();
    // The window is activated first, so the focus given to the opener takes effect in an active
    // window.
    window->activateWindow();
    opener.setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace kavinor
