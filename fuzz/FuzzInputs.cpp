// libFuzzer target: the two input conversions on arbitrary bytes, and the same bytes as the batch
// tool's input. Rejections and floating-point faults are the expected answers; a property below
// that does not hold stops the run with a trap, as a crash, a leak, undefined behaviour or an
// exception of another kind does.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "keys/FastWindowSettings.h"
#include "keys/WindowSettings.h"
#include "platform/Conversions.h"
#include "platform/Exceptions.h"
#include "tools/batch/BatchSession.h"

namespace {

using Json = nlohmann::ordered_json;

void Require(bool holds)
{
    if (!holds) __builtin_trap();
}

// A rejected text is quoted whole in the message, every byte as typed.
void CheckConversions(std::string_view text)
{
    const std::string quoted = "'" + std::string(text) + "'";
    try {
        (void)kavinor::ParseFloatInput(text);
    } catch (const kavinor::EConvertError& error) {
        Require(error.Message() == quoted + " is not a valid floating point value");
    } catch (const kavinor::EOverflow&) {
    }
    try {
        (void)kavinor::ParseIntInput(text);
    } catch (const kavinor::EConvertError& error) {
        Require(error.Message() == quoted + " is not a valid integer value");
    }
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

// The lines the tool answers: split at line feeds, the last one without a line feed too.
std::size_t AnsweredLines(std::string_view input)
{
    std::size_t answered = 0;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        if (!IsBlank(input.substr(0, end))) ++answered;
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    return answered;
}

// The table's row-count rule: the same count changes nothing; below 1 is 1; fixed rows that would
// reach the new count become one fewer than it.
struct TableShape {
    std::int64_t rows = 2;
    std::int64_t fixedRows = 1;

    void SetRowCount(std::int64_t count)
    {
        if (count == rows) return;
        if (count < 1) count = 1;
        if (fixedRows >= count) fixedRows = count - 1;
        rows = count;
    }
};

// A course that is written at all lies from 0 to 360, never a negative zero: a NaN faults at
// the quadrant's test before it is shown.
void CheckCourse(const Json& event)
{
    if (event.at(0) != "text" || (event.at(1) != "EdKort" && event.at(1) != "EdKlok")) return;
    const std::string text = event.at(2).get<std::string>();
    char* end = nullptr;
    const double course = std::strtod(text.c_str(), &end);
    Require(*end == '\0' && text.front() != '-' && course >= 0.0 && course <= 360.0);
}

// One answer: an input error alone, or a click whose grid follows the row-count rule from the
// shape the click before left, and whose courses lie from 0 to 360.
void CheckAnswer(const Json& answer, TableShape& shape)
{
    Require(answer.is_object());
    if (answer.contains("inputError")) {
        Require(answer.size() == 1 && answer["inputError"].is_string());
        return;
    }
    Require(answer.size() == 3 && answer.begin().key() == "events");
    const Json& events = answer["events"];
    const Json& error = answer["error"];
    const Json& grid = answer["grid"];
    Require(events.is_array());
    Require(error.is_null() || (error.is_object() && error.size() == 3 && error["class"].is_string() &&
                                error["message"].is_string() && error["box"].is_string()));
    for (const Json& event : events) {
        if (event.at(0) == "rowCount") shape.SetRowCount(event.at(1).get<std::int64_t>());
        CheckCourse(event);
    }
    Require(grid.is_object() && grid["rowCount"] == shape.rows && grid["fixedRows"] == shape.fixedRows);
    Require(grid["rows"].is_array() && static_cast<std::int64_t>(grid["rows"].size()) == shape.rows);
}

// Every line gets exactly one line of valid JSON.
void CheckBatchSession(std::string_view input)
{
    std::istringstream in{std::string(input)};
    std::ostringstream out;
    (void)kavinor::RunBatch(in, out, ".");
    const std::string output = out.str();
    Require(output.empty() || output.back() == '\n');

    std::size_t answers = 0;
    TableShape shape;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line); ++answers) {
        Json answer;
        try {
            answer = Json::parse(line);
        } catch (const Json::parse_error&) {
            Require(false);
        }
        CheckAnswer(answer, shape);
    }
    Require(answers == AnsweredLines(input));
}

// A line the plain reader takes is one the general reader takes too, with the same settings.
void CheckPlainReader(std::string_view input)
{
    kavinor::PlainLineReader plainReader;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        kavinor::PlainSettings plain;
        if (!plainReader.Read(line, plain)) continue;
        kavinor::WindowSettings general;
        Require(!kavinor::ReadWindowSettings(line, general));
        for (std::size_t k = 0; k < std::size(general.edits); ++k) Require(plain.edits[k] == general.edits[k]);
        for (std::size_t k = 0; k < std::size(general.selections); ++k) Require(plain.selections[k] == general.selections[k]);
        Require(plain.decimalSeparator == general.decimalSeparator);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        kavinor::ScopedDecimalSeparator separator(size % 2 == 0 ? "." : ",");
        CheckConversions(text);
    }
    CheckPlainReader(text);
    CheckBatchSession(text);
    return 0;
}
