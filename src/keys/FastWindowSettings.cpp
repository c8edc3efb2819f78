#include "keys/FastWindowSettings.h"

#include <array>
#include <cstdint>

#include <rapidjson/reader.h>

namespace kavinor {

namespace {

// The window's keys in one list: the edits, the lists, then the separator.
constexpr std::size_t kEditKeys = std::size(kInputEdits);
constexpr std::size_t kListKeys = std::size(kHemisphereLists);
constexpr std::size_t kSeparatorKey = kEditKeys + kListKeys;
constexpr std::size_t kNoKey = kSeparatorKey + 1;

// The window's keys, by their index.
const std::array<std::string_view, kNoKey>& Keys()
{
    static const std::array<std::string_view, kNoKey> keys = [] {
        std::array<std::string_view, kNoKey> names;
        for (std::size_t k = 0; k < kEditKeys; ++k) names[k] = ControlName(kInputEdits[k]);
        for (std::size_t k = 0; k < kListKeys; ++k) names[kEditKeys + k] = ControlName(kHemisphereLists[k]);
        names[kSeparatorKey] = "decimalSeparator";
        return names;
    }();
    return keys;
}

// A line names its keys in the order of the line before, nearly always: the key that followed
// the last one there is tried first.
std::size_t KeyIndex(std::string_view key, std::size_t expected)
{
    const auto& keys = Keys();
    if (expected < kNoKey && key == keys[expected]) return expected;
    for (std::size_t k = 0; k < kNoKey; ++k)
        if (key == keys[k]) return k;
    return kNoKey;
}

// Printable ASCII only: no escapes, no control characters (tabs and NULs among them), nothing
// the encoding rules of the two readers could tell apart.
bool IsPlain(std::string_view line)
{
    unsigned char unusual = 0;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        unusual |= static_cast<unsigned char>((byte < 0x20) | (byte >= 0x7F) | (byte == '\\'));
    }
    return unusual == 0;
}

// RapidJSON's reader calls these as it reads; any value other than the ones named refuses the line.
class PlainHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, PlainHandler> {
public:
    PlainHandler(PlainSettings& settings, std::uint8_t (&follows)[kNoKey + 1]) : settings_(settings), follows_(follows) {}

    bool Default() { return false; }
    bool StartObject() { return depth_++ == 0; }
    bool EndObject(rapidjson::SizeType) { return --depth_ == 0; }
    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        const std::size_t key = KeyIndex(std::string_view(text, length), follows_[key_]);
        follows_[key_] = static_cast<std::uint8_t>(key);
        key_ = key;
        if (key_ == kNoKey || (seen_ >> key_ & 1u) != 0) return false;
        seen_ |= 1u << key_;
        return true;
    }
    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        const std::string_view value(text, length);
        if (key_ < kEditKeys) {
            settings_.edits[key_] = value;
            return true;
        }
        // One printable ASCII character is one character.
        if (key_ == kSeparatorKey && length == 1) {
            settings_.decimalSeparator = value;
            return true;
        }
        return false;
    }
    bool Uint(unsigned value)
    {
        if (key_ < kEditKeys || key_ >= kSeparatorKey || value > 1) return false;
        settings_.selections[key_ - kEditKeys] = static_cast<int>(value);
        return true;
    }

private:
    PlainSettings& settings_;
    std::uint8_t (&follows_)[kNoKey + 1];
    int depth_ = 0;
    // The key whose value comes next; before the first key, none.
    std::size_t key_ = kNoKey;
    std::uint32_t seen_ = 0;
};

}  // namespace

bool PlainLineReader::Read(std::string_view line, PlainSettings& settings)
{
    if (!IsPlain(line)) return false;
    settings = PlainSettings();
    // Read in place in a copy, so that a refused line is left whole for the general reader.
    copy_.assign(line);
    PlainHandler handler(settings, follows_);
    rapidjson::InsituStringStream stream(copy_.data());
    rapidjson::Reader reader;
    return !reader.Parse<rapidjson::kParseInsituFlag>(stream, handler).IsError();
}

}  // namespace kavinor
