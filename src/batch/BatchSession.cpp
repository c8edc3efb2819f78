#include "batch/BatchSession.h"

#include <istream>
#include <ostream>
#include <sstream>

#include "calculation/CalculateCommand.h"
#include "calculation/WindowDefaults.h"
#include "platform/Conversions.h"
#include "platform/Exceptions.h"
#include "platform/MathFunctions.h"

namespace kavinor {

namespace {

using Json = nlohmann::ordered_json;

template <typename Enum>
std::size_t Index(Enum value)
{
    return static_cast<std::size_t>(value);
}

std::string Dump(const Json& value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool IsBlank(std::string_view line)
{
    return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The settings one input line asks for, checked in full before anything is applied.
struct LineSettings {
    std::optional<std::string> edits[std::size(kInputEdits)];
    std::optional<int> selections[std::size(kHemisphereLists)];
    std::optional<std::string> decimalSeparator;
};

// Fills the settings, or returns what is wrong with the line.
std::optional<std::string> ReadLine(std::string_view line, LineSettings& settings)
{
    nlohmann::json input;
    try {
        input = nlohmann::json::parse(line);
    } catch (const nlohmann::json::exception& error) {
        return std::string("not valid JSON: ") + error.what();
    }
    if (!input.is_object()) return "not a JSON object";

    for (const auto& [key, value] : input.items()) {
        bool known = false;
        for (InputEdit edit : kInputEdits) {
            if (key != ControlName(edit)) continue;
            known = true;
            if (!value.is_string()) return key + " must be a string";
            settings.edits[Index(edit)] = value.get<std::string>();
        }
        for (HemisphereList list : kHemisphereLists) {
            if (key != ControlName(list)) continue;
            known = true;
            if (!value.is_number_integer()) return key + " must be an integer";
            const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= 2147483647u
                                                         : value.get<std::int64_t>() >= -2147483648LL &&
                                                               value.get<std::int64_t>() <= 2147483647LL;
            if (!fits) return key + " must be a 32-bit integer";
            settings.selections[Index(list)] = static_cast<int>(value.get<std::int64_t>());
        }
        if (key == "decimalSeparator") {
            known = true;
            if (!value.is_string() || !IsOneCharacter(value.get_ref<const std::string&>()))
                return "decimalSeparator must be a one-character string";
            settings.decimalSeparator = value.get<std::string>();
        }
        if (!known) return "unknown key " + Dump(Json(key));
    }
    return std::nullopt;
}

}  // namespace

BatchWindow::BatchWindow()
    : pointTable_(kPointTableInitialRows, kPointTableInitialFixedRows)
{
    for (InputEdit edit : kInputEdits) editTexts_[Index(edit)] = std::string(DefaultEditText(edit));
    for (HemisphereList list : kHemisphereLists) selectedIndices_[Index(list)] = DefaultSelectedIndex(list);
    for (int column = 0; column < StringGridModel::kColumnCount; ++column)
        pointTable_.SetCell(column, 0, std::string(kPointTableHeader[column]));
}

std::string BatchWindow::EditText(InputEdit edit) const { return editTexts_[Index(edit)]; }

int BatchWindow::SelectedIndex(HemisphereList list) const { return selectedIndices_[Index(list)]; }

void BatchWindow::SetFieldText(ResultField field, const std::string& text)
{
    fieldTexts_[Index(field)] = text;
    events_.push_back(Json::array({"text", ControlName(field), text}));
}

void BatchWindow::SetFieldHint(ResultField field, const std::string& hint)
{
    fieldHints_[Index(field)] = hint;
    events_.push_back(Json::array({"hint", ControlName(field), hint}));
}

void BatchWindow::SetPointTableRowCount(int count)
{
    events_.push_back(Json::array({"rowCount", count}));
    pointTable_.SetRowCount(count);
}

void BatchWindow::SetPointTableCell(int column, int row, std::string text)
{
    events_.push_back(Json::array({"cell", column, row, text}));
    pointTable_.SetCell(column, row, std::move(text));
}

void BatchWindow::SetEditText(InputEdit edit, std::string text) { editTexts_[Index(edit)] = std::move(text); }

void BatchWindow::SetSelectedIndex(HemisphereList list, int index) { selectedIndices_[Index(list)] = index; }

std::string BatchWindow::FieldText(ResultField field) const { return fieldTexts_[Index(field)]; }

std::string BatchWindow::FieldHint(ResultField field) const { return fieldHints_[Index(field)]; }

void BatchWindow::RecordNotice(const std::string& notice) { events_.push_back(Json::array({"notice", notice})); }

Json BatchWindow::TakeEvents() { return std::exchange(events_, Json::array()); }

BatchSession::BatchSession(std::string initialDecimalSeparator)
    : decimalSeparator_(std::move(initialDecimalSeparator))
{
}

std::optional<std::string> BatchSession::HandleLine(std::string_view line)
{
    if (IsBlank(line)) return std::nullopt;

    LineSettings settings;
    if (auto problem = ReadLine(line, settings)) {
        hadInputError_ = true;
        Json answer = Json::object();
        answer["inputError"] = *problem;
        return Dump(answer);
    }
    for (InputEdit edit : kInputEdits)
        if (settings.edits[Index(edit)]) window_.SetEditText(edit, *settings.edits[Index(edit)]);
    for (HemisphereList list : kHemisphereLists)
        if (settings.selections[Index(list)]) window_.SetSelectedIndex(list, *settings.selections[Index(list)]);
    if (settings.decimalSeparator) decimalSeparator_ = *settings.decimalSeparator;
    return Dump(Click());
}

Json BatchSession::Click()
{
    Json error = nullptr;
    {
        ScopedDecimalSeparator separator(decimalSeparator_);
        ScopedNoticeSink notices([this](const std::string& notice) { window_.RecordNotice(notice); });
        try {
            RunCalculateCommand(window_);
        } catch (const Exception& exception) {
            error = Json::object();
            error["class"] = exception.ClassName();
            error["message"] = exception.Message();
            error["box"] = ExceptionBoxText(exception.Message());
        }
    }

    const StringGridModel& table = window_.PointTable();
    Json rows = Json::array();
    for (int row = 0; row < table.RowCount(); ++row)
        rows.push_back(Json::array({table.Cell(0, row), table.Cell(1, row), table.Cell(2, row)}));
    Json grid = Json::object();
    grid["rowCount"] = table.RowCount();
    grid["fixedRows"] = table.FixedRows();
    grid["rows"] = std::move(rows);

    Json answer = Json::object();
    answer["events"] = window_.TakeEvents();
    answer["error"] = std::move(error);
    answer["grid"] = std::move(grid);
    return answer;
}

int RunBatch(std::istream& in, std::ostream& out, std::string initialDecimalSeparator)
{
    BatchSession session(std::move(initialDecimalSeparator));
    std::string line;
    while (std::getline(in, line)) {
        if (auto answer = session.HandleLine(line)) out << *answer << '\n' << std::flush;
    }
    return session.HadInputError() ? 1 : 0;
}

std::string DefaultPassageReport()
{
    BatchSession session(".");
    std::ostringstream report;
    session.HandleLine("{}");
    BatchWindow& window = session.Window();
    report << "ZALT's KAVINOR: от 42 00 N 178 12 E до 27 00 S 123 54 W, 2 промежуточные точки\n\n";
    for (ResultField field : kResultFields) {
        std::string label(ResultFieldLabel(field));
        report << "  " << label;
        // Pad by characters, not bytes: the labels are Cyrillic.
        std::size_t characters = 0;
        for (unsigned char c : label)
            if ((c & 0xC0) != 0x80) ++characters;
        report << std::string(characters < 26 ? 26 - characters : 1, ' ') << window.FieldText(field);
        if (!window.FieldHint(field).empty()) report << "   (" << window.FieldHint(field) << ")";
        report << '\n';
    }
    const StringGridModel& table = window.PointTable();
    report << '\n';
    for (int row = 0; row < table.RowCount(); ++row)
        report << "  " << table.Cell(0, row) << "  " << table.Cell(1, row) << "  " << table.Cell(2, row) << '\n';
    return report.str();
}

}  // namespace kavinor
