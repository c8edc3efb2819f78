#pragma once
// Choosing where the route page or the chart page saves, the file and its format, and which route
// file the route page opens.
//
// A dialog offers the formats of its page: the route page the route files and the printed plan
// (.gpx, .rtz in two forms, the voyage as sailed and its own points, .csv, .pdf), the chart page
// its pictures (.png, .svg). The extension typed decides the format among them, in any case,
// whichever filter is chosen (an .rtz the form of the RTZ filter chosen, else the voyage as
// sailed); a name without one of them gets the chosen filter's extension, and when that names a file that is already there the dialog asks
// before it is replaced. The dialog opens in the folder last saved to, with the route format last
// saved in (or PDF when the plan is to be printed to a file, PNG for the chart), both kept in the
// user's settings for the next run;
// a folder that is gone is replaced by the working folder. However the dialog closes, the page
// gives the keyboard back to the button that opened it (GiveFocusBack), also when the window
// manager leaves no window active.

#include <QString>
#include <functional>
#include <optional>

#include "routefiles/RouteFiles.h"

class QWidget;

namespace kavinor {

// What a page saves: the route in one of its formats or the printed plan as a PDF; the chart as
// a picture.
// RtzVoyage: the voyage's own points with each leg's geometry ("RTZ — пункты рейса").
enum class SaveFormat { Gpx, Rtz, RtzVoyage, Csv, Pdf, Png, Svg };

// The route file's format; GPX for the others, which are no route files.
RouteFormat RouteFormatOf(SaveFormat format);

struct SaveTarget {
    QString path;
    SaveFormat format;
};

// The format a file's name asks for by its extension among those the dialog of the chosen
// filter offers; nullopt when it names none of them.
std::optional<SaveFormat> FormatOfName(const QString& path, SaveFormat chosenFilter);

// The file a name typed in the dialog stands for, with the chosen filter's format.
SaveTarget TargetOfTypedName(const QString& typed, SaveFormat chosenFilter);

// The folder and format of the last save, in the user's settings (QSettings "ZALT", "KAVINOR").
class SaveMemory {
public:
    // The folder last saved to while it exists, else the working folder.
    static QString Folder();
    // The route format last saved in (GPX, RTZ or CSV); GPX before the first save.
    static SaveFormat Format();
    // The chart's picture format last saved in; PNG before the first.
    static SaveFormat ChartFormat();
    static void Remember(const SaveTarget& saved);
};

// Asks for the file in the save dialog, modal to the opener's window, proposing the name (without
// extension) in the proposed format among its page's formats; nullopt when the user cancels.
std::optional<SaveTarget> AskSaveTarget(QWidget& opener, SaveFormat proposed, const QString& proposedName);

// Where to save: the file dialog by default; tests put their own choice in its place.
using SaveTargetChooser =
    std::function<std::optional<SaveTarget>(QWidget& opener, SaveFormat proposed, const QString& proposedName)>;

// Asks for a route file to open (GPX, RTZ or CSV), modal to the opener's window, in the folder last
// saved to; nullopt when the user cancels.
std::optional<QString> AskOpenSource(QWidget& opener);

// Which file to open: the file dialog by default; tests put their own choice in its place.
using OpenSourceChooser = std::function<std::optional<QString>(QWidget& opener)>;

// Makes the opener's window active again and gives it the keyboard, after a dialog or a box.
void GiveFocusBack(QWidget& opener);

}  // namespace kavinor
