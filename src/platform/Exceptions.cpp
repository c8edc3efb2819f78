#include "platform/Exceptions.h"

#include <utility>

namespace kavinor {

Exception::Exception(std::string message) : message_(std::make_shared<const std::string>(std::move(message))) {}

std::string ExceptionBoxText(std::string_view message)
{
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    return text;
}

}  // namespace kavinor
