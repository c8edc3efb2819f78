/*
 * Reads each input line into one buffer of kLineBufferBytes, tells an overlong line as soon as
 * that buffer fills and skips its rest on the next call, and turns a failed read or write into
 * StreamError carrying errno's reason, with EPIPE marking that the answers' reader has gone.
 */
#include "tools/lines/LineStreams.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <istream>
#include <limits>
#include <ostream>

namespace kavinor {

namespace {

std::string WithReason(const char* what)
{
    // errno is copied before building the message can change it; callers clear it first, so 0
    // gives the bare message.
    const int error = errno;
    return error == 0 ? std::string(what) : std::string(what) + ": " + std::strerror(error);
}

// Room for the longest line and the NUL that getline ends it with.
constexpr std::size_t kLineBufferBytes = kMaxLineBytes + 1;

}  // namespace

LineReader::LineReader(std::istream& in) : in_(in), buffer_(std::make_unique_for_overwrite<char[]>(kLineBufferBytes)) {}

LineRead LineReader::Next(std::string_view& line)
{
    errno = 0;
    // The rest is skipped only now, after the overlong line's refusal has gone out; end of input
    // here means the input ended inside that line.
    if (restToSkip_) {
        restToSkip_ = false;
        in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        if (in_.bad()) throw StreamError(WithReason("cannot read the input"));
        if (in_.eof()) return LineRead::End;
    }
    in_.getline(buffer_.get(), static_cast<std::streamsize>(kLineBufferBytes));
    const auto count = static_cast<std::size_t>(in_.gcount());
    if (in_.bad()) throw StreamError(WithReason("cannot read the input"));
    if (in_.eof()) {
        // The last line, without a line feed.
        line = std::string_view(buffer_.get(), count);
        return count == 0 ? LineRead::End : LineRead::Line;
    }
    // Failure without end of input means the buffer filled before a line feed; clearing it lets
    // the next call skip the rest.
    if (in_.fail()) {
        in_.clear();
        restToSkip_ = true;
        return LineRead::Overlong;
    }
    // gcount counts the line feed that getline took but did not store: "ab\n" gives count 3 and
    // the line "ab".
    line = std::string_view(buffer_.get(), count - 1);
    return LineRead::Line;
}

bool InputRunsDry(std::istream& in) { return in.rdbuf()->in_avail() <= 0; }

void CheckWritten(const std::ostream& out)
{
    if (!out) throw StreamError(WithReason("cannot write the answers"), errno == EPIPE);
}

void WriteText(std::ostream& out, std::string_view text)
{
    errno = 0;
    if (!out.write(text.data(), static_cast<std::streamsize>(text.size())).flush())
        throw StreamError(WithReason("cannot write the answers"), errno == EPIPE);
}

unsigned CoresToRunOn()
{
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) return 1;
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&cores)));
}

}  // namespace kavinor
