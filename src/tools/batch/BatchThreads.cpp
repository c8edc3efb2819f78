#include "tools/batch/BatchThreads.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <istream>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <ostream>
#include <thread>
#include <vector>

#include "calculation/CalculateCommand.h"
#include "calculation/IntermediatePoints.h"
#include "calculation/WindowDefaults.h"
#include "platform/Conversions.h"
#include "platform/Exceptions.h"

namespace kavinor {

namespace {

// The lines go to the threads in batches, so that a thread takes a few hundred microseconds of work
// at a time. A batch is closed early once its tables reach kBatchPoints points, and at most
// kPointsInFlight points' answers (about 47 MB in the event form) are worked out ahead of the
// writing, whatever the lines' length; with kBatchesPerThread batches a thread, a few thousand
// lines are in flight at most.
constexpr std::size_t kBatchLines = 64;
constexpr long kBatchPoints = 4096;
constexpr long kPointsInFlight = 262144;
constexpr unsigned kBatchesPerThread = 4;

// An answer worked out ahead that grew larger than this gives its storage back once written.
constexpr std::size_t kKeptAnswerBytes = 1024 * 1024;

// One input line on its way to its answer.
struct LineJob {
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

struct Batch {
    enum class State { Free, Ready, Working, Done } state = State::Free;
    std::vector<LineJob> lines;
    std::size_t count = 0;
    long points = 0;
    // The input ran dry after the batch's last line: its answers go out at once.
    bool flushAfter = false;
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

class ThreadedRun {
public:
    ThreadedRun(std::istream& in, std::ostream& out, std::string initialDecimalSeparator, const BatchOptions& options)
        : in_(in),
          out_(out),
          options_(options),
          typed_(std::move(initialDecimalSeparator), options.stateless),
          batches_((options.jobs == 0 ? CoresToRunOn() : options.jobs) * kBatchesPerThread)
    {
    }

    // Nullopt when not even one thread besides this one could be started: the run is then left to
    // the one thread.
    std::optional<int> Run()
    {
        std::thread writer;
        std::vector<std::thread> workers;
        // Threads and their buffers that the system will not give (an address-space limit) are
        // done without.
        try {
            writerAnswer_ = std::make_unique<AnswerWriter>();
            writer = std::thread([this] { Write(); });
            const unsigned threads = options_.jobs == 0 ? CoresToRunOn() : options_.jobs;
            for (unsigned k = 0; k < threads; ++k) {
                auto answer = std::make_unique<AnswerWriter>();
                workers.emplace_back([this, writer = answer.get()] { Work(*writer); });
                workerAnswers_.push_back(std::move(answer));
            }
        } catch (const std::system_error&) {
        } catch (const std::bad_alloc&) {
        }
        std::exception_ptr readFailure;
        if (!workers.empty()) {
            try {
                Read();
            } catch (...) {
                readFailure = std::current_exception();
            }
        }
        {
            std::lock_guard lock(mutex_);
            inputDone_ = true;
        }
        workReady_.notify_all();
        batchDone_.notify_all();
        for (std::thread& worker : workers) worker.join();
        if (writer.joinable()) writer.join();
        if (workers.empty()) return std::nullopt;
        // The answers' failure comes first: the reading stopped because of it.
        if (writeFailure_) std::rethrow_exception(writeFailure_);
        if (readFailure) std::rethrow_exception(readFailure);
        return hadInputError_ ? 1 : 0;
    }

private:
    Batch& Slot(std::size_t sequence) { return batches_[sequence % batches_.size()]; }

