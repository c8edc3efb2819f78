/*
 * Runs the batch session: reads input lines into one fixed buffer, turns each non-blank line into
 * settings on a single long-lived window, and clicks the calculate command on it. BatchWindow
 * keeps the controls' state and sends each write either into the AnswerWriter given by
 * StreamEventsTo or into a JSON event record. Click opens the answer, points the window at it,
 * runs the command, points it back at the record, then closes the answer with the error and the
 * table. Input errors answer without a click and make RunBatch return 1. HandleLine and
 * DefaultPassageReport answer into string streams instead of the output.
 */
#include "batch/BatchSession.h"

#include <cerrno>
#include <cstring>
#include <istream>
#include <limits>
#include <memory>
#include <new>
#include <ostream>
#include <sstream>

#include "batch/WindowSettings.h"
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

bool IsBlank(std::string_view line)
{
    // An empty line counts as blank too, since find_first_not_of then gives npos.
    return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}


// The error of a click that ran out of memory. These texts fit in a string's own storage, so that
// forming them needs no memory.
constexpr const char* kOutOfMemoryClass = EOutOfMemory::kClassName;
constexpr const char* kOutOfMemoryMessage = EOutOfMemory::kMessage;

// What is wrong with a line, where forming the text must need no memory.
constexpr const char* kOverlongLine = "line longer than 1048576 bytes";
// Keeps the fixed text naming the limit from drifting away from the constant.
static_assert(kMaxLineBytes == 1048576, "the text above names the limit");
constexpr const char* kOutOfMemoryReadingTheLine = "out of memory reading the line";

// What reading the next input line found.
enum class LineRead { Line, Overlong, End };

std::string WithReason(const char* what)
{
    // Copies errno before the strings are built, so building them cannot change the reason
    // reported; errno 0 gives the bare text.
    const int error = errno;
    return error == 0 ? std::string(what) : std::string(what) + ": " + std::strerror(error);
}

// Room for the longest line and the NUL that getline ends it with.
constexpr std::size_t kLineBufferBytes = kMaxLineBytes + 1;

// Reads the next line, without its line feed, into the buffer; a longer line is read past without
// being held.
LineRead ReadNextLine(std::istream& in, char* buffer, std::string_view& line)
{
    // Cleared so that a reason WithReason reports comes from this read only.
    errno = 0;
    // Stores at most kMaxLineBytes characters and the NUL; a longer line sets failbit before its
    // line feed is reached.
    in.getline(buffer, static_cast<std::streamsize>(kLineBufferBytes));
    // The count includes the line feed getline extracted but did not store.
    const auto count = static_cast<std::size_t>(in.gcount());
    if (in.bad()) throw StreamError(WithReason("cannot read the input"));
    if (in.eof()) {
        // The last line, without a line feed.
        line = std::string_view(buffer, count);
        // A zero count at end of input means no line was left, not an empty last line.
        return count == 0 ? LineRead::End : LineRead::Line;
    }
    // Failure without end of input means the buffer filled first; the rest of the line, line feed
    // included, is skipped so the next read starts on the next line.
    if (in.fail()) {
        in.clear();
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        if (in.bad()) throw StreamError(WithReason("cannot read the input"));
        return LineRead::Overlong;
    }
    // Drops the line feed that gcount counted.
    line = std::string_view(buffer, count - 1);
    return LineRead::Line;
}

}  // namespace

BatchWindow::BatchWindow()
    : pointTable_(kPointTableInitialRows, kPointTableInitialFixedRows)
{
    for (InputEdit edit : kInputEdits) editTexts_[Index(edit)] = std::string(DefaultEditText(edit));
    for (HemisphereList list : kHemisphereLists) selectedIndices_[Index(list)] = DefaultSelectedIndex(list);
    // Row 0 of the table holds the column captions.
    for (int column = 0; column < StringGridModel::kColumnCount; ++column)
        pointTable_.SetCell(column, 0, std::string(kPointTableHeader[column]));
}

