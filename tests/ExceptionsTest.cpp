// The exception box's text and the messages it is formed from.

#include <string>

#include <gtest/gtest.h>

#include "platform/Exceptions.h"

namespace kavinor {
namespace {

TEST(ExceptionBox, AppendsAFullStopOnlyAfterACharacterAboveIt)
{
    // A full stop is added when the last byte is above '.' in value: '?', '/', '2' and the high
    // bytes of Cyrillic get one. '!', '-', ',', ' ', ')' and '.' do not, and an empty message
    // stays empty.
    const struct {
        const char* message;
        const char* box;
    } cases[] = {
        {"Invalid floating point operation", "Invalid floating point operation."},
        {"Already a sentence.", "Already a sentence."},
        {"A question?", "A question?."},
        {"Slash/", "Slash/."},
        {"Version 2", "Version 2."},
        {"Точек: 100000 (не более 100000)", "Точек: 100000 (не более 100000)"},
        {"Слишком много", "Слишком много."},
        {"Stop!", "Stop!"},
        {"Minus-", "Minus-"},
        {"Comma,", "Comma,"},
        {"Blank ", "Blank "},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ExceptionBoxText(c.message), c.box) << c.message;
}

TEST(Exception, MessageKeepsEveryByteThroughACopy)
{
    using namespace std::string_literals;
    // The s suffix keeps the NUL inside the message.
    const std::string message = "'2\0' is not a valid integer value"s;
    const EConvertError raised(message);
    // The check runs on a copy, so the whole byte string must survive copy construction, as must
    // the class name.
    const EConvertError copy = raised;
    EXPECT_EQ(copy.Message(), message);
    EXPECT_EQ(ExceptionBoxText(copy.Message()), message + ".");
    EXPECT_STREQ(copy.ClassName(), "EConvertError");
}

}  // namespace
}  // namespace kavinor
