#pragma once
// The batch tool's session: one window for the whole run, one click of the calculate button for
// each input line.
//
// Input, one JSON object a line of at most kMaxLineBytes bytes, every key optional: the nine
// edits (EdFnG ... EdNPts) with string values as typed, the four hemisphere lists (CBoxFnSN ...
// CBoxLkEW) with integer selections, and "decimalSeparator", a one-character string. An absent key
// keeps its value from the line before; the first line starts from the window's defaults and the
// separator of the user's locale. A stateless session starts every line from the window as it is
// at start, with "." as the separator unless the line names one.
//
// Output, one JSON object a line (see AnswerWriter), in one of two forms:
//   events: {"events": [...], "error": null | {"class", "message", "box"}, "grid": {"rowCount",
//            "fixedRows", "rows"}}
//     with the events in the order they happened: ["text", field, text], ["hint", field, text],
//     ["notice", text], ["rowCount", n], ["cell", column, row, text];
//   final:  {"fields": {"EdDL": {"text", "hint"}, ...}, "notices": [...], "error", "grid"}
//     with the thirteen fields as the window shows them after the click: a field the click did not
//     reach keeps what it showed before.
// A click that runs out of memory ends in the error of class "EOutOfMemory", message "Out of
// memory", as any failure does: the writes before it stay, and the session goes on. A line that is
// not such an object (also one longer than kMaxLineBytes, and one with a raw NUL byte anywhere)
// clicks nothing and answers {"inputError": "..."}. Blank lines are skipped.

#include <cstddef>
#include <iosfwd>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "calculation/CalculatorWindow.h"
#include "keys/FastWindowSettings.h"
#include "platform/StringGridModel.h"
#include "tools/batch/AnswerWriter.h"
#include "tools/batch/BatchWindow.h"
#include "tools/batch/ClickRecord.h"
#include "tools/lines/LineStreams.h"

namespace kavinor {

struct BatchOptions {
    AnswerForm answer = AnswerForm::Events;
    // The threads that work the clicks out; 1 works them on the reading thread, 0 asks for one for
    // each core the process may run on.
    unsigned jobs = 1;
    // Every line starts from the window as it is at start.
    bool stateless = false;
};

// The controls as the lines have typed them so far, and the reading of each line.
class TypedWindow {
public:
    TypedWindow(std::string initialDecimalSeparator, bool stateless);

    // What a line asks for.
    enum class Line { Blank, InputError, Click };
    // Reads one line (its line feed left off) and, when it is a click, types it into the window.
    // An input error leaves its text in problem, or a fixed one in fixedProblem.
    Line Read(std::string_view line, std::string& problem, const char*& fixedProblem);
    // A line longer than kMaxLineBytes, of which nothing else need be known.
    static Line Overlong(const char*& fixedProblem);

    const TypedInputs& Passage() const { return passage_; }
    TypedInputs& Passage() { return passage_; }

private:
    template <typename Settings>
    void Type(Settings& settings);

    TypedInputs passage_;
    bool stateless_;
    PlainLineReader plainReader_;
};

// The fields and the table as the answers show them after each click. The writes of the last
// click that stands alone are laid over them only when a later click needs what lies beneath,
// since such a click rewrites every field and every row it shows.
class ShownWindow {
public:
    ShownWindow();

    // The fixed rows of the table after a click that stands alone.
    int FixedRowsAfter(const ClickRecord& click) const;
    // A click that stands alone; its record is taken over, the one handed back is free to reuse.
    void TakeCompleteClick(ClickRecord& click);
    // Any other click, laid over the window; then Fields and Table show the result.
    void LayEndedClick(const ClickRecord& click);
    ShownFields Fields() const;
    const StringGridModel& Table() const { return table_; }

private:
    void LayDown();
    void Lay(const ClickRecord& click, std::size_t firstWrite, std::size_t endWrite);

    std::string fieldTexts_[std::size(kResultFields)];
    std::string fieldHints_[std::size(kResultFields)];
    StringGridModel table_;
    ClickRecord lastComplete_;
    bool lastCompletePending_ = false;
};

class BatchSession {
public:
    // The decimal separator the first line starts from.
    explicit BatchSession(std::string initialDecimalSeparator, BatchOptions options = {});

    // Answers one input line (its line feed left off) into the stream as one line of its own;
    // false for a blank line, which gets no answer. The stream gets the bytes when the buffer fills
    // and at Flush.
    bool AnswerLine(std::string_view line, std::ostream& out);
    // Answers a line longer than kMaxLineBytes, of which nothing else need be known.
    void AnswerOverlongLine(std::ostream& out);
    void Flush() { answer_.Flush(); }
    // The answer to one line as a text, without its line feed; nullopt for a blank line.
    std::optional<std::string> HandleLine(std::string_view line);

    bool HadInputError() const { return hadInputError_; }
    // The controls as the lines so far have typed them.
    const TypedInputs& Typed() const { return typed_.Passage(); }

private:
    BatchOptions options_;
    TypedWindow typed_;
    ShownWindow shown_;
    const ShownWindow atStart_;
    ClickRecord click_;
    AnswerWriter answer_;
    std::string problem_;
    bool hadInputError_ = false;
};

// Runs a whole session over a stream; returns the exit code: 1 when any line was an input
// error, else 0. Throws StreamError when reading the input or writing an answer fails. The
// answers go out whenever the input has no further line ready, and at the end.
int RunBatch(std::istream& in, std::ostream& out, std::string initialDecimalSeparator, BatchOptions options = {});

// The default passage's thirteen results with their labels and hints, and the table, as text
// for a person to read.
std::string DefaultPassageReport();

}  // namespace kavinor