std::string BatchWindow::EditText(InputEdit edit) const { return editTexts_[Index(edit)]; }

int BatchWindow::SelectedIndex(HemisphereList list) const { return selectedIndices_[Index(list)]; }

void BatchWindow::SetFieldText(ResultField field, std::string_view text)
{
    fieldTexts_[Index(field)] = text;
    // answer_ is set only while Click runs; outside a click the event goes into the record for
    // TakeEvents.
    if (answer_) answer_->TextEvent(ControlName(field), text);
    else events_.push_back(Json::array({"text", ControlName(field), std::string(text)}));
}

void BatchWindow::SetFieldHint(ResultField field, std::string_view hint)
{
    fieldHints_[Index(field)] = hint;
    if (answer_) answer_->HintEvent(ControlName(field), hint);
    else events_.push_back(Json::array({"hint", ControlName(field), std::string(hint)}));
}

void BatchWindow::SetPointTableRowCount(int count)
{
    if (answer_) answer_->RowCountEvent(count);
    else events_.push_back(Json::array({"rowCount", count}));
    pointTable_.SetRowCount(count);
}

void BatchWindow::SetPointTableCell(int column, int row, std::string_view text)
{
    if (answer_) answer_->CellEvent(column, row, text);
    else events_.push_back(Json::array({"cell", column, row, std::string(text)}));
    pointTable_.SetCell(column, row, text);
}

void BatchWindow::SetEditText(InputEdit edit, std::string text) { editTexts_[Index(edit)] = std::move(text); }

void BatchWindow::SetSelectedIndex(HemisphereList list, int index) { selectedIndices_[Index(list)] = index; }

std::string BatchWindow::FieldText(ResultField field) const { return fieldTexts_[Index(field)]; }

std::string BatchWindow::FieldHint(ResultField field) const { return fieldHints_[Index(field)]; }

void BatchWindow::RecordNotice(const std::string& notice)
{
    if (answer_) answer_->NoticeEvent(notice);
    else events_.push_back(Json::array({"notice", notice}));
}

// Hands over the record and leaves an empty array for the next events.
Json BatchWindow::TakeEvents() { return std::exchange(events_, Json::array()); }

BatchSession::BatchSession(std::string initialDecimalSeparator)
    : decimalSeparator_(std::move(initialDecimalSeparator))
{
}

bool BatchSession::AnswerLine(std::string_view line, std::ostream& out)
{
    // Only callers of HandleLine can pass such a line; RunBatch's buffer cannot hold one.
    if (line.size() > kMaxLineBytes) {
        AnswerOverlongLine(out);
        return true;
    }
    // A blank line writes nothing and leaves hadInputError_ as it was.
    if (IsBlank(line)) return false;

    WindowSettings settings;
    std::optional<std::string> problem;
    try {
        problem = ReadWindowSettings(line, settings);
    } catch (const std::bad_alloc&) {
        // A fixed text, so that answering needs no memory.
        AnswerInputError(out, kOutOfMemoryReadingTheLine);
        return true;
    }
    if (problem) {
        AnswerInputError(out, std::move(*problem));
        return true;
    }
    // Only keys the line gave change the window; the others keep the previous line's values.
    for (InputEdit edit : kInputEdits)
        if (settings.edits[Index(edit)]) window_.SetEditText(edit, std::move(*settings.edits[Index(edit)]));
    for (HemisphereList list : kHemisphereLists)
        if (settings.selections[Index(list)]) window_.SetSelectedIndex(list, *settings.selections[Index(list)]);
    // The separator is kept by the session and used by every later click until a line changes it.
    if (settings.decimalSeparator) decimalSeparator_ = *settings.decimalSeparator;
    Click(out);
    return true;
}

void BatchSession::AnswerOverlongLine(std::ostream& out) { AnswerInputError(out, kOverlongLine); }

void BatchSession::AnswerInputError(std::ostream& out, std::string problem)
{
    // Stays set for the rest of the run, so one bad line makes the exit code 1.
    hadInputError_ = true;
    answer_.InputError(out, std::move(problem));
}

