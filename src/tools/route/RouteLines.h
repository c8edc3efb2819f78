#pragma once
// kavinor-route --jsonl: one request a line, each worked out on its own as a single run works it,
// nothing carried from one line to the next, and answered on one line, in the input's order:
//
//   the plan as --format json gives it, on one line, with "notes": the lines a single run
//     writes on standard error beside it (the first page's note, the composite sailing's state,
//     each crossing of land and each point on land, as --format gpx writes them);
//   {"error": text, "status": 1 or 2, "notes": [...]} for a route that cannot be made, with the
//     text and the exit status of a single run (2: the click failed before it had read the four
//     positions);
//   {"inputError": text} for a line that is no request (also one longer than 1 MiB).
// Blank lines are skipped.

#include <iosfwd>
#include <string>
#include <string_view>

namespace kavinor {

// What a request longer than the longest taken is told.
std::string OverlongRequestText();

// The answer of one line, without its line feed; inputError tells whether it was no request.
std::string RouteLineAnswer(std::string_view line, const std::string& decimalSeparator, bool& inputError);

// The lines of the input answered into the output on `jobs` threads (0: one for each core), as on
// one; returns 1 when any line was an input error, else 0. Throws StreamError when the input
// cannot be read or an answer cannot be written.
int AnswerRouteLines(std::istream& in, std::ostream& out, const std::string& decimalSeparator, unsigned jobs);

}  // namespace kavinor
