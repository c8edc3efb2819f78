#pragma once
// The window's settings as the batch tool and kavinor-route read them: one JSON object whose
// keys, all optional, are the nine edits (EdFnG ... EdNPts, strings as typed), the four hemisphere
// lists (CBoxFnSN ... CBoxLkEW, 0 north or east, 1 south or west) and "decimalSeparator" (a
// one-character string). A tool may take keys of its own beside them. The object is checked in
// full before anything is applied; a raw NUL byte anywhere in the text is refused, since the JSON
// reader would take it for the end and not see what follows, and so is a key given twice in one
// object (at the top or inside a value), which the reader would take as its last value alone.

#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "calculation/CalculatorWindow.h"

namespace kavinor {

// A control's place in the arrays kept per control (edits, hemisphere lists, result fields),
// which follow the order of kInputEdits, kHemisphereLists and kResultFields.
template <typename Control>
constexpr std::size_t Index(Control control)
{
    return static_cast<std::size_t>(control);
}

// What one object asks for; an absent key is left empty.
struct WindowSettings {
    std::optional<std::string> edits[std::size(kInputEdits)];
    std::optional<int> selections[std::size(kHemisphereLists)];
    std::optional<std::string> decimalSeparator;
};

// A tool's own key: returns false when the key is not one of its own; sets the problem when its
// value is wrong.
using OwnKeyReader =
    std::function<bool(const std::string& key, const nlohmann::json& value, std::optional<std::string>& problem)>;

// The keys as the tools' --help lists them, one line each.
extern const char* const kWindowSettingsHelp;

// Fills the settings, or returns what is wrong with the text, in the batch tool's words.
std::optional<std::string> ReadWindowSettings(std::string_view text, WindowSettings& settings,
                                              const OwnKeyReader& readOwnKey = {});

}  // namespace kavinor
