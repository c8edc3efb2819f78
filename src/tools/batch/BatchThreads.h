#pragma once
// The batch session on several threads.

#include <iosfwd>
#include <string>

#include "tools/batch/BatchSession.h"

namespace kavinor {

// RunBatch with the clicks worked out and their answers formed on options.jobs threads (0: one for
// each core), the answers written in the input's order, byte for byte as on one thread.
int RunBatchOnThreads(std::istream& in, std::ostream& out, std::string initialDecimalSeparator,
                      const BatchOptions& options);

}  // namespace kavinor
