#include "print/CupsPrintSystem.h"

#include <cups/cups.h>

namespace kavinor {

namespace {

const char* SidesKeyword(PrintSides sides)
{
    switch (sides) {
    case PrintSides::OneSided: return "one-sided";
    case PrintSides::TwoSidedLongEdge: return "two-sided-long-edge";
    case PrintSides::TwoSidedShortEdge: return "two-sided-short-edge";
    }
    return "one-sided";
}

// The job's options as CUPS's lp takes them ("-o sides=two-sided-long-edge"); a later option of
// the same name replaces an earlier one.
class CupsOptions {
public:
    CupsOptions() = default;
    CupsOptions(const CupsOptions&) = delete;
    CupsOptions& operator=(const CupsOptions&) = delete;
    ~CupsOptions() { cupsFreeOptions(count_, options_); }

    void Add(const std::string& name, const std::string& value)
    {
        count_ = cupsAddOption(name.c_str(), value.c_str(), count_, &options_);
    }
    int Count() const { return count_; }
    cups_option_t* Options() const { return options_; }

private:
    int count_ = 0;
    cups_option_t* options_ = nullptr;
};

}  // namespace

std::optional<std::string> CupsPrintSystem::PrintFile(const std::string& path, const PrintJob& job)
{
    CupsOptions options;
    options.Add("copies", std::to_string(job.copies));
    options.Add("collate", job.collateCopies ? "true" : "false");
    options.Add("sides", SidesKeyword(job.sides));
    if (!job.media.empty()) options.Add("media", job.media);
    if (!job.pageRanges.empty()) options.Add("page-ranges", job.pageRanges);
    for (const auto& [name, value] : job.systemOptions) options.Add(name, value);
    // A job number of 0: the scheduler refused the job, or could not be reached.
    if (cupsPrintFile(job.printer.c_str(), path.c_str(), job.title.c_str(), options.Count(), options.Options()) == 0)
    {
        const char* message = cupsLastErrorString();
        return std::string(message != nullptr && *message != '\0' ? message : ippErrorString(cupsLastError()));
    }
    return std::nullopt;
}

PrintSystem& SystemPrintSystem()
{
    static CupsPrintSystem cups;
    return cups;
}

}  // namespace kavinor