void BatchSession::AnswerInputError(std::ostream& out, const char* problem)
{
    hadInputError_ = true;
    answer_.InputError(out, problem);
}

std::optional<std::string> BatchSession::HandleLine(std::string_view line)
{
    std::ostringstream out;
    if (!AnswerLine(line, out)) return std::nullopt;
    std::string answer = std::move(out).str();
    // Removes the line feed that ends every answer; the stream is not empty, because AnswerLine
    // returned true.
    answer.pop_back();
    return answer;
}

void BatchSession::Click(std::ostream& out)
{
    answer_.BeginClick(out);
    // BeginClick must come first, so that events written by the command land inside the answer.
    window_.StreamEventsTo(&answer_);
    std::optional<ClickError> error = RunClick();
    // Switched off before EndClick, so later writes to the window go into the record, not into a
    // finished answer.
    window_.StreamEventsTo(nullptr);
    answer_.EndClick(error ? &*error : nullptr, window_.PointTable());
}

std::optional<ClickError> BatchSession::RunClick()
{
    // Running out of memory ends the click like any failure; what the click held is freed on the
    // way out, and the texts of the error need none.
    try {
        // Inside the outer try, so that running out of memory while setting up the scopes is
        // answered as well.
        ScopedDecimalSeparator separator(decimalSeparator_);
        // Notices are routed to the window, which streams them into the answer while the click
        // runs.
        ScopedNoticeSink notices([this](const std::string& notice) { window_.RecordNotice(notice); });
        try {
            RunCalculateCommand(window_);
        } catch (const Exception& exception) {
            return ClickError{exception.ClassName(), exception.Message(), ExceptionBoxText(exception.Message())};
        }
    } catch (const std::bad_alloc&) {
        return ClickError{kOutOfMemoryClass, kOutOfMemoryMessage, ExceptionBoxText(kOutOfMemoryMessage)};
    }
    return std::nullopt;
}

void WriteText(std::ostream& out, std::string_view text)
{
    errno = 0;
    // Flushes each time so the text is out before returning; EPIPE tells StreamError that the
    // reader has closed its end.
    if (!out.write(text.data(), static_cast<std::streamsize>(text.size())).flush())
        throw StreamError(WithReason("cannot write the answers"), errno == EPIPE);
}

int RunBatch(std::istream& in, std::ostream& out, std::string initialDecimalSeparator)
{
    BatchSession session(std::move(initialDecimalSeparator));
    // One uninitialised buffer serves the whole run; each line view points into it and is valid
    // only until the next read.
    const auto buffer = std::make_unique_for_overwrite<char[]>(kLineBufferBytes);
    std::string_view line;
    for (LineRead read; (read = ReadNextLine(in, buffer.get(), line)) != LineRead::End;) {
        // A failed write leaves its reason here.
        errno = 0;
        if (read == LineRead::Overlong) session.AnswerOverlongLine(out);
        else session.AnswerLine(line, out);
        // The writer leaves a failed stream in its failure state; it is checked after every
        // answer.
        if (!out) throw StreamError(WithReason("cannot write the answers"), errno == EPIPE);
    }
    return session.HadInputError() ? 1 : 0;
}

std::string DefaultPassageReport()
{
    BatchSession session(".");
    std::ostringstream report;
    // An empty object clicks once with the window's defaults and "." as the separator.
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
        // A label of 26 characters or more still gets one blank before its value.
        report << std::string(characters < 26 ? 26 - characters : 1, ' ') << window.FieldText(field);
        if (!window.FieldHint(field).empty()) report << "   (" << window.FieldHint(field) << ")";
        report << '\n';
    }
    const StringGridModel& table = window.PointTable();
    report << '\n';
    // Row 0 is the caption row, so the report prints it first.
    for (int row = 0; row < table.RowCount(); ++row)
        report << "  " << table.Cell(0, row) << "  " << table.Cell(1, row) << "  " << table.Cell(2, row) << '\n';
    return report.str();
}

}  // namespace kavinor
