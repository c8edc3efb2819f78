#pragma once
// The quick reading of a plain batch line: a JSON object of the window's keys, each at most once,
// the edits and the separator as strings of printable ASCII without escapes, the lists as 0 or 1,
// blanks only as spaces. Such lines are nearly all a program writes. Anything else is left to
// ReadWindowSettings, which reads every line the same way and words every error.

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "calculation/CalculatorWindow.h"

namespace kavinor {

// What a plain line asks for; an absent key is left empty. The texts point into the reader's
// copy of the line and last until its next line.
struct PlainSettings {
    std::optional<std::string_view> edits[std::size(kInputEdits)];
    std::optional<int> selections[std::size(kHemisphereLists)];
    std::optional<std::string_view> decimalSeparator;
};

class PlainLineReader {
public:
    // False when the line is not plain; the settings are then of no use.
    bool Read(std::string_view line, PlainSettings& settings);

private:
    std::string copy_;
    // Of each key (and of the line's start, last), the key that followed it on the line before.
    std::uint8_t follows_[std::size(kInputEdits) + std::size(kHemisphereLists) + 2] = {};
};

}  // namespace kavinor
