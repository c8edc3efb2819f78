#pragma once
// The print system the plan goes to paper through: a whole document, already on disk, handed to a
// printer in one piece together with what the print dialog chose. Nothing reaches the printer
// before the document is whole, so that a plan the navigator stops half-way prints nothing.
//
// The window hands its jobs to the system's CUPS (CupsPrintSystem.h); its tests hand them to a
// recorder instead.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kavinor {

// How the sheets are printed: on one side, or on both and turned about the long or the short edge.
enum class PrintSides { OneSided, TwoSidedLongEdge, TwoSidedShortEdge };

struct PrintJob {
    std::string printer;  // the printer's queue name as the dialog gives it
    std::string title;    // the job's name in the printer's queue: the route's name
    int copies = 1;
    bool collateCopies = false;  // copy after copy, rather than each page so many times over
    PrintSides sides = PrintSides::OneSided;
    std::string media;       // the sheet's size by its name in the print system ("A4", "Letter")
    std::string pageRanges;  // "2-3,5"; empty for every page
    // Further options the dialog set for the print system (pages per sheet, the printer's own
    // settings), name and value as the print system spells them; they go after the ones above.
    std::vector<std::pair<std::string, std::string>> systemOptions;

    bool operator==(const PrintJob&) const = default;
};

class PrintSystem {
public:
    virtual ~PrintSystem() = default;
    // Hands the file over as one job; the print system's own words when it refused the job. The
    // file may be removed once this returns.
    virtual std::optional<std::string> PrintFile(const std::string& path, const PrintJob& job) = 0;
};

}  // namespace kavinor
