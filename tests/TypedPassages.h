#pragma once
// Passages as the navigator types them, worked out by the calculate command: each typed as the
// first page's fields hold it, or by its ends in signed degrees.

#include <cmath>
#include <stdexcept>
#include <string>

#include "calculation/CalculateCommand.h"
#include "FirstPageWindow.h"
#include "passage/Passage.h"

namespace kavinor {

struct TypedPassage {
    const char* name;
    // Degrees, minutes and the hemisphere's item (0 north or east, 1 south or west).
    const char *fnDegrees, *fnMinutes;
    int fnHemisphere;
    const char *lnDegrees, *lnMinutes;
    int lnHemisphere;
    const char *fkDegrees, *fkMinutes;
    int fkHemisphere;
    const char *lkDegrees, *lkMinutes;
    int lkHemisphere;
    const char* points;
};

inline constexpr TypedPassage kDefaultPassage{
    "default", "42", "0", 0, "178", "12", 0, "27", "0", 1, "123", "54", 1, "2"};
// The great circle passes within a quarter of a degree of the North Pole; its eight points lie
// from 89°18' to 89°45' N.
inline constexpr TypedPassage kHighLatitudePassage{
    "high latitude", "70", "0", 0, "10", "12", 0, "60", "0", 0, "170", "54", 1, "8"};
inline constexpr TypedPassage kSydneyToCallao{
    "Sydney to Callao", "33", "52", 1, "151", "13", 0, "12", "3", 1, "77", "9", 1, "20"};
inline constexpr TypedPassage kEnglishChannel{
    "English Channel", "50", "10", 0, "1", "30", 1, "49", "40", 0, "2", "10", 0, "5"};
// Over the 180th meridian with the vertex, 32°59.7' N, on the passage: a limit of 30° N gives a
// composite route.
inline constexpr TypedPassage kNorthPacific{
    "North Pacific", "25", "0", 0, "140", "0", 0, "20", "0", 0, "120", "0", 1, "4"};
// Exactly antipodal ends: every great circle through them is half the Earth, so there is no
// passage.
inline constexpr TypedPassage kAntipodes{
    "antipodes", "10", "0", 0, "20", "0", 0, "10", "0", 1, "160", "0", 1, "3"};

// Passages the first page stops on with a floating-point fault; the other pages work them out
// from their ends.
inline constexpr TypedPassage kAlongAParallel{
    "along a parallel", "37", "0", 0, "76", "0", 1, "37", "0", 0, "9", "0", 1, "5"};
inline constexpr TypedPassage kFromTheEquator{
    "from the equator", "0", "0", 0, "80", "0", 1, "50", "0", 0, "5", "0", 1, "4"};
inline constexpr TypedPassage kAlongTheEquator{
    "along the equator", "0", "0", 0, "10", "0", 0, "0", "0", 0, "70", "0", 0, "3"};
inline constexpr TypedPassage kAlongAMeridian{
    "along a meridian", "42", "0", 0, "178", "12", 0, "27", "0", 1, "178", "12", 0, "4"};
inline constexpr TypedPassage kStartOnTheEquator{
    "start on the equator", "0", "0", 0, "10", "0", 1, "20", "0", 0, "60", "0", 1, "3"};
inline constexpr TypedPassage kUpAMeridian{
    "up a meridian", "10", "0", 0, "20", "0", 0, "30", "0", 0, "20", "0", 0, "2"};
// A difference of longitude of exactly 180 degrees: the great circle runs up the start's meridian
// over the North Pole and down the end's.
inline constexpr TypedPassage kOverTheNorthPole{
    "over the North Pole", "60", "0", 0, "0", "0", 0, "70", "0", 0, "180", "0", 0, "2"};

// From the Channel's approaches to the Tasman Sea, 50 N 5 W to 40 S 170 E with four points: the
// great circle runs near the North Pole, and the passage's box is much taller than it is wide.
inline constexpr TypedPassage kChannelToTasman{
    "Channel to Tasman", "50", "0", 0, "5", "0", 1, "40", "0", 1, "170", "0", 0, "4"};

// Ocean passages a navigator plans on, where the great circle saves tens and hundreds of miles on
// the rhumb line: 49°50' N 6°00' W to 40°30' N 73°50' W, and 35°27' N 139°39' E to 37°48' N
// 122°25' W.
inline constexpr TypedPassage kChannelToNewYork{
    "Channel to New York", "49", "50", 0, "6", "0", 1, "40", "30", 0, "73", "50", 1, "10"};
inline constexpr TypedPassage kYokohamaToSanFrancisco{
    "Yokohama to San Francisco", "35", "27", 0, "139", "39", 0, "37", "48", 0, "122", "25", 1, "10"};

inline FirstPageWindow TypedWindow(const TypedPassage& passage)
{
    FirstPageWindow window;
    window.SetEditText(InputEdit::EdFnG, passage.fnDegrees);
    window.SetEditText(InputEdit::EdFnM, passage.fnMinutes);
    window.SetSelectedIndex(HemisphereList::CBoxFnSN, passage.fnHemisphere);
    window.SetEditText(InputEdit::EdLnG, passage.lnDegrees);
    window.SetEditText(InputEdit::EdLnM, passage.lnMinutes);
    window.SetSelectedIndex(HemisphereList::CBoxLnEW, passage.lnHemisphere);
    window.SetEditText(InputEdit::EdFkG, passage.fkDegrees);
    window.SetEditText(InputEdit::EdFkM, passage.fkMinutes);
    window.SetSelectedIndex(HemisphereList::CBoxFkSN, passage.fkHemisphere);
    window.SetEditText(InputEdit::EdLkG, passage.lkDegrees);
    window.SetEditText(InputEdit::EdLkM, passage.lkMinutes);
    window.SetSelectedIndex(HemisphereList::CBoxLkEW, passage.lkHemisphere);
    window.SetEditText(InputEdit::EdNPts, passage.points);
    return window;
}

inline PassageSolution Solve(const TypedPassage& passage)
{
    FirstPageWindow window = TypedWindow(passage);
    return RunCalculateCommand(window);
}

// What the pages beyond the first show after a click on the typed passage, whether the first page
// completed or stopped.
inline PassageOutcome WorkOut(const TypedPassage& passage)
{
    FirstPageWindow window = TypedWindow(passage);
    return WorkOutPassage(window);
}

// The passage of a typed passage that has one; std::bad_optional_access for one that has none.
inline Passage PassageOf(const TypedPassage& passage) { return WorkOut(passage).passage.value(); }

inline void TypeCoordinate(FirstPageWindow& window, InputEdit degrees, InputEdit minutes, HemisphereList hemisphere,
                           double value)
{
    window.SetEditText(degrees, std::to_string(std::fabs(value)));
    window.SetEditText(minutes, "0");
    window.SetSelectedIndex(hemisphere, value < 0 ? 1 : 0);
}

// The passage between the ends in signed degrees, north and east positive, typed as whole degrees
// with their decimals and no minutes, with so many points; std::runtime_error, saying why, for ends
// that have none.
inline Passage PassageOf(const PassageEnds& ends, int points)
{
    FirstPageWindow window;
    TypeCoordinate(window, InputEdit::EdFnG, InputEdit::EdFnM, HemisphereList::CBoxFnSN, ends.Fn);
    TypeCoordinate(window, InputEdit::EdLnG, InputEdit::EdLnM, HemisphereList::CBoxLnEW, ends.Ln);
    TypeCoordinate(window, InputEdit::EdFkG, InputEdit::EdFkM, HemisphereList::CBoxFkSN, ends.Fk);
    TypeCoordinate(window, InputEdit::EdLkG, InputEdit::EdLkM, HemisphereList::CBoxLkEW, ends.Lk);
    window.SetEditText(InputEdit::EdNPts, std::to_string(points));
    PassageOutcome outcome = WorkOutPassage(window);
    if (!outcome.passage) throw std::runtime_error(outcome.noPassage);
    return *outcome.passage;
}

}  // namespace kavinor
