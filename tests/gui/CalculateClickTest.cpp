// A click of the calculate button: what the window shows after a passage, after a failure, and
// how the table's header row and hidden rows behave across clicks.

#include <QToolTip>
#include <functional>
#include <new>

#include "app/Application.h"
#include "calculation/CalculateCommand.h"
#include "calculation/WindowDefaults.h"
#include "GuiTestSupport.h"
#include "platform/Exceptions.h"
#include "platform/MathFunctions.h"

namespace kavinor {
namespace {

// An empty hint means that a click on the defaults leaves the field without a tooltip.
struct FieldShown {
    ResultField field;
    const char* text;
    const char* hint;
};

// Listed in the order the command writes the fields, so a failing click's fieldsWritten count
// selects a prefix of this array.
const FieldShown kDefaultPassage[] = {
    {ResultField::EdDL, "57.900000", " 57 гр. 54.00 мин. E"},
    {ResultField::EdDF, "-69.000000", " 69 гр. 0.00 мин. S"},
    {ResultField::EdLsr, "-152.850000", "152 гр. 51.00 мин. W"},
    {ResultField::EdX, "-0.153356", "Промежуточный параметр х"},
    {ResultField::EdL0, "-144.131247", "144 гр. 7.87 мин. W"},
    {ResultField::EdK0, "-34.164363", ""},
    {ResultField::EdKort, "130.916467", "130 гр. 54.99 мин. N"},
    {ResultField::EdSort, "5234.632111", ""},
    {ResultField::EdMP1, "2766.299541", ""},
    {ResultField::EdMP2, "-1673.066399", ""},
    {ResultField::EdRMP, "-4439.365940", ""},
    {ResultField::EdKlok, "141.955250", "141 гр. 57.31 мин. N"},
    {ResultField::EdSlok, "5256.944875", ""},
};

// Indexed [row][column]; row 0 is the header.
const char* const kDefaultPoints[3][3] = {{"№", "Широта", "Долгота"},
                                          {"1", " 24 гр. 54.39 мин. N", "162 гр. 30.00 мин. W"},
                                          {"2", "  1 гр. 22.31 мин. S", "143 гр. 12.00 мин. W"}};

// Looks the edit up by object name; if no child has that name it returns null, and the checks that
// use it crash rather than fail.
QLineEdit* FieldEdit(const TForm1& form, ResultField field)
{
    return form.findChild<QLineEdit*>(QString::fromUtf8(ControlName(field).data()));
}

QLineEdit* InputEditOf(const TForm1& form, InputEdit edit)
{
    return form.findChild<QLineEdit*>(QString::fromUtf8(ControlName(edit).data()));
}

// A cursor position of 0 means each text is shown from its start.
void ExpectDefaultPassageShown(const TForm1& form)
{
    for (const FieldShown& shown : kDefaultPassage) {
        SCOPED_TRACE(std::string(ControlName(shown.field)));
        EXPECT_EQ(FieldEdit(form, shown.field)->text(), QString::fromUtf8(shown.text));
        EXPECT_EQ(FieldEdit(form, shown.field)->toolTip(), QString::fromUtf8(shown.hint));
        EXPECT_EQ(FieldEdit(form, shown.field)->cursorPosition(), 0);
    }
}

void ExpectDefaultPointsShown(const TForm1& form)
{
    const StringGridModel& table = form.SGPointTable->Model();
    EXPECT_EQ(table.RowCount(), 3);
    // Cell takes the column first, then the row.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < StringGridModel::kColumnCount; ++column)
            EXPECT_EQ(table.Cell(column, row), kDefaultPoints[row][column]) << column << ", " << row;
}

// Puts every input and hemisphere choice back to its default, so the next click reproduces
// kDefaultPassage.
void RestoreDefaultInputs(TForm1& form)
{
    for (const InputEdit edit : kInputEdits)
        InputEditOf(form, edit)->setText(QString::fromUtf8(DefaultEditText(edit).data()));
    form.CBoxFnSN->setCurrentIndex(DefaultSelectedIndex(HemisphereList::CBoxFnSN));
    form.CBoxLnEW->setCurrentIndex(DefaultSelectedIndex(HemisphereList::CBoxLnEW));
    form.CBoxFkSN->setCurrentIndex(DefaultSelectedIndex(HemisphereList::CBoxFkSN));
    form.CBoxLkEW->setCurrentIndex(DefaultSelectedIndex(HemisphereList::CBoxLkEW));
}

TEST_F(FormTest, ClickOnTheDefaultsFillsEveryFieldAndTheTable)
{
    Click();
    ExpectDefaultPassageShown(form);
    ExpectDefaultPointsShown(form);
    // The header row stays fixed while the point count is positive.
    EXPECT_EQ(form.SGPointTable->Model().FixedRows(), 1);
    EXPECT_TRUE(boxes.shown.empty());

    // A second click writes the same texts again.
    Click();
    ExpectDefaultPassageShown(form);
    ExpectDefaultPointsShown(form);
}

TEST_F(FormTest, HintsShowAsTooltipsOnTheResultsThatHaveThem)
{
    // The window must be active before a hover shows a tooltip.
    ShowActive();
    Click();
    QTest::mouseMove(form.EdDL);
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text(), " 57 гр. 54.00 мин. E");

