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

// Room for the longest line and the NUL that getline ends it with.
std::unique_ptr<char[]> LineBuffer();
// Reads the next line, without its line feed, into the buffer; a longer line is read past without
// being held. Throws StreamError when the input cannot be read.
LineRead ReadNextLine(std::istream& in, char* buffer, std::string_view& line);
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
