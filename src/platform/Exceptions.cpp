/*
 * Builds the exception messages and the exception box's text. EConvertError keeps its rejected
 * text inside its own message at a fixed offset, so Rejected recovers it without holding a second
 * string.
 */
#include "platform/Exceptions.h"

#include <utility>

namespace kavinor {

Exception::Exception(std::string message) : message_(std::make_shared<const std::string>(std::move(message))) {}

EConvertError::EConvertError(std::string_view rejected, Wanted wanted)
    : Exception("'" + std::string(rejected) +
                (wanted == Wanted::Integer ? "' is not a valid integer value" : "' is not a valid floating point value")),
      rejectedLength_(rejected.size()),
      wanted_(wanted)
{
}

std::optional<std::string_view> EConvertError::Rejected() const
{
    if (rejectedLength_ == std::string_view::npos) return std::nullopt;
    // Offset 1 skips the opening quote. For "'2.5' is not a valid integer value", length 3 gives
    // "2.5".
    return std::string_view(Message()).substr(1, rejectedLength_);
}

std::string ExceptionBoxText(std::string_view message)
{
    std::string text(message);
    // "Out of memory" ends in 'y' (121) and gains a full stop. A message ending in ')' (41) or '.'
    // is left as it is.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    return text;
}

}  // namespace kavinor
