#pragma once
// The batch tool's session: one window for the whole run, one click of the calculate button for
// each input line.
//
// Input, one JSON object a line of at most kMaxLineBytes bytes, every key optional: the nine
// edits (EdFnG ... EdNPts) with string values as typed, the four hemisphere lists (CBoxFnSN ...
// CBoxLkEW) with integer selections, and "decimalSeparator", a one-character string. An absent key
// keeps its value from the line before; the first line starts from the window's defaults and the
// separator of the user's locale.
//
// Output, one JSON object a line, written as the click happens (see AnswerWriter):
//   {"events": [...], "error": null | {"class", "message", "box"}, "grid": {"rowCount",
//    "fixedRows", "rows"}}
// with the events in the order they happened: ["text", field, text], ["hint", field, text],
// ["notice", text], ["rowCount", n], ["cell", column, row, text]. A click that runs out of memory
// ends in the error of class "EOutOfMemory", message "Out of memory", as any failure does: the
// events before it stay, and the session goes on. A line that is not such an object (also one
// longer than kMaxLineBytes, and one with a raw NUL byte anywhere) clicks nothing and answers
// {"inputError": "..."}. Blank lines are skipped.

#include <cstddef>
#include <iosfwd>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "batch/AnswerWriter.h"
#include "calculation/CalculatorWindow.h"
#include "platform/StringGridModel.h"

namespace kavinor {

// The longest input line, line feed not counted: 1 MiB.
inline constexpr std::size_t kMaxLineBytes = 1024 * 1024;

// The window as the batch tool keeps it: the controls' texts and selections, the result fields,
// and the table; every write is an event of the click under way, written straight into the answer
// being streamed or, when there is none, recorded for TakeEvents.
class BatchWindow : public CalculatorWindow {
public:
    BatchWindow();

    std::string EditText(InputEdit edit) const override;
    int SelectedIndex(HemisphereList list) const override;
    void SetFieldText(ResultField field, std::string_view text) override;
    void SetFieldHint(ResultField field, std::string_view hint) override;
    void SetPointTableRowCount(int count) override;
    void SetPointTableCell(int column, int row, std::string_view text) override;

    void SetEditText(InputEdit edit, std::string text);
    void SetSelectedIndex(HemisphereList list, int index);
    std::string FieldText(ResultField field) const;
    std::string FieldHint(ResultField field) const;
    const StringGridModel& PointTable() const { return pointTable_; }

    void RecordNotice(const std::string& notice);
    // Where the events go from now on: into this answer, or (nullptr) into the record.
    void StreamEventsTo(AnswerWriter* answer) { answer_ = answer; }
    // The events recorded since the last call.
    nlohmann::ordered_json TakeEvents();

private:
    std::string editTexts_[std::size(kInputEdits)];
    int selectedIndices_[std::size(kHemisphereLists)];
    std::string fieldTexts_[std::size(kResultFields)];
    std::string fieldHints_[std::size(kResultFields)];
    StringGridModel pointTable_;
    AnswerWriter* answer_ = nullptr;
    nlohmann::ordered_json events_ = nlohmann::ordered_json::array();
};

class BatchSession {
public:
    // The decimal separator the first line starts from.
    explicit BatchSession(std::string initialDecimalSeparator);

    // Answers one input line (its line feed left off) into the stream as one line of its own,
    // then flushes the stream; false for a blank line, which gets no answer.
    bool AnswerLine(std::string_view line, std::ostream& out);
    // Answers a line longer than kMaxLineBytes, of which nothing else need be known.
    void AnswerOverlongLine(std::ostream& out);
    // The answer to one line as a text, without its line feed; nullopt for a blank line.
    std::optional<std::string> HandleLine(std::string_view line);

    bool HadInputError() const { return hadInputError_; }
    BatchWindow& Window() { return window_; }

private:
    // What is wrong, in a text that may quote the line or in a fixed one (see AnswerWriter).
    void AnswerInputError(std::ostream& out, std::string problem);
    void AnswerInputError(std::ostream& out, const char* problem);
    void Click(std::ostream& out);
    std::optional<ClickError> RunClick();

    BatchWindow window_;
    AnswerWriter answer_;
    std::string decimalSeparator_;
    bool hadInputError_ = false;
};

// The input cannot be read or an answer cannot be written; what() says which, and why.
class StreamError : public std::runtime_error {
public:
    explicit StreamError(const std::string& what, bool readerGone = false)
        : std::runtime_error(what), readerGone_(readerGone)
    {
    }
    // The answers' reader has closed its end (a pipe into head): it has gone on purpose.
    bool ReaderGone() const { return readerGone_; }

private:
    bool readerGone_;
};

// Writes a text for a person to read (the help, the version, the default passage) and flushes it;
// throws StreamError, as a failed answer does, when it cannot.
void WriteText(std::ostream& out, std::string_view text);

// Runs a whole session over a stream; returns the exit code: 1 when any line was an input
// error, else 0. Throws StreamError when reading the input or writing an answer fails.
int RunBatch(std::istream& in, std::ostream& out, std::string initialDecimalSeparator);

// The default passage's thirteen results with their labels and hints, and the table, as text
// for a person to read.
std::string DefaultPassageReport();

}  // namespace kavinor
