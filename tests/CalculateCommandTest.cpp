// The Calculate command end to end on a recording window: the order of its writes, where each
// failure stops it, and what the table keeps between runs.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calculation/CalculateCommand.h"
#include "platform/Conversions.h"
#include "platform/Exceptions.h"
#include "platform/MathFunctions.h"
#include "tools/batch/BatchWindow.h"

namespace kavinor {
namespace {

using Json = nlohmann::ordered_json;

// What one Click leaves behind: the window's recorded events, the exception class and box text
// when the command throws, and any notices sent to the sink during the run.
struct ClickResult {
    Json events;
    std::string errorClass;  // empty when the command ran to its end
    std::string box;
    std::vector<std::string> notices;
};

class CalculateCommandTest : public ::testing::Test {
protected:
    // Runs the command once and turns any thrown Exception into the class name and box text, so a
    // failing run does not end the test and its partial writes can still be checked.
    ClickResult Click()
    {
        ClickResult run;
        // The sink lives only for this call, so notices are collected only while this one run is
        // in progress.
        ScopedNoticeSink sink([&](const std::string& notice) { run.notices.push_back(notice); });
        try {
            RunCalculateCommand(window);
        } catch (const Exception& e) {
            run.errorClass = e.ClassName();
            run.box = ExceptionBoxText(e.Message());
        }
        // Events are taken after the try block, so a run that threw still reports every write it
        // made before the throw. The repeated click in the first test expects only the second
        // run's events, so each call must return just that run's events.
        run.events = window.TakeEvents();
        return run;
    }

    // std::map applies edits in key order rather than the order written. Rows that put bad text in
    // two controls therefore show the command's own read order: the text named in the box is the
    // one it read first.
    void Set(std::map<InputEdit, std::string> edits, std::map<HemisphereList, int> lists = {})
    {
        for (auto& [edit, text] : edits) window.SetEditText(edit, text);
        for (auto& [list, index] : lists) window.SetSelectedIndex(list, index);
    }

    // The fields whose text was written, in order.
    static std::vector<std::string> TextWrites(const Json& events)
    {
        std::vector<std::string> fields;
        // Each event is an array whose first element is its kind. Only "text" writes are kept;
        // hints, the row count and cells are skipped.
        for (const auto& e : events)
            if (e[0] == "text") fields.push_back(e[1]);
        return fields;
    }

