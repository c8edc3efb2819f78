#pragma once
// Lines worked out on several threads and answered in the input's order, byte for byte as on one
// thread. One thread reads the lines and takes each in turn, so that what a line leaves for the
// next is read in order; the worker threads work the taken lines out a batch at a time; one thread
// writes the answers in the input's order, and flushes them whenever the input runs dry, so that a
// reader waiting on an answer gets it. What is taken and not yet answered is bounded by the lines'
// weight (the points of their tables, say), whatever the lines' length.

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string_view>

#include "tools/lines/LineStreams.h"

namespace kavinor {

// The largest --jobs: more threads than this only hold memory.
inline constexpr unsigned kMostJobs = 1024;

// One line on its way to its answer. The run keeps each and hands it back for later lines, so
// that the storage it grew is used again.
class LineJob {
public:
    virtual ~LineJob() = default;
};

// What a worker thread keeps for its lines (the buffer an answer is formed in).
class LineWorker {
public:
    virtual ~LineWorker() = default;
    // Works a taken line out, beside the other workers.
    virtual void Work(LineJob& job) = 0;
};

// What a tool does with its lines.
class LineSteps {
public:
    virtual ~LineSteps() = default;
    virtual std::unique_ptr<LineJob> NewJob() = 0;
    virtual std::unique_ptr<LineWorker> NewWorker() = 0;
    // On the reading thread, each line in the input's order: reads the line (none when it was
    // overlong) into the job and returns its weight; nullopt for a line that gets no answer.
    virtual std::optional<long> Take(LineRead read, std::string_view line, LineJob& job) = 0;
    // On the writing thread, each answered line in the input's order. Throws StreamError when the
    // answer cannot be written.
    virtual void Answer(LineJob& job) = 0;
    // After a batch of answers, flushing them when asked (the input ran dry, or the run ends).
    // Throws StreamError when the answers cannot be written.
    virtual void AfterAnswers(bool flush) = 0;
};

// How the lines go to the threads: in batches of at most `lines` lines, closed early once they
// weigh `weight`; at most `weightInFlight` taken ahead of the writing (a single heavier batch
// alone), and `batchesPerThread` batches a thread.
struct LineBatching {
    std::size_t lines;
    long weight;
    long weightInFlight;
    unsigned batchesPerThread;
};

// The lines of the input on `threads` worker threads. Returns false when not even one worker
// could be started, or the run's bookkeeping found no memory: the lines not yet read are then left
// to the caller. Throws StreamError when the input cannot be read or an answer cannot be
// written, the writing's failure first.
bool RunLinesOnThreads(std::istream& in, LineSteps& steps, unsigned threads, const LineBatching& batching);

// The lines on `jobs` threads (0: one for each core the process may run on, 1: on this thread
// alone, as also when no further thread can be had).
void RunLines(std::istream& in, LineSteps& steps, unsigned jobs, const LineBatching& batching);

}  // namespace kavinor
