#include "tools/lines/OrderedLines.h"

#include <condition_variable>
#include <exception>
#include <istream>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "tools/lines/StopSignals.h"

namespace kavinor {

namespace {

struct Batch {
    enum class State { Free, Ready, Working, Done } state = State::Free;
    std::vector<std::unique_ptr<LineJob>> lines;
    std::size_t count = 0;
    long weight = 0;
    // The input ran dry after the batch's last line: its answers go out at once.
    bool flushAfter = false;
};

class ThreadedRun {
public:
    ThreadedRun(std::istream& in, LineSteps& steps, unsigned threads, const LineBatching& batching)
        : in_(in), steps_(steps), threads_(threads), batching_(batching), batches_(threads * batching.batchesPerThread)
    {
    }

    // False when not even one thread besides this one could be started.
    bool Run()
    {
        std::thread writer;
        std::vector<std::thread> workers;
        std::vector<std::unique_ptr<LineWorker>> workerSteps;
        // Threads and their buffers that the system will not give (an address-space limit) are
        // done without.
        try {
            writer = std::thread([this] { Write(); });
            for (unsigned k = 0; k < threads_; ++k) {
                auto worker = steps_.NewWorker();
                workers.emplace_back([this, worker = worker.get()] { Work(*worker); });
                workerSteps.push_back(std::move(worker));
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
        if (workers.empty()) return false;
        // The answers' failure comes first: the reading stopped because of it.
        if (writeFailure_) std::rethrow_exception(writeFailure_);
        if (readFailure) std::rethrow_exception(readFailure);
        return true;
    }

private:
    Batch& Slot(std::size_t sequence) { return batches_[sequence % batches_.size()]; }

    // The reading thread: each line is taken in turn.
    void Read()
    {
        LineReader reader(in_);
        std::string_view line;
        Batch* batch = nullptr;
        for (;;) {
            if (!batch && !(batch = TakeFreeSlot())) return;
            const LineRead read = reader.Next(line);
            if (read == LineRead::End) break;
            if (batch->count == batch->lines.size()) batch->lines.push_back(steps_.NewJob());
            if (const std::optional<long> weight = steps_.Take(read, line, *batch->lines[batch->count])) {
                batch->weight += *weight;
                ++batch->count;
            }
            // An overlong line's refusal goes out before the rest of it is read past, which may
            // never end.
            const bool flush = read == LineRead::Overlong || InputRunsDry(in_);
            if (flush || batch->count == batching_.lines || batch->weight >= batching_.weight) {
                batch->flushAfter = flush;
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
        slotFree_.wait(lock, [&] { return batch.state == Batch::State::Free || writingEnded_; });
        if (writingEnded_) return nullptr;
        batch.count = 0;
        batch.weight = 0;
        batch.flushAfter = false;
        return &batch;
    }

    bool Publish(Batch& batch)
    {
        {
            std::unique_lock lock(mutex_);
            slotFree_.wait(lock, [&] {
                return weightInFlight_ == 0 || weightInFlight_ + batch.weight <= batching_.weightInFlight ||
                       writingEnded_;
            });
            if (writingEnded_) return false;
            weightInFlight_ += batch.weight;
            batch.state = Batch::State::Ready;
            ++read_;
        }
        workReady_.notify_one();
        return true;
    }

    // A worker thread: the lines of one batch after another.
    void Work(LineWorker& worker)
    {
        for (;;) {
            Batch* batch = nullptr;
            {
                std::unique_lock lock(mutex_);
                workReady_.wait(lock, [&] { return claimed_ < read_ || inputDone_ || writingEnded_; });
                if (writingEnded_ || claimed_ == read_) return;
                batch = &Slot(claimed_++);
                batch->state = Batch::State::Working;
            }
            for (std::size_t k = 0; k < batch->count; ++k) worker.Work(*batch->lines[k]);
            {
                std::lock_guard lock(mutex_);
                batch->state = Batch::State::Done;
            }
            batchDone_.notify_one();
        }
    }

    // The writing thread: the answers in the input's order, then the last of them flushed. The
    // reading and the workers stop with it.
    void Write()
    {
        std::exception_ptr failure;
        try {
            WriteInOrder();
            steps_.AfterAnswers(true);
        } catch (...) {
            failure = std::current_exception();
        }
        {
            std::lock_guard lock(mutex_);
            writeFailure_ = failure;
            writingEnded_ = true;
        }
        slotFree_.notify_all();
        workReady_.notify_all();
    }

    // Every answer, or those begun before the tool was asked to stop.
    void WriteInOrder()
    {
        for (;;) {
            Batch* batch = nullptr;
            {
                std::unique_lock lock(mutex_);
                batchDone_.wait(lock, [&] {
                    return Slot(written_).state == Batch::State::Done || (inputDone_ && written_ == read_);
                });
                if (written_ == read_ && Slot(written_).state != Batch::State::Done) return;
                batch = &Slot(written_);
            }
            for (std::size_t k = 0; k < batch->count; ++k) {
                if (StopAsked()) return;
                steps_.Answer(*batch->lines[k]);
            }
            steps_.AfterAnswers(batch->flushAfter);
            {
                std::lock_guard lock(mutex_);
                weightInFlight_ -= batch->weight;
                batch->state = Batch::State::Free;
                ++written_;
            }
            slotFree_.notify_one();
        }
    }

    std::istream& in_;
    LineSteps& steps_;
    const unsigned threads_;
    const LineBatching batching_;

    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable batchDone_;
    std::condition_variable slotFree_;
    std::vector<Batch> batches_;
    // Batches read, taken by a worker and written, counted from the start.
    std::size_t read_ = 0;
    std::size_t claimed_ = 0;
    std::size_t written_ = 0;
    long weightInFlight_ = 0;
    bool inputDone_ = false;
    // The writing has ended: the input was all answered, an answer could not be written (its
    // failure kept) or the tool was asked to stop.
    bool writingEnded_ = false;
    std::exception_ptr writeFailure_;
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

void RunLinesOnThisThread(std::istream& in, LineSteps& steps)
{
    LineReader reader(in);
    const std::unique_ptr<LineJob> job = steps.NewJob();
    const std::unique_ptr<LineWorker> worker = steps.NewWorker();
    std::string_view line;
    try {
        for (LineRead read; (read = reader.Next(line)) != LineRead::End;) {
            // Asked to stop, the tool takes no further line.
            if (StopAsked()) break;
            const bool answered = steps.Take(read, line, *job).has_value();
            if (answered) {
                worker->Work(*job);
                steps.Answer(*job);
            }
            // A reader waiting on each answer gets it before the next line is waited for, and an
            // overlong line's refusal before the rest of it is read past.
            steps.AfterAnswers(read == LineRead::Overlong || InputRunsDry(in));
        }
    } catch (const StreamError&) {
        // What was answered before the input failed goes out first.
        try {
            steps.AfterAnswers(true);
        } catch (const StreamError&) {
        }
        throw;
    }
    steps.AfterAnswers(true);
}

}  // namespace

bool RunLinesOnThreads(std::istream& in, LineSteps& steps, unsigned threads, const LineBatching& batching)
{
    // A stream tied to the input (std::cin to std::cout) is flushed before every read: the reading
    // thread would then write out the answers' buffer while the writing thread fills it, and an
    // answer would go out twice. The writing thread flushes whenever the input runs dry instead.
    const UntiedInput untied(in);
    // Without the memory for the threads' bookkeeping, the caller's thread does the work.
    try {
        ThreadedRun run(in, steps, threads, batching);
        return run.Run();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void RunLines(std::istream& in, LineSteps& steps, unsigned jobs, const LineBatching& batching)
{
    if (jobs != 1 && RunLinesOnThreads(in, steps, jobs == 0 ? CoresToRunOn() : jobs, batching)) return;
    const UntiedInput untied(in);
    RunLinesOnThisThread(in, steps);
}

}  // namespace kavinor