    // The reading thread: each line is read and typed in turn, so that every click gets the
    // passage as the lines before it left the window.
    void Read()
    {
        const auto buffer = LineBuffer();
        std::string_view line;
        Batch* batch = nullptr;
        for (;;) {
            if (!batch && !(batch = TakeFreeSlot())) return;
            const LineRead read = ReadNextLine(in_, buffer.get(), line);
            if (read == LineRead::End) break;
            if (batch->count == batch->lines.size()) batch->lines.emplace_back();
            LineJob& job = batch->lines[batch->count];
            const TypedWindow::Line kind = read == LineRead::Overlong ? typed_.Overlong(job.fixedProblem)
                                                                      : typed_.Read(line, job.problem, job.fixedProblem);
            switch (kind) {
            case TypedWindow::Line::Blank: break;
            case TypedWindow::Line::InputError:
                hadInputError_ = true;
                job.kind = job.fixedProblem ? LineJob::Kind::FixedInputError : LineJob::Kind::InputError;
                ++batch->count;
                break;
            case TypedWindow::Line::Click:
                job.kind = LineJob::Kind::Click;
                job.passage = typed_.Passage();
                batch->points += PointsOf(job.passage);
                ++batch->count;
                break;
            }
            const bool dry = InputRunsDry(in_);
            if (dry || batch->count == kBatchLines || batch->points >= kBatchPoints) {
                batch->flushAfter = dry;
                if (!Publish(*batch)) return;
                batch = nullptr;
            }
        }
        if (batch) Publish(*batch);
    }

    // The next slot once its answers have been written; nullptr when the writing failed.
    Batch* TakeFreeSlot()
    {
        std::unique_lock lock(mutex_);
        Batch& batch = Slot(read_);
        slotFree_.wait(lock, [&] { return batch.state == Batch::State::Free || writeFailure_; });
        if (writeFailure_) return nullptr;
        batch.count = 0;
        batch.points = 0;
        batch.flushAfter = false;
        return &batch;
    }

    bool Publish(Batch& batch)
    {
        {
            std::unique_lock lock(mutex_);
            slotFree_.wait(lock, [&] {
                return pointsInFlight_ == 0 || pointsInFlight_ + batch.points <= kPointsInFlight || writeFailure_;
            });
            if (writeFailure_) return false;
            pointsInFlight_ += batch.points;
            batch.state = Batch::State::Ready;
            ++read_;
        }
        workReady_.notify_one();
        return true;
    }

    // A worker thread: the clicks of one batch after another, and the answers of those that stand
    // alone, which need nothing of the window but its fixed rows.
    void Work(AnswerWriter& answer)
    {
        for (;;) {
            Batch* batch = nullptr;
            {
                std::unique_lock lock(mutex_);
                workReady_.wait(lock, [&] { return claimed_ < read_ || inputDone_ || writeFailure_; });
                if (writeFailure_ || claimed_ == read_) return;
                batch = &Slot(claimed_++);
                batch->state = Batch::State::Working;
            }
            for (std::size_t k = 0; k < batch->count; ++k) {
                LineJob& job = batch->lines[k];
                job.answer.clear();
                if (job.kind != LineJob::Kind::Click) continue;
                job.click.Run(job.passage);
                if (!job.click.StandsAlone()) continue;
                // Out of memory, the writing forms the answer through its buffer instead.
                try {
                    answer.HoldIn(job.answer);
                    answer.CompleteClick(options_.answer, job.click, -1);
                    job.fixedRowsPlace = answer.FixedRowsPlace();
                } catch (const std::bad_alloc&) {
                    std::string().swap(job.answer);
                }
            }
            {
                std::lock_guard lock(mutex_);
                batch->state = Batch::State::Done;
            }
            batchDone_.notify_one();
        }
    }

    // The writing thread: the answers in the input's order, over the window as the clicks before
    // left it.
    void Write()
    {
        try {
            AnswerWriter& answer = *writerAnswer_;
            answer.StreamTo(out_);
            for (;;) {
                Batch* batch = nullptr;
                {
                    std::unique_lock lock(mutex_);
                    batchDone_.wait(lock, [&] {
                        return Slot(written_).state == Batch::State::Done || (inputDone_ && written_ == read_);
                    });
                    if (written_ == read_ && Slot(written_).state != Batch::State::Done) break;
                    batch = &Slot(written_);
                }
                for (std::size_t k = 0; k < batch->count; ++k) WriteAnswer(batch->lines[k], answer, shown_);
                errno = 0;
                if (batch->flushAfter) answer.Flush();
                CheckWritten(out_);
                {
                    std::lock_guard lock(mutex_);
                    pointsInFlight_ -= batch->points;
                    batch->state = Batch::State::Free;
                    ++written_;
                }
                slotFree_.notify_one();
            }
            errno = 0;
            answer.Flush();
            CheckWritten(out_);
        } catch (...) {
            std::lock_guard lock(mutex_);
            writeFailure_ = std::current_exception();
        }
        slotFree_.notify_all();
        workReady_.notify_all();
    }

