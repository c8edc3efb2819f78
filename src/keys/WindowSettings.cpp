#include "keys/WindowSettings.h"

#include <unordered_set>
#include <vector>

#include "platform/Conversions.h"

namespace kavinor {

namespace {

// A key as the messages quote it: JSON text, its invalid UTF-8 replaced.
std::string Quoted(const std::string& key)
{
    return nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A key met twice in one object, at any depth: the reader would keep the last and drop the
// first without a word, and a script that sends both has a fault of its own.
struct KeyGivenTwice {
    std::string key;
};

nlohmann::json ParseRefusingKeysGivenTwice(std::string_view text)
{
    std::vector<std::unordered_set<std::string>> objectKeys;
    return nlohmann::json::parse(text, [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start) {
            objectKeys.emplace_back();
        } else if (event == Event::object_end) {
            objectKeys.pop_back();
        } else if (event == Event::key) {
            std::string key = parsed.get<std::string>();
            if (objectKeys.back().contains(key)) throw KeyGivenTwice{std::move(key)};
            objectKeys.back().insert(std::move(key));
        }
        return true;
    });
}

}  // namespace

const char* const kWindowSettingsHelp =
    "  EdFnG, EdFnM      start latitude, degrees and minutes: strings, the texts as typed\n"
    "  EdLnG, EdLnM      start longitude, degrees and minutes\n"
    "  EdFkG, EdFkM      end latitude, degrees and minutes\n"
    "  EdLkG, EdLkM      end longitude, degrees and minutes\n"
    "  EdNPts            the number of intermediate points (at most 100000)\n"
    "  CBoxFnSN, CBoxFkSN   hemisphere of a latitude: 0 north, 1 south\n"
    "  CBoxLnEW, CBoxLkEW   hemisphere of a longitude: 0 east, 1 west\n"
    "  decimalSeparator  the one character typed texts take as the decimal point (at first the\n"
    "                    locale's, LC_NUMERIC)\n";

std::optional<std::string> ReadWindowSettings(std::string_view text, WindowSettings& settings,
                                              const OwnKeyReader& readOwnKey)
{
    // Inside a string a NUL must be escaped, so a raw one is wrong wherever it stands.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        return "not valid JSON: a NUL byte at byte " + std::to_string(nul + 1);

    nlohmann::json input;
    try {
        input = ParseRefusingKeysGivenTwice(text);
    } catch (const nlohmann::json::exception& error) {
        return std::string("not valid JSON: ") + error.what();
    } catch (const KeyGivenTwice& twice) {
        return "key " + Quoted(twice.key) + " given twice";
    }
    if (!input.is_object()) return "not a JSON object";

    for (const auto& [key, value] : input.items()) {
        bool known = false;
        for (InputEdit edit : kInputEdits) {
            if (key != ControlName(edit)) continue;
            known = true;
            if (!value.is_string()) return key + " must be a string";
            settings.edits[Index(edit)] = value.get<std::string>();
        }
        for (HemisphereList list : kHemisphereLists) {
            if (key != ControlName(list)) continue;
            known = true;
            // The window's lists hold two items; any other index would be taken as south or west.
            if (!value.is_number_integer() || !(value == 0 || value == 1)) return key + " must be 0 or 1";
            settings.selections[Index(list)] = value.get<int>();
        }
        if (key == "decimalSeparator") {
            known = true;
            if (!value.is_string() || !IsOneCharacter(value.get_ref<const std::string&>()))
                return "decimalSeparator must be a one-character string";
            settings.decimalSeparator = value.get<std::string>();
        }
        if (!known && readOwnKey) {
            std::optional<std::string> problem;
            known = readOwnKey(key, value, problem);
            if (problem) return problem;
        }
        if (!known)
            return "unknown key " + Quoted(key);
    }
    return std::nullopt;
}

}  // namespace kavinor