    // No other control has a tooltip to show.
    for (const QWidget* widget : form.findChildren<QWidget*>()) {
        // Result fields are found by pointer comparison against every control the form owns.
        const bool result = std::any_of(std::begin(kResultFields), std::end(kResultFields),
                                        [&](ResultField field) { return FieldEdit(form, field) == widget; });
        if (!result) {
            EXPECT_TRUE(widget->toolTip().isEmpty()) << widget->objectName().toStdString();
        }
    }
}

// prepare edits the form after a successful default click; rowCountSet says whether the table was
// resized before the failure; notices are the texts of the boxes shown before the final error box.
struct FailingClick {
    const char* name;
    std::function<void(TForm1&)> prepare;
    // How many result fields, in the order of writing, the command wrote before it failed.
    int fieldsWritten;
    bool rowCountSet;
    QStringList notices;
    QString boxText;
};

class FailingClickTest : public FormTest, public testing::WithParamInterface<FailingClick> {};

// The same passage run on a first page without a screen: what the command writes up to its
// failure, to hold the form's fields against.
FirstPageWindow ReferenceRun(const TForm1& form)
{
    FirstPageWindow reference;
    for (const InputEdit edit : kInputEdits) reference.SetEditText(edit, form.EditText(edit));
    for (const HemisphereList list : kHemisphereLists) reference.SetSelectedIndex(list, form.SelectedIndex(list));
    // Notices raised by the reference run go to a sink that drops them, so the box count checked
    // after the click covers the click alone.
    const ScopedNoticeSink quiet([](const std::string&) {});
    try {
        // Only Exception is caught, so the reference keeps whatever the command wrote before it
        // failed.
        RunCalculateCommand(reference);
    } catch (const Exception&) {
    }
    return reference;
}

TEST_P(FailingClickTest, LeavesTheWritesBeforeTheFailureAndShowsTheBox)
{
    const FailingClick& failing = GetParam();
    // This first click fills every field, so fields the failing click never reaches must still
    // show the default passage.
    Click();
    ASSERT_TRUE(boxes.shown.empty());

    failing.prepare(form);
    const FirstPageWindow reference = ReferenceRun(form);
    Click();

    ASSERT_EQ(boxes.shown.size(), static_cast<std::size_t>(failing.notices.size()) + 1);
    for (qsizetype i = 0; i < failing.notices.size(); ++i) {
        const MessageBoxRequest& notice = boxes.shown[static_cast<std::size_t>(i)];
        EXPECT_EQ(notice.text, failing.notices[i]);
        EXPECT_EQ(notice.caption, ExecutableFileName());
        EXPECT_TRUE(notice.bringToFront);
    }
    const MessageBoxRequest& box = boxes.shown.back();
    EXPECT_EQ(box.caption, QString::fromUtf8(kApplicationTitle));
    EXPECT_EQ(box.text, failing.boxText);

    for (int i = 0; i < static_cast<int>(std::size(kDefaultPassage)); ++i) {
        const ResultField field = kDefaultPassage[i].field;
        SCOPED_TRACE(std::string(ControlName(field)));
        // For example, EqualLatitudes writes 3: EdDL, EdDF and EdLsr match the reference, and EdX
        // onward keep their default texts.
        if (i < failing.fieldsWritten) {
            EXPECT_EQ(FieldEdit(form, field)->text().toStdString(), reference.FieldText(field));
            // A field without a hint of its own keeps the one it had.
            const std::string hint = kDefaultPassage[i].hint[0] != '\0' ? reference.FieldHint(field) : "";
            EXPECT_EQ(FieldEdit(form, field)->toolTip().toStdString(), hint);
        } else {
            EXPECT_EQ(FieldEdit(form, field)->text(), QString::fromUtf8(kDefaultPassage[i].text));
            EXPECT_EQ(FieldEdit(form, field)->toolTip(), QString::fromUtf8(kDefaultPassage[i].hint));
        }
    }
    const StringGridModel& table = form.SGPointTable->Model();
    // Without a resize the table keeps the three rows and the fixed header of the first click.
    EXPECT_EQ(table.RowCount(), failing.rowCountSet ? reference.PointTable().RowCount() : 3);
    EXPECT_EQ(table.FixedRows(), failing.rowCountSet ? reference.PointTable().FixedRows() : 1);
    // Even when the count changed, row 1's text remains from the first click.
    EXPECT_EQ(table.Cell(1, 1), kDefaultPoints[1][1]);

    // The window works on: the next click on the defaults shows them and no box.
    RestoreDefaultInputs(form);
    Click();
    // An unchanged count means this click showed no box.
    EXPECT_EQ(boxes.shown.size(), static_cast<std::size_t>(failing.notices.size()) + 1);
    ExpectDefaultPassageShown(form);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, FailingClickTest,
    testing::Values(
        FailingClick{"BadTextInTheLastCoordinate", [](TForm1& f) { f.EdLkM->setText("5,4"); }, 0, false, {},
                     "'5,4' is not a valid floating point value."},
        FailingClick{"EmptyDegrees", [](TForm1& f) { f.EdFnG->setText(""); }, 0, false, {},
                     "'' is not a valid floating point value."},
        FailingClick{"EqualLatitudes",
                     [](TForm1& f) {
                         // Makes the end latitude equal the start's, so the command divides by
                         // zero after writing three fields.
                         f.EdFkG->setText("42");
                         f.CBoxFkSN->setCurrentIndex(0);
                     },
                     3, false, {}, "Floating point division by zero."},
        FailingClick{"LatitudeOf90South", [](TForm1& f) { f.EdFkG->setText("90"); }, 12, false,
                     {"log: SING error"}, "Invalid floating point operation."},
        FailingClick{"PointCountNotAnInteger", [](TForm1& f) { f.EdNPts->setText("2.5"); }, 13, false, {},
                     "'2.5' is not a valid integer value."},
        FailingClick{"PointCountMinusOne", [](TForm1& f) { f.EdNPts->setText("-1"); }, 13, true, {},
                     "Floating point division by zero."}),
    [](const testing::TestParamInfo<FailingClick>& info) { return std::string(info.param.name); });

// The form is fresh, so EdSlok, which this click never reaches, is still empty.
TEST_F(FormTest, LatitudeOf90SouthShowsInfinitiesUpToTheFailure)
{
    form.EdFkG->setText("90");
    Click();
    EXPECT_EQ(form.EdMP2->text(), "-INF");
    EXPECT_EQ(form.EdRMP->text(), "-INF");
    EXPECT_TRUE(form.EdSlok->text().isEmpty());
}

// A count of 0 leaves only the header row, which stops being fixed; a later count of 2 does not
// fix it again, although the texts are rewritten.
TEST_F(FormTest, HeaderRowOnceDroppedStaysAnOrdinaryRow)
{
    form.EdNPts->setText("0");
    Click();
    const StringGridModel& table = form.SGPointTable->Model();
    EXPECT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.FixedRows(), 0);
    EXPECT_TRUE(boxes.shown.empty());

