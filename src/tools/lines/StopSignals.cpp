#include "tools/lines/StopSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <system_error>

namespace kavinor {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM};

// The first stop signal caught, 0 before.
std::atomic<int> caughtSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");

// The handler writes a byte into this pipe, so that a read waiting for the input wakes whichever
// thread the signal lands on; the flag alone would leave it waiting when the signal lands on
// another thread, or just before the read. Without a pipe (no descriptor left) a signal on the
// reading thread still cuts its read short.
int stopPipe[2] = {-1, -1};

extern "C" void MarkStop(int signal)
{
    const int savedErrno = errno;
    int none = 0;
    caughtSignal.compare_exchange_strong(none, signal);
    const char byte = 0;
    // Two signals at most write into it: the pipe never fills.
    [[maybe_unused]] const ssize_t written = write(stopPipe[1], &byte, 1);
    errno = savedErrno;
}

constexpr std::size_t kInputBufferBytes = 64 * 1024;

// The stream takes an exception from its buffer for a failed read (badbit); the line reader words
// the failure from errno, which the exception's making must not change.
[[noreturn]] void ThrowReadFailure()
{
    const int error = errno;
    std::system_error failure(error, std::generic_category());
    errno = error;
    throw failure;
}

}  // namespace

void CatchStopSignals()
{
    if (pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) stopPipe[0] = stopPipe[1] = -1;
    for (const int signal : kStopSignals) {
        struct sigaction current = {};
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        struct sigaction stop = {};
        stop.sa_handler = MarkStop;
        sigemptyset(&stop.sa_mask);
        // Without SA_RESTART a read waiting on the signalled thread returns EINTR at once; the
        // handler gone after the first signal, the same signal again kills.
        stop.sa_flags = SA_RESETHAND;
        sigaction(signal, &stop, nullptr);
    }
}

bool StopAsked() { return caughtSignal.load() != 0; }

void DieOfStopSignal()
{
    const int signal = caughtSignal.load();
    if (signal == 0) return;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

InputUntilStopped::InputUntilStopped(int fd)
    : fd_(fd), buffer_(std::make_unique_for_overwrite<char[]>(kInputBufferBytes))
{
}

InputUntilStopped::int_type InputUntilStopped::underflow()
{
    while (!StopAsked()) {
        // The input or the stop, whichever comes first (a negative descriptor is not waited on).
        pollfd waits[] = {{fd_, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
        if ((poll(waits, 2, -1) < 0 && errno == EINTR) || StopAsked()) continue;
        const ssize_t count = read(fd_, buffer_.get(), kInputBufferBytes);
        if (count == 0) break;
        if (count > 0) {
            setg(buffer_.get(), buffer_.get(), buffer_.get() + count);
            return traits_type::to_int_type(*gptr());
        }
        if (errno != EINTR) ThrowReadFailure();
    }
    return traits_type::eof();
}

std::streamsize InputUntilStopped::showmanyc()
{
    int count = 0;
    return ioctl(fd_, FIONREAD, &count) == 0 ? count : 0;
}

}  // namespace kavinor