    BatchWindow window;
};

// The order in which the command writes its result texts. A run that stops after n text writes has
// written exactly FirstFields(n).
const std::vector<std::string> kAllFields = {"EdDL", "EdDF", "EdLsr", "EdX", "EdL0", "EdK0", "EdKort",
                                             "EdSort", "EdMP1", "EdMP2", "EdRMP", "EdKlok", "EdSlok"};

// n must not exceed 13, the size of kAllFields.
std::vector<std::string> FirstFields(std::size_t n) { return {kAllFields.begin(), kAllFields.begin() + n}; }

TEST_F(CalculateCommandTest, DefaultPassageWritesEverythingInOrder)
{
    const ClickResult run = Click();
    EXPECT_EQ(run.errorClass, "");
    EXPECT_TRUE(run.notices.empty());
    // EdK0, EdSort, EdMP1, EdMP2, EdRMP and EdSlok get a text but no hint. A negative value picks
    // the S or W side: -69 gives " 69 гр. 0.00 мин. S". Minutes are the fraction times 60: EdLsr
    // -152.85 gives 0.85 × 60 = 51.00. Cells are addressed column then row, and the row count 3 is
    // two points plus the header.
    const Json expected = Json::parse(R"([
        ["text","EdDL","57.900000"],["hint","EdDL"," 57 гр. 54.00 мин. E"],
        ["text","EdDF","-69.000000"],["hint","EdDF"," 69 гр. 0.00 мин. S"],
        ["text","EdLsr","-152.850000"],["hint","EdLsr","152 гр. 51.00 мин. W"],
        ["text","EdX","-0.153356"],["hint","EdX","Промежуточный параметр х"],
        ["text","EdL0","-144.131247"],["hint","EdL0","144 гр. 7.87 мин. W"],
        ["text","EdK0","-34.164363"],
        ["text","EdKort","130.916467"],["hint","EdKort","130 гр. 54.99 мин. N"],
        ["text","EdSort","5234.632111"],
        ["text","EdMP1","2766.299541"],["text","EdMP2","-1673.066399"],["text","EdRMP","-4439.365940"],
        ["text","EdKlok","141.955250"],["hint","EdKlok","141 гр. 57.31 мин. N"],
        ["text","EdSlok","5256.944875"],
        ["rowCount",3],
        ["cell",0,1,"1"],["cell",1,1," 24 гр. 54.39 мин. N"],["cell",2,1,"162 гр. 30.00 мин. W"],
        ["cell",0,2,"2"],["cell",1,2,"  1 гр. 22.31 мин. S"],["cell",2,2,"143 гр. 12.00 мин. W"]])");
    // The whole JSON array is compared, so the order of writes counts as well as their values.
    EXPECT_EQ(run.events, expected);
    // The hint of X ends in the Cyrillic ha, not the Latin x.
    EXPECT_EQ(window.FieldHint(ResultField::EdX).substr(window.FieldHint(ResultField::EdX).size() - 2), "х");
    // A second click writes the very same texts again.
    EXPECT_EQ(Click().events, expected);
}

// fieldsWritten counts the leading kAllFields entries written before the failure. rowCountWritten
// says whether the last recorded event is the table's row count.
struct FailureRow {
    const char* name;
    std::map<InputEdit, std::string> edits;
    std::map<HemisphereList, int> lists;
    const char* separator;
    const char* errorClass;
    const char* box;
    std::size_t fieldsWritten;
    std::vector<std::string> notices;
    bool rowCountWritten;
};

TEST_F(CalculateCommandTest, EachFailureStopsWhereItArises)
{
    using E = InputEdit;
    using H = HemisphereList;
    // Box texts shared by the rows that fail inside the arithmetic rather than while reading
    // input.
    const char* invalid = "Invalid floating point operation.";
    const char* zeroDivide = "Floating point division by zero.";
    // Where each row stops: 0 means the failure came while reading inputs, before any write. 3, 5,
    // 11 and 12 mark failures partway through the results. 13 means every result text was written
    // and the point count then failed. Only a count of -1 gets past the limit check and writes the
    // row count before failing.
    const FailureRow rows[] = {
        {"bad separator", {{E::EdFnG, "42.5"}}, {}, ",", "EConvertError", "'42.5' is not a valid floating point value.", 0, {}, false},
        {"empty minutes", {{E::EdFnM, ""}}, {}, ".", "EConvertError", "'' is not a valid floating point value.", 0, {}, false},
        {"tab in the last control", {{E::EdLkM, "54\t"}}, {}, ".", "EConvertError", "'54\t' is not a valid floating point value.", 0, {}, false},
        {"beyond the double range", {{E::EdLnG, "1E400"}}, {}, ".", "EOverflow", "Floating point overflow.", 0, {}, false},
        {"degrees read before minutes", {{E::EdFnG, "a"}, {E::EdFnM, "b"}}, {}, ".", "EConvertError", "'a' is not a valid floating point value.", 0, {}, false},
        {"start latitude read before start longitude", {{E::EdFnM, "a"}, {E::EdLnG, "b"}}, {}, ".", "EConvertError", "'a' is not a valid floating point value.", 0, {}, false},
        {"start read before end", {{E::EdLnM, "a"}, {E::EdFkG, "b"}}, {}, ".", "EConvertError", "'a' is not a valid floating point value.", 0, {}, false},
        {"end latitude read before end longitude", {{E::EdFkM, "a"}, {E::EdLkG, "b"}}, {}, ".", "EConvertError", "'a' is not a valid floating point value.", 0, {}, false},
        {"end longitude's degrees read before its minutes", {{E::EdLkG, "a"}, {E::EdLkM, "b"}}, {}, ".", "EConvertError", "'a' is not a valid floating point value.", 0, {}, false},
        {"equal latitudes", {{E::EdFkG, "42"}}, {{H::CBoxFkSN, 0}}, ".", "EZeroDivide", zeroDivide, 3, {}, false},
        {"same position", {{E::EdFkG, "42"}, {E::EdLkG, "178"}, {E::EdLkM, "12"}}, {{H::CBoxFkSN, 0}, {H::CBoxLkEW, 0}}, ".", "EInvalidOp", invalid, 3, {}, false},
        {"both on the equator", {{E::EdFnG, "0"}, {E::EdFkG, "0"}}, {}, ".", "EInvalidOp", invalid, 3, {}, false},
        {"start on the equator", {{E::EdFnG, "0"}}, {}, ".", "EZeroDivide", zeroDivide, 5, {}, false},
        {"start on the equator, same meridian", {{E::EdFnG, "0"}, {E::EdLkG, "178"}, {E::EdLkM, "12"}}, {{H::CBoxLkEW, 0}}, ".", "EInvalidOp", invalid, 5, {}, false},
        {"equator start and end at 90 S", {{E::EdFnG, "0"}, {E::EdFkG, "90"}}, {}, ".", "EZeroDivide", zeroDivide, 5, {}, false},
        {"end at 90 S", {{E::EdFkG, "90"}}, {}, ".", "EInvalidOp", invalid, 12, {"log: SING error"}, false},
        {"start at 90 S", {{E::EdFnG, "90"}}, {{H::CBoxFnSN, 1}}, ".", "EInvalidOp", invalid, 12, {"log: SING error"}, false},
        {"beyond the pole", {{E::EdFnG, "95"}}, {}, ".", "EInvalidOp", invalid, 11, {"log: DOMAIN error"}, false},
        {"points not an integer", {{E::EdNPts, "2.5"}}, {}, ".", "EConvertError", "'2.5' is not a valid integer value.", 13, {}, false},
        {"points with a blank", {{E::EdNPts, "2 "}}, {}, ".", "EConvertError", "'2 ' is not a valid integer value.", 13, {}, false},
        {"too many points", {{E::EdNPts, "100001"}}, {}, ".", "Exception", "Слишком много промежуточных точек: 100001 (не более 100000)", 13, {}, false},
        {"largest integer of points", {{E::EdNPts, "2147483647"}}, {}, ".", "Exception", "Слишком много промежуточных точек: 2147483647 (не более 100000)", 13, {}, false},
        {"minus one point", {{E::EdNPts, "-1"}}, {}, ".", "EZeroDivide", zeroDivide, 13, {}, true},
        {"minus one point along a meridian", {{E::EdNPts, "-1"}, {E::EdLkG, "178"}, {E::EdLkM, "12"}}, {{H::CBoxLkEW, 0}}, ".", "EInvalidOp", invalid, 13, {}, true},
        {"points along a meridian", {{E::EdLkG, "178"}, {E::EdLkM, "12"}}, {{H::CBoxLkEW, 0}}, ".", "EInvalidOp", invalid, 13, {}, true},
    };
    for (const auto& r : rows) {
        // A fresh window for each row keeps one row's writes and table changes from reaching the
        // next.
        window = BatchWindow();
        Set(r.edits, r.lists);
        // With "," as the separator, "42.5" is not accepted as a number; every other row uses ".".
        ScopedDecimalSeparator separator(r.separator);
        const ClickResult run = Click();
        EXPECT_EQ(run.errorClass, r.errorClass) << r.name;
        EXPECT_EQ(run.box, r.box) << r.name;
        EXPECT_EQ(TextWrites(run.events), FirstFields(r.fieldsWritten)) << r.name;
        EXPECT_EQ(run.notices, r.notices) << r.name;
        // An empty event list counts as no row-count write.
        const bool rowCountWritten = !run.events.empty() && run.events.back()[0] == "rowCount";
        EXPECT_EQ(rowCountWritten, r.rowCountWritten) << r.name;
        // A fresh window's table holds 2 rows, and a row that never writes the row count leaves it
        // at 2.
        if (!r.rowCountWritten) EXPECT_EQ(window.PointTable().RowCount(), 2) << r.name;
    }
}

TEST_F(CalculateCommandTest, PolarFailuresLeaveTheirInfinitiesAndNaNsOnShow)
{
    // Start at 90 S stops after 12 writes, so EdKlok holds a value and EdSlok, the 13th field,
    // stays empty.
    Set({{InputEdit::EdFnG, "90"}}, {{HemisphereList::CBoxFnSN, 1}});
    Click();
    EXPECT_EQ(window.FieldText(ResultField::EdMP1), "-INF");
    EXPECT_EQ(window.FieldText(ResultField::EdRMP), "+INF");
    EXPECT_EQ(window.FieldText(ResultField::EdKlok), "0.000000");
    EXPECT_EQ(window.FieldText(ResultField::EdSlok), "");

    window = BatchWindow();
    // An end beyond the pole stops before the 12th write, so EdKlok stays empty while the earlier
    // fields show NaN text.
    Set({{InputEdit::EdFkG, "95"}, {InputEdit::EdFnG, "10"}});
    Click();
    EXPECT_EQ(window.FieldText(ResultField::EdMP2), "-NAN");
    EXPECT_EQ(window.FieldText(ResultField::EdRMP), "-NAN");
    EXPECT_EQ(window.FieldText(ResultField::EdKlok), "");
}

TEST_F(CalculateCommandTest, FailedRunKeepsTheFieldsOfTheRunBefore)
{
    // The first click fills all 13 fields. The second, with the end at 90 S, stops after 12
    // writes, so only EdSlok keeps the first run's value.
    Click();
    Set({{InputEdit::EdFkG, "90"}});
    Click();
    // Written by the failing run up to the rhumb-line course; the distance is the earlier one.
    EXPECT_EQ(window.FieldText(ResultField::EdMP2), "-INF");
    EXPECT_EQ(window.FieldText(ResultField::EdSlok), "5256.944875");
    // The changed latitude does not alter the longitude difference, so its hint reads as in the
    // first run.
    EXPECT_EQ(window.FieldHint(ResultField::EdDL), " 57 гр. 54.00 мин. E");
}

TEST_F(CalculateCommandTest, TableKeepsHiddenRowsAndLosesItsFixedRowForGood)
{
    // Five points give six rows, counting the header.
    Set({{InputEdit::EdNPts, "5"}});
    Click();
    ASSERT_EQ(window.PointTable().RowCount(), 6);
    // Kept to show later that a shrink hides row 5 without erasing it.
    const std::string fifthLongitude = window.PointTable().Cell(2, 5);

    // Shrinking to three rows keeps one fixed row.
    Set({{InputEdit::EdNPts, "2"}});
    Click();
    EXPECT_EQ(window.PointTable().RowCount(), 3);
    EXPECT_EQ(window.PointTable().FixedRows(), 1);

    // A run along a meridian fails at row 1 after raising the count: the hidden rows show again.
    Set({{InputEdit::EdNPts, "5"}, {InputEdit::EdLkG, "178"}, {InputEdit::EdLkM, "12"}},
        {{HemisphereList::CBoxLkEW, 0}});
    // This run raises the count to 6 and then fails at row 1. Row 5 therefore shows the value
    // stored before the shrink.
    EXPECT_EQ(Click().errorClass, "EInvalidOp");
    EXPECT_EQ(window.PointTable().RowCount(), 6);
    EXPECT_EQ(window.PointTable().Cell(2, 5), fifthLongitude);

    // No points: the header alone, no longer fixed, and no fault.
    Set({{InputEdit::EdNPts, "0"}});
    // Zero points is not a failure. The table is cut to the header alone, and the fixed row is
    // dropped.
    EXPECT_EQ(Click().errorClass, "");
    EXPECT_EQ(window.PointTable().RowCount(), 1);
    EXPECT_EQ(window.PointTable().FixedRows(), 0);

    // Even with three rows again, the fixed-row count stays 0.
    Set({{InputEdit::EdNPts, "2"}, {InputEdit::EdLkG, "123"}, {InputEdit::EdLkM, "54"}},
        {{HemisphereList::CBoxLkEW, 1}});
    EXPECT_EQ(Click().errorClass, "");
    EXPECT_EQ(window.PointTable().RowCount(), 3);
    EXPECT_EQ(window.PointTable().FixedRows(), 0);
    // The header text survives the run with zero points and the runs after it.
    EXPECT_EQ(window.PointTable().Cell(1, 0), "Широта");
}

TEST_F(CalculateCommandTest, PointsAcrossTheDateLineAndOnePointAtTheMeanLongitude)
{
    // With one point, its longitude cell is written exactly as the mean-longitude hint.
    Set({{InputEdit::EdNPts, "1"}});
    Click();
    EXPECT_EQ(window.PointTable().Cell(2, 1), window.FieldHint(ResultField::EdLsr));

    // Longitudes 10 and 40 with two points split the span into three steps of 10 degrees, giving
    // 20 and 30 in the table.
    Set({{InputEdit::EdFnG, "10"}, {InputEdit::EdLnG, "10"}, {InputEdit::EdLnM, "0"}, {InputEdit::EdFkG, "20"},
         {InputEdit::EdLkG, "40"}, {InputEdit::EdLkM, "0"}, {InputEdit::EdNPts, "2"}},
        {{HemisphereList::CBoxLnEW, 1}});
    Click();
    // Latitudes of intermediate points are not evenly spaced: the first lies near the equator, at
    // 0° 19.91′.
    EXPECT_EQ(window.PointTable().Cell(1, 1), "  0 гр. 19.91 мин. S");
    EXPECT_EQ(window.PointTable().Cell(2, 1), " 20 гр. 0.00 мин. W");
    EXPECT_EQ(window.PointTable().Cell(1, 2), " 10 гр. 37.95 мин. S");
    EXPECT_EQ(window.PointTable().Cell(2, 2), " 30 гр. 0.00 мин. W");

    // The largest table the calculator allows.
    Set({{InputEdit::EdNPts, "100000"}});
    // 100000 points is the limit the command accepts without the "too many points" exception.
    EXPECT_EQ(Click().errorClass, "");
    EXPECT_EQ(window.PointTable().RowCount(), 100001);
    // Column 0 holds the point number, so the last row reads "100000".
    EXPECT_EQ(window.PointTable().Cell(0, 100000), "100000");
}

}  // namespace
}  // namespace kavinor
