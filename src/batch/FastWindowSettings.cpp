#include "batch/FastWindowSettings.h"

#include <cstdint>

#include <rapidjson/reader.h>

namespace kavinor {

namespace {

// The window's keys in one list: the edits, the lists, then the separator.
constexpr std::size_t kEditKeys = std::size(kInputEdits);
constexpr std::size_t kListKeys = std::size(kHemisphereLists);
constexpr std::size_t kSeparatorKey = kEditKeys + kListKeys;
constexpr std::size_t kNoKey = kSeparatorKey + 1;

std::size_t KeyIndex(std::string_view key)
{
    for (std::size_t k = 0; k < kEditKeys; ++k)
        if (key == ControlName(kInputEdits[k])) return k;
    for (std::size_t k = 0; k < kListKeys; ++k)
        if (key == ControlName(kHemisphereLists[k])) return kEditKeys + k;
    if (key == "decimalSeparator") return kSeparatorKey;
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
    explicit PlainHandler(PlainSettings& settings) : settings_(settings) {}

    bool Default() { return false; }
    bool StartObject() { return depth_++ == 0; }
    bool EndObject(rapidjson::SizeType) { return --depth_ == 0; }
    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        key_ = KeyIndex(std::string_view(text, length));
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
    int depth_ = 0;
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
    PlainHandler handler(settings);
    rapidjson::InsituStringStream stream(copy_.data());
    rapidjson::Reader reader;
    return !reader.Parse<rapidjson::kParseInsituFlag>(stream, handler).IsError();
}

}  // namespace kavinor
