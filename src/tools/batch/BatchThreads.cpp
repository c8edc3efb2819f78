#include "tools/batch/BatchThreads.h"

#include <algorithm>
#include <cerrno>
#include <istream>
#include <new>
#include <optional>
#include <ostream>

#include "calculation/CalculateCommand.h"
#include "calculation/IntermediatePoints.h"
#include "calculation/WindowDefaults.h"
#include "platform/Conversions.h"
#include "platform/Exceptions.h"
#include "tools/lines/OrderedLines.h"

namespace kavinor {

namespace {

// The lines go to the threads in batches, so that a thread takes a few hundred microseconds of work
// at a time. A batch is closed early once its tables reach 4096 points, and at most 262144 points'
// answers (about 47 MB in the event form) are worked out ahead of the writing, whatever the lines'
// length; with 4 batches a thread, a few thousand lines are in flight at most.
constexpr LineBatching kClickBatching{.lines = 64, .weight = 4096, .weightInFlight = 262144, .batchesPerThread = 4};

// An answer worked out ahead that grew larger than this gives its storage back once written.
constexpr std::size_t kKeptAnswerBytes = 1024 * 1024;

// One input line on its way to its answer.
struct ClickLine : LineJob {
    enum class Kind { Click, InputError, FixedInputError } kind = Kind::Click;
    TypedInputs passage;
    std::string problem;
    const char* fixedProblem = nullptr;
    ClickRecord click;
    // The answer of a click that stands alone, formed on a worker thread, with a '?' for its fixed
    // rows; empty when it was left to the writing.
    std::string answer;
    std::size_t fixedRowsPlace = 0;
};

// The points a line's table will have, as far as the count can be read; the click reads it again.
long PointsOf(const TypedInputs& passage)
{
    try {
        const int points = ParseIntInput(passage.edits[static_cast<std::size_t>(InputEdit::EdNPts)]);
        return std::clamp(points, 0, kMaxIntermediatePoints);
    } catch (const Exception&) {
        return 0;
    }
}

// A worker thread: the clicks, and the answers of those that stand alone, which need nothing of the
// window but its fixed rows.
class ClickWorker : public LineWorker {
public:
    explicit ClickWorker(const BatchOptions& options) : options_(options) {}

    void Work(LineJob& line) override
    {
        auto& job = static_cast<ClickLine&>(line);
        job.answer.clear();
        if (job.kind != ClickLine::Kind::Click) return;
        job.click.Run(job.passage);
        if (!job.click.StandsAlone()) return;
        // Out of memory, the writing forms the answer through its buffer instead.
        try {
            answer_.HoldIn(job.answer);
            answer_.CompleteClick(options_.answer, job.click, -1);
            job.fixedRowsPlace = answer_.FixedRowsPlace();
        } catch (const std::bad_alloc&) {
            std::string().swap(job.answer);
        }
    }

private:
    const BatchOptions& options_;
    AnswerWriter answer_;
};

class ClickLines : public LineSteps {
public:
    ClickLines(std::ostream& out, std::string initialDecimalSeparator, const BatchOptions& options)
        : out_(out), options_(options), typed_(std::move(initialDecimalSeparator), options.stateless)
    {
        answer_.StreamTo(out_);
    }

    bool HadInputError() const { return hadInputError_; }

    std::unique_ptr<LineJob> NewJob() override { return std::make_unique<ClickLine>(); }
    std::unique_ptr<LineWorker> NewWorker() override { return std::make_unique<ClickWorker>(options_); }

    // Each line is read and typed in turn, so that every click gets the passage as the lines
    // before it left the window.
    std::optional<long> Take(LineRead read, std::string_view line, LineJob& taken) override
    {
        auto& job = static_cast<ClickLine&>(taken);
        const TypedWindow::Line kind = read == LineRead::Overlong ? typed_.Overlong(job.fixedProblem)
                                                                  : typed_.Read(line, job.problem, job.fixedProblem);
        switch (kind) {
        case TypedWindow::Line::Blank: return std::nullopt;
        case TypedWindow::Line::InputError:
            hadInputError_ = true;
            job.kind = job.fixedProblem ? ClickLine::Kind::FixedInputError : ClickLine::Kind::InputError;
            return 0;
        case TypedWindow::Line::Click: break;
        }
        job.kind = ClickLine::Kind::Click;
        job.passage = typed_.Passage();
        return PointsOf(job.passage);
    }

    // The answers in the input's order, over the window as the clicks before left it.
    void Answer(LineJob& answered) override
    {
        auto& job = static_cast<ClickLine&>(answered);
        // A failed write leaves its reason here.
        errno = 0;
        switch (job.kind) {
        case ClickLine::Kind::InputError: answer_.InputError(std::move(job.problem)); return;
        case ClickLine::Kind::FixedInputError: answer_.InputError(job.fixedProblem); return;
        case ClickLine::Kind::Click: break;
        }
        if (options_.stateless) shown_ = atStart_;
        ClickRecord& click = job.click;
        if (click.StandsAlone()) {
            const int fixedRows = shown_.FixedRowsAfter(click);
            if (!job.answer.empty()) {
                // The header is the one row ever fixed: the count is one digit.
                static_assert(kPointTableInitialFixedRows < 10);
                job.answer[job.fixedRowsPlace] = static_cast<char>('0' + fixedRows);
                answer_.Raw(job.answer);
                if (job.answer.capacity() > kKeptAnswerBytes) std::string().swap(job.answer);
            } else {
                answer_.CompleteClick(options_.answer, click, fixedRows);
            }
            shown_.TakeCompleteClick(click);
        } else {
            shown_.LayEndedClick(click);
            answer_.EndedClick(options_.answer, click, shown_.Fields(), shown_.Table());
        }
        click.Release();
        CheckWritten(out_);
    }

    void AfterAnswers(bool flush) override
    {
        errno = 0;
        if (flush) answer_.Flush();
        CheckWritten(out_);
    }

private:
    std::ostream& out_;
    const BatchOptions& options_;
    TypedWindow typed_;
    bool hadInputError_ = false;
    AnswerWriter answer_;
    // The window as the answers show it, and as it is at start.
    ShownWindow shown_;
    const ShownWindow atStart_;
};

}  // namespace

int RunBatchOnThreads(std::istream& in, std::ostream& out, std::string initialDecimalSeparator,
                      const BatchOptions& options)
{
    // Without the memory for the run's bookkeeping, or a thread besides this one, the one thread
    // does the work.
    try {
        ClickLines lines(out, initialDecimalSeparator, options);
        const unsigned threads = options.jobs == 0 ? CoresToRunOn() : options.jobs;
        if (RunLinesOnThreads(in, lines, threads, kClickBatching)) return lines.HadInputError() ? 1 : 0;
    } catch (const std::bad_alloc&) {
    }
    BatchOptions oneThread = options;
    oneThread.jobs = 1;
    return RunBatch(in, out, std::move(initialDecimalSeparator), oneThread);
}

}  // namespace kavinor
