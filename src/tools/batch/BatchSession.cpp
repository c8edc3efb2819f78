#include "tools/batch/BatchSession.h"

#include <cerrno>
#include <istream>
#include <memory>
#include <new>
#include <ostream>
#include <sstream>

#include "calculation/CalculateCommand.h"
#include "calculation/WindowDefaults.h"
#include "keys/WindowSettings.h"
#include "platform/Conversions.h"
#include "tools/batch/BatchThreads.h"
#include "tools/lines/StopSignals.h"

namespace kavinor {

namespace {

bool IsBlank(std::string_view line)
{
    return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// What is wrong with a line, where forming the text must need no memory.
constexpr const char* kOverlongLine = "line longer than 1048576 bytes";
static_assert(kMaxLineBytes == 1048576, "the text above names the limit");
constexpr const char* kOutOfMemoryReadingTheLine = "out of memory reading the line";

// The separator of a stateless line that names none.
constexpr const char* kStatelessDecimalSeparator = ".";

// The rows of a click's table it wrote, after the header.
std::size_t RowsWritten(const ClickRecord& click)
{
    return (click.Writes().size() - click.FirstCellWrite()) / StringGridModel::kColumnCount;
}

}  // namespace

TypedWindow::TypedWindow(std::string initialDecimalSeparator, bool stateless)
    : passage_(TypedInputs::AtStart(stateless ? kStatelessDecimalSeparator : std::move(initialDecimalSeparator))),
      stateless_(stateless)
{
}

template <typename Settings>
void TypedWindow::Type(Settings& settings)
{
    if (stateless_) passage_ = TypedInputs::AtStart(kStatelessDecimalSeparator);
    for (InputEdit edit : kInputEdits)
        if (settings.edits[Index(edit)]) passage_.edits[Index(edit)].assign(*settings.edits[Index(edit)]);
    for (HemisphereList list : kHemisphereLists)
        if (settings.selections[Index(list)]) passage_.selections[Index(list)] = *settings.selections[Index(list)];
    if (settings.decimalSeparator) passage_.decimalSeparator.assign(*settings.decimalSeparator);
}

TypedWindow::Line TypedWindow::Overlong(const char*& fixedProblem)
{
    fixedProblem = kOverlongLine;
    return Line::InputError;
}

TypedWindow::Line TypedWindow::Read(std::string_view line, std::string& problem, const char*& fixedProblem)
{
    if (line.size() > kMaxLineBytes) return Overlong(fixedProblem);
    if (IsBlank(line)) return Line::Blank;
    try {
        PlainSettings plain;
        if (plainReader_.Read(line, plain)) {
            Type(plain);
            return Line::Click;
        }
        WindowSettings settings;
        if (std::optional<std::string> wrong = ReadWindowSettings(line, settings)) {
            problem = std::move(*wrong);
            fixedProblem = nullptr;
            return Line::InputError;
        }
        Type(settings);
    } catch (const std::bad_alloc&) {
        fixedProblem = kOutOfMemoryReadingTheLine;
        return Line::InputError;
    }
    return Line::Click;
}

ShownWindow::ShownWindow() : table_(kPointTableInitialRows, kPointTableInitialFixedRows)
{
    for (int column = 0; column < StringGridModel::kColumnCount; ++column)
        table_.SetCell(column, 0, kPointTableHeader[column]);
}

int ShownWindow::FixedRowsAfter(const ClickRecord& click) const
{
    return StringGridModel::FixedRowsAfter(table_.RowCount(), table_.FixedRows(), *click.RowCount());
}

void ShownWindow::TakeCompleteClick(ClickRecord& click)
{
    // The rows of the click before that this one leaves standing show again when a later count
    // brings them back.
    if (lastCompletePending_) {
        const std::size_t covered = RowsWritten(click);
        if (RowsWritten(lastComplete_) > covered)
            Lay(lastComplete_, lastComplete_.FirstCellWrite() + covered * StringGridModel::kColumnCount,
                lastComplete_.Writes().size());
    }
    try {
        table_.SetRowCount(*click.RowCount());
    } catch (const std::bad_alloc&) {
        // The count is set before the room is asked for; the rows find theirs when written.
    }
    std::swap(lastComplete_, click);
    lastCompletePending_ = true;
}

void ShownWindow::LayEndedClick(const ClickRecord& click)
{
    LayDown();
    Lay(click, 0, click.Writes().size());
}

void ShownWindow::LayDown()
{
    if (!lastCompletePending_) return;
    lastCompletePending_ = false;
    // Its row count is in the table already.
    Lay(lastComplete_, 0, lastComplete_.FirstCellWrite() - 1);
    Lay(lastComplete_, lastComplete_.FirstCellWrite(), lastComplete_.Writes().size());
}

void ShownWindow::Lay(const ClickRecord& click, std::size_t firstWrite, std::size_t endWrite)
{
    const auto& writes = click.Writes();
    for (std::size_t k = firstWrite; k < endWrite; ++k) {
        const ClickWrite& write = writes[k];
        // Out of memory, the window keeps what fitted, as the window on the screen does.
        try {
            switch (write.kind) {
            case WriteKind::Text: fieldTexts_[write.target].assign(click.Text(write)); break;
            case WriteKind::Hint: fieldHints_[write.target].assign(click.Text(write)); break;
            case WriteKind::Notice: break;
            case WriteKind::RowCount: table_.SetRowCount(write.number); break;
            case WriteKind::Cell: table_.SetCell(write.target, write.number, click.Text(write)); break;
            }
        } catch (const std::bad_alloc&) {
        }
    }
}

ShownFields ShownWindow::Fields() const
{
    ShownFields fields;
    for (ResultField field : kResultFields) {
        fields.texts[Index(field)] = fieldTexts_[Index(field)];
        fields.hints[Index(field)] = fieldHints_[Index(field)];
    }
    return fields;
}

BatchSession::BatchSession(std::string initialDecimalSeparator, BatchOptions options)
    : options_(options), typed_(std::move(initialDecimalSeparator), options.stateless)
{
}

bool BatchSession::AnswerLine(std::string_view line, std::ostream& out)
{
    answer_.StreamTo(out);
    const char* fixedProblem = nullptr;
    switch (typed_.Read(line, problem_, fixedProblem)) {
    case TypedWindow::Line::Blank: return false;
    case TypedWindow::Line::InputError:
        hadInputError_ = true;
        if (fixedProblem) answer_.InputError(fixedProblem);
        else answer_.InputError(std::move(problem_));
        return true;
    case TypedWindow::Line::Click: break;
    }
    // Assigned, the window keeps its storage: a stateless line needs no new memory for it.
    if (options_.stateless) shown_ = atStart_;
    click_.Run(typed_.Passage());
    if (click_.StandsAlone()) {
        answer_.CompleteClick(options_.answer, click_, shown_.FixedRowsAfter(click_));
        shown_.TakeCompleteClick(click_);
    } else {
        shown_.LayEndedClick(click_);
        answer_.EndedClick(options_.answer, click_, shown_.Fields(), shown_.Table());
    }
    click_.Release();
    return true;
}

void BatchSession::AnswerOverlongLine(std::ostream& out)
{
    answer_.StreamTo(out);
    hadInputError_ = true;
    answer_.InputError(kOverlongLine);
}

std::optional<std::string> BatchSession::HandleLine(std::string_view line)
{
    std::ostringstream out;
    const bool answered = AnswerLine(line, out);
    answer_.Flush();
    if (!answered) return std::nullopt;
    std::string answer = std::move(out).str();
    answer.pop_back();
    return answer;
}

int RunBatch(std::istream& in, std::ostream& out, std::string initialDecimalSeparator, BatchOptions options)
{
    if (options.jobs != 1) return RunBatchOnThreads(in, out, std::move(initialDecimalSeparator), options);
    BatchSession session(std::move(initialDecimalSeparator), options);
    LineReader reader(in);
    std::string_view line;
    // A failed write leaves its reason in errno.
    const auto flush = [&] {
        errno = 0;
        session.Flush();
        CheckWritten(out);
    };
    try {
        for (LineRead read; (read = reader.Next(line)) != LineRead::End;) {
            // Asked to stop, the tool takes no further line.
            if (StopAsked()) break;
            errno = 0;
            if (read == LineRead::Overlong) session.AnswerOverlongLine(out);
            else session.AnswerLine(line, out);
            CheckWritten(out);
            // A reader waiting on each answer gets it before the next line is waited for, and an
            // overlong line's refusal before the rest of it is read past.
            if (read == LineRead::Overlong || InputRunsDry(in)) flush();
        }
    } catch (const StreamError&) {
        // What was answered before the input failed goes out first.
        session.Flush();
        throw;
    }
    flush();
    return session.HadInputError() ? 1 : 0;
}

std::string DefaultPassageReport()
{
    BatchWindow window;
    {
        ScopedDecimalSeparator separator(".");
        RunCalculateCommand(window);
    }
    std::ostringstream report;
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
