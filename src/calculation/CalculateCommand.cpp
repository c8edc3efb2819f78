#include "calculation/CalculateCommand.h"

#include <string>
#include <utility>

#include "calculation/Coordinates.h"
#include "calculation/GreatCircle.h"
#include "calculation/IntermediatePoints.h"
#include "calculation/RhumbLine.h"
#include "platform/Conversions.h"
#include "platform/Exceptions.h"
#include "texts/AngleTexts.h"

namespace kavinor {

namespace {

// The hint of X ends in the Cyrillic letter ha.
const char* const kAuxiliaryParameterHint = "Промежуточный параметр х";

// Degree text, minute text, then the hemisphere: each control is read once, in this order.
double ReadCoordinate(const CalculatorWindow& window, InputEdit degreeEdit, InputEdit minuteEdit,
                      HemisphereList hemisphere)
{
    const double degrees = ParseFloatInput(window.EditText(degreeEdit));
    const double minutes = ParseFloatInput(window.EditText(minuteEdit));
    const double magnitude = DegreesAndMinutes(degrees, minutes);
    return WithHemisphere(magnitude, window.SelectedIndex(hemisphere));
}

void Show(CalculatorWindow& window, ResultField field, double value)
{
    window.SetFieldText(field, ValueText(value));
}

}  // namespace

PassageEnds ReadPassageEnds(const CalculatorWindow& window)
{
    const double Fn = ReadCoordinate(window, InputEdit::EdFnG, InputEdit::EdFnM, HemisphereList::CBoxFnSN);
    const double Ln = ReadCoordinate(window, InputEdit::EdLnG, InputEdit::EdLnM, HemisphereList::CBoxLnEW);
    const double Fk = ReadCoordinate(window, InputEdit::EdFkG, InputEdit::EdFkM, HemisphereList::CBoxFkSN);
    const double Lk = ReadCoordinate(window, InputEdit::EdLkG, InputEdit::EdLkM, HemisphereList::CBoxLkEW);
    return {Fn, Ln, Fk, Lk};
}

int ReadPointCount(const CalculatorWindow& window)
{
    const int NPts = ParseIntInput(window.EditText(InputEdit::EdNPts));
    if (NPts > kMaxIntermediatePoints)
        throw Exception("Слишком много промежуточных точек: " + std::to_string(NPts) + " (не более " +
                        std::to_string(kMaxIntermediatePoints) + ")");
    return NPts;
}

PassageSolution RunCalculateCommand(CalculatorWindow& window)
{
    using F = ResultField;

    // Coordinates and differences: all twelve controls are read before anything is written.
    const auto [Fn, Ln, Fk, Lk] = ReadPassageEnds(window);

    const double DL = DifferenceOfLongitude(Ln, Lk);
    Show(window, F::EdDL, DL);
    window.SetFieldHint(F::EdDL, DegMinTextEW(DL));

    const double DF = DifferenceOfLatitude(Fn, Fk);
    Show(window, F::EdDF, DF);
    window.SetFieldHint(F::EdDF, DegMinTextNS(DF));

    const double Lsr = MeanLongitude(Ln, DL);
    Show(window, F::EdLsr, Lsr);
    window.SetFieldHint(F::EdLsr, DegMinTextEW(Lsr));

    // Great circle.
    const double X = AuxiliaryParameter(Fn, Fk, DL);
    Show(window, F::EdX, X);
    window.SetFieldHint(F::EdX, kAuxiliaryParameterHint);

    const double L0 = NodeLongitude(Lsr, X);
    Show(window, F::EdL0, L0);
    window.SetFieldHint(F::EdL0, DegMinTextEW(L0));

    const double K0 = NodeCourse(Fn, Ln, L0);
    Show(window, F::EdK0, K0);

    const double Kort = InitialGreatCircleCourse(Fn, Fk, DL);
    Show(window, F::EdKort, Kort);
    // Courses carry the latitude letters.
    window.SetFieldHint(F::EdKort, DegMinTextNS(Kort));

    const double Sort = GreatCircleDistance(Fn, Fk, DL);
    Show(window, F::EdSort, Sort);

    // Rhumb line.
    const double MP1 = MeridionalParts(Fn);
    Show(window, F::EdMP1, MP1);

    const double MP2 = MeridionalParts(Fk);
    Show(window, F::EdMP2, MP2);

    const double RMP = DifferenceOfMeridionalParts(MP1, MP2);
    Show(window, F::EdRMP, RMP);

    const double Klok = RhumbLineCourse(DL, RMP);
    Show(window, F::EdKlok, Klok);
    window.SetFieldHint(F::EdKlok, DegMinTextNS(Klok));

    const double Slok = RhumbLineDistance(DL, DF, RMP);
    Show(window, F::EdSlok, Slok);

    // Intermediate points: the row count comes before the step and before any row.
    const int NPts = ReadPointCount(window);
    window.SetPointTableRowCount(NPts + 1);
    const double step = LongitudeStep(DL, NPts);
    std::vector<IntermediatePoint> points;
    points.reserve(static_cast<std::size_t>(NPts > 0 ? NPts : 0));
    double longitude = Ln;
    for (int k = 1; k <= NPts; ++k) {
        longitude = NextPointLongitude(longitude, step);
        const double latitude = GreatCircleLatitude(longitude, L0, K0);
        window.SetPointTableCell(0, k, RowNumberText(k));
        window.SetPointTableCell(1, k, DegMinTextNS(latitude));
        window.SetPointTableCell(2, k, DegMinTextEW(longitude));
        points.push_back({latitude, longitude});
    }
    return PassageSolution{Fn, Ln, Fk, Lk, DL, L0, K0, Kort, Sort, Klok, Slok, NPts, std::move(points)};
}

}  // namespace kavinor