    void WriteAnswer(LineJob& job, AnswerWriter& answer, ShownWindow& shown)
    {
        // A failed write leaves its reason here.
        errno = 0;
        switch (job.kind) {
        case LineJob::Kind::InputError: answer.InputError(std::move(job.problem)); return;
        case LineJob::Kind::FixedInputError: answer.InputError(job.fixedProblem); return;
        case LineJob::Kind::Click: break;
        }
        if (options_.stateless) shown = atStart_;
        ClickRecord& click = job.click;
        if (click.StandsAlone()) {
            const int fixedRows = shown.FixedRowsAfter(click);
            if (!job.answer.empty()) {
                // The header is the one row ever fixed: the count is one digit.
                static_assert(kPointTableInitialFixedRows < 10);
                job.answer[job.fixedRowsPlace] = static_cast<char>('0' + fixedRows);
                answer.Raw(job.answer);
                if (job.answer.capacity() > kKeptAnswerBytes) std::string().swap(job.answer);
            } else {
                answer.CompleteClick(options_.answer, click, fixedRows);
            }
            shown.TakeCompleteClick(click);
        } else {
            shown.LayEndedClick(click);
            answer.EndedClick(options_.answer, click, shown.Fields(), shown.Table());
        }
        click.Release();
        CheckWritten(out_);
    }

    std::istream& in_;
    std::ostream& out_;
    const BatchOptions& options_;
    TypedWindow typed_;
    bool hadInputError_ = false;

    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable batchDone_;
    std::condition_variable slotFree_;
    std::vector<Batch> batches_;
    // Batches read, taken by a worker and written, counted from the start.
    std::size_t read_ = 0;
    std::size_t claimed_ = 0;
    std::size_t written_ = 0;
    long pointsInFlight_ = 0;
    bool inputDone_ = false;
    std::exception_ptr writeFailure_;
    std::vector<std::unique_ptr<AnswerWriter>> workerAnswers_;
    std::unique_ptr<AnswerWriter> writerAnswer_;
    // The window as the answers show it, and as it is at start.
    ShownWindow shown_;
    const ShownWindow atStart_;
};

// The input untied from any output stream while it lives, tied again after.
class UntiedInput {
public:
    explicit UntiedInput(std::istream& in) : in_(in), tied_(in.tie(nullptr)) {}
    ~UntiedInput() { in_.tie(tied_); }
    UntiedInput(const UntiedInput&) = delete;
    UntiedInput& operator=(const UntiedInput&) = delete;

private:
    std::istream& in_;
    std::ostream* tied_;
};

}  // namespace

unsigned CoresToRunOn()
{
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) return 1;
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&cores)));
}

int RunBatchOnThreads(std::istream& in, std::ostream& out, std::string initialDecimalSeparator,
                      const BatchOptions& options)
{
    // A stream tied to the input (std::cin to std::cout) is flushed before every read: the reading
    // thread would then write out the answers' buffer while the writing thread fills it, and an
    // answer would go out twice. The writing thread flushes whenever the input runs dry instead.
    const UntiedInput untied(in);
    // Without the memory for the threads' bookkeeping, the one thread does the work.
    std::optional<int> status;
    try {
        ThreadedRun run(in, out, initialDecimalSeparator, options);
        status = run.Run();
    } catch (const std::bad_alloc&) {
    }
    if (status) return *status;
    BatchOptions oneThread = options;
    oneThread.jobs = 1;
    return RunBatch(in, out, std::move(initialDecimalSeparator), oneThread);
}

}  // namespace kavinor
