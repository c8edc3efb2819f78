#pragma once
// Jobs handed to the system's CUPS (libcups): the file is sent whole to the scheduler, which
// spools it, so that the file may go as soon as the job is accepted.

#include "print/PrintSystem.h"

namespace kavinor {

class CupsPrintSystem : public PrintSystem {
public:
    std::optional<std::string> PrintFile(const std::string& path, const PrintJob& job) override;
};

// The one the window prints through unless it is given another.
PrintSystem& SystemPrintSystem();

}  // namespace kavinor
