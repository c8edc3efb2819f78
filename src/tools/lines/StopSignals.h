#pragma once
// Ctrl+C, kill and timeout stop a line tool at a line's end. Once SIGINT or SIGTERM is caught the
// input ends as if it had no further line, no further answer is begun, the one under way is
// finished and the complete answers flushed; the tool then dies of the signal, so that its parent
// (a shell, a script, timeout) sees why it ended. The same signal a second time kills at once.

#include <cstddef>
#include <memory>
#include <streambuf>

namespace kavinor {

// Catches SIGINT and SIGTERM from now on; the handler only marks the stop. A signal the tool was
// started with ignored (a background job's SIGINT) stays ignored. Call it once.
void CatchStopSignals();

// A stop signal has been caught.
bool StopAsked();

// Dies of the stop signal caught, by its default action; returns when none was.
void DieOfStopSignal();

// A file descriptor read as a stream (standard input) that ends where it ends or where a stop
// signal is caught, whichever comes first, even while a read waits on a pipe or a terminal.
// A failed read leaves the stream bad, with the reason in errno.
class InputUntilStopped : public std::streambuf {
public:
    explicit InputUntilStopped(int fd);

protected:
    int_type underflow() override;
    // What can be read without waiting, as the system counts it.
    std::streamsize showmanyc() override;

private:
    int fd_;
    std::unique_ptr<char[]> buffer_;
};

}  // namespace kavinor
