#pragma once
// The batch session's reading and writing of streams, shared by the run on one thread and the run
// on several, and the run on several.

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "tools/batch/BatchSession.h"

namespace kavinor {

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

// The one per core that --jobs 0 asks for: the cores this process may run on.
unsigned CoresToRunOn();

// RunBatch with the clicks worked out and their answers formed on options.jobs threads (0: one for
// each core), the answers written in the input's order, byte for byte as on one thread.
int RunBatchOnThreads(std::istream& in, std::ostream& out, std::string initialDecimalSeparator,
                      const BatchOptions& options);

}  // namespace kavinor
