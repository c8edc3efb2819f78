#pragma once
// The line tools' streams: one request a line in, one answer a line out. Reading stops at the
// longest line taken, so that an input without line feeds costs no more than that; a failure to
// read or to write ends the run with the reason.

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kavinor {

// The longest input line, line feed not counted: 1 MiB.
inline constexpr std::size_t kMaxLineBytes = 1024 * 1024;

// The input cannot be read or an answer cannot be written; what() says which, and why.
class StreamError : public std::runtime_error {
public:
    explicit StreamError(const std::string& what, bool readerGone = false)
        : std::runtime_error(what), readerGone_(readerGone)
    {
    }
    // The answers' reader has closed its end (a pipe into head): it has gone on purpose.
    bool ReaderGone() const { return readerGone_; }

private:
    bool readerGone_;
};

// What reading the next input line found.
enum class LineRead { Line, Overlong, End };

// The input's lines one after another. A line longer than kMaxLineBytes is told as soon as its
// bound is passed, before the rest of it is read, so that its refusal can go out at once even on
// an input that never ends it (/dev/zero); the next read skips the rest, unheld.
class LineReader {
public:
    explicit LineReader(std::istream& in);

    // The next line, without its line feed, valid until the next read. Throws StreamError when
    // the input cannot be read.
    LineRead Next(std::string_view& line);

private:
    std::istream& in_;
    // Room for the longest line and the NUL that getline ends it with.
    std::unique_ptr<char[]> buffer_;
    bool restToSkip_ = false;
};
// No further line can be read without waiting for it.
bool InputRunsDry(std::istream& in);
// Throws StreamError when the stream failed; a failed write leaves its reason in errno.
void CheckWritten(const std::ostream& out);

// Writes a text for a person to read (the help, the version, the default passage) and flushes it;
// throws StreamError, as a failed answer does, when it cannot.
void WriteText(std::ostream& out, std::string_view text);

// The one per core that --jobs 0 asks for: the cores this process may run on.
unsigned CoresToRunOn();

}  // namespace kavinor