    form.EdNPts->setText("2");
    Click();
    EXPECT_EQ(table.FixedRows(), 0);
    ExpectDefaultPointsShown(form);
}

TEST_F(FormTest, RowsHiddenByALowerCountShowTheirTextsAgain)
{
    form.EdNPts->setText("5");
    Click();
    const StringGridModel& table = form.SGPointTable->Model();
    // This is the latitude of row 4, written while the count was 5.
    const std::string fourthRow = table.Cell(1, 4);
    form.EdNPts->setText("1");
    Click();
    ASSERT_EQ(table.RowCount(), 2);
    const std::string firstRow = table.Cell(1, 1);

    // Along the start meridian the table stage fails before it writes row 1.
    form.EdLkG->setText("178");
    form.EdLkM->setText("12");
    form.CBoxLkEW->setCurrentIndex(0);
    form.EdNPts->setText("5");
    Click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Invalid floating point operation.");
    // The table grows back to 6 rows before the failure, so rows hidden since the count of 1 show
    // their older texts again.
    EXPECT_EQ(table.RowCount(), 6);
    EXPECT_EQ(table.Cell(1, 1), firstRow);
    EXPECT_EQ(table.Cell(1, 4), fourthRow);
}

// A window that runs out of memory when the click comes to size its table, after the fields.
class WindowOutOfMemory : public TForm1 {
public:
    // SetPointTableRowCount is called after all result fields are written, so the throw lands
    // after the fields and before the table.
    void SetPointTableRowCount(int count) override
    {
        if (outOfMemory) throw std::bad_alloc();
        TForm1::SetPointTableRowCount(count);
    }
    bool outOfMemory = false;
};

TEST(OutOfMemoryClick, ShowsTheBoxKeepsTheWritesBeforeItAndTheWindowGoesOn)
{
    RecordingBoxes boxes;
    ScopedMessageBoxShower recording{boxes};
    WindowOutOfMemory form;
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    ASSERT_TRUE(boxes.shown.empty());

    form.EdFkG->setText("30");
    const FirstPageWindow reference = ReferenceRun(form);
    // Set only after the reference run and the first click, so the table was sized normally once
    // before.
    form.outOfMemory = true;
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, QString::fromUtf8(kApplicationTitle));
    // bad_alloc is shown as "Out of memory." under the application title.
    EXPECT_EQ(boxes.shown[0].text, "Out of memory.");
    for (const ResultField field : kResultFields)
        EXPECT_EQ(FieldEdit(form, field)->text().toStdString(), reference.FieldText(field)) << ControlName(field);
    // The end latitude of 30 changed the passage, so this proves the fields were rewritten by this
    // click.
    EXPECT_NE(form.EdSort->text(), QString::fromUtf8(kDefaultPassage[7].text));
    // The table is the one of the click before.
    ExpectDefaultPointsShown(form);

    form.outOfMemory = false;
    RestoreDefaultInputs(form);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(boxes.shown.size(), 1u);
    ExpectDefaultPassageShown(form);
    ExpectDefaultPointsShown(form);
}

}  // namespace
}  // namespace kavinor
