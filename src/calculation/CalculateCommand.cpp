#include "calculation/CalculateCommand.h"

#include <optional>
#include <string>
#include <utility>

#include "calculation/Coordinates.h"
#include "calculation/GreatCircle.h"
#include "calculation/IntermediatePoints.h"
#include "calculation/RhumbLine.h"
#include "platform/Conversions.h"
#include "platform/Exceptions.h"
#include "platform/MathFunctions.h"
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

// The result's text, then its hint where it has one: formed into the one buffer in turn.
class ResultWriter {
public:
    explicit ResultWriter(CalculatorWindow& window) : window_(window) {}

    void Show(ResultField field, double value) { window_.SetFieldText(field, ValueText(value, text_)); }
    void HintNS(ResultField field, double value) { window_.SetFieldHint(field, DegMinTextNS(value, text_)); }
    void HintEW(ResultField field, double value) { window_.SetFieldHint(field, DegMinTextEW(value, text_)); }
    void Hint(ResultField field, std::string_view hint) { window_.SetFieldHint(field, hint); }

private:
    CalculatorWindow& window_;
    AngleTextBuffer text_;
};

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
    ResultWriter out(window);
    // The courses, the distance and the meridional parts take the sines and cosines of the same
    // few angles again and again; every row of the table has angles of its own.
    std::optional<ScopedSharedSinesAndCosines> sharedAngles(std::in_place);

    const double DL = DifferenceOfLongitude(Ln, Lk);
    out.Show(F::EdDL, DL);
    out.HintEW(F::EdDL, DL);

    const double DF = DifferenceOfLatitude(Fn, Fk);
    out.Show(F::EdDF, DF);
    out.HintNS(F::EdDF, DF);

    const double Lsr = MeanLongitude(Ln, DL);
    out.Show(F::EdLsr, Lsr);
    out.HintEW(F::EdLsr, Lsr);

    // Great circle.
    const double X = AuxiliaryParameter(Fn, Fk, DL);
    out.Show(F::EdX, X);
    out.Hint(F::EdX, kAuxiliaryParameterHint);

    const double L0 = NodeLongitude(Lsr, X);
    out.Show(F::EdL0, L0);
    out.HintEW(F::EdL0, L0);

    const double K0 = NodeCourse(Fn, Ln, L0);
    out.Show(F::EdK0, K0);

    const double Kort = InitialGreatCircleCourse(Fn, Fk, DL);
    out.Show(F::EdKort, Kort);
    // Courses carry the latitude letters.
    out.HintNS(F::EdKort, Kort);

    const double Sort = GreatCircleDistance(Fn, Fk, DL);
    out.Show(F::EdSort, Sort);

    // Rhumb line.
    const double MP1 = MeridionalParts(Fn);
    out.Show(F::EdMP1, MP1);

    const double MP2 = MeridionalParts(Fk);
    out.Show(F::EdMP2, MP2);

    const double RMP = DifferenceOfMeridionalParts(MP1, MP2);
    out.Show(F::EdRMP, RMP);

    const double Klok = RhumbLineCourse(DL, RMP);
    out.Show(F::EdKlok, Klok);
    out.HintNS(F::EdKlok, Klok);

    const double Slok = RhumbLineDistance(DL, DF, RMP);
    out.Show(F::EdSlok, Slok);

    sharedAngles.reset();

    // Intermediate points: the row count comes before the step and before any row.
    const int NPts = ReadPointCount(window);
    window.SetPointTableRowCount(NPts + 1);
    const double step = LongitudeStep(DL, NPts);
    std::vector<IntermediatePoint> points;
    points.reserve(static_cast<std::size_t>(NPts > 0 ? NPts : 0));
    const GreatCircleLatitudes greatCircle(L0, K0);
    double longitude = Ln;
    AngleTextBuffer text;
    for (int k = 1; k <= NPts; ++k) {
        longitude = NextPointLongitude(longitude, step);
        const double latitude = greatCircle.At(longitude);
        window.SetPointTableCell(0, k, RowNumberText(k, text));
        window.SetPointTableCell(1, k, DegMinTextNS(latitude, text));
        window.SetPointTableCell(2, k, DegMinTextEW(longitude, text));
        points.push_back({latitude, longitude});
    }
    return PassageSolution{Fn, Ln, Fk, Lk, DL, L0, K0, Kort, Sort, Klok, Slok, NPts, std::move(points)};
}

}  // namespace kavinor
