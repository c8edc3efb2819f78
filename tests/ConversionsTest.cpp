// The conversions of typed texts: what they accept, what they reject, and how.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Conversions.h"
#include "platform/Exceptions.h"

namespace kavinor {
namespace {

// Pairs a typed text with the double ParseFloatInput must return; the checks use EXPECT_EQ, so the
// match must be exact, not approximate.
struct AcceptedFloat {
    const char* text;
    double value;
};

TEST(ParseFloatInput, AcceptsTheTextsANavigatorTypes)
{
    // A lone point reads as zero, an E or E+ with no digits after it is ignored ("1E" gives 1),
    // and spaces around the number are dropped; tabs are rejected further down.
    const AcceptedFloat cases[] = {
        {" 42 ", 42.0}, {"+42", 42.0}, {"-42", -42.0}, {".", 0.0}, {"5.", 5.0}, {".5", 0.5},
        {"1e2", 100.0}, {"1E", 1.0}, {"1E+", 1.0}, {"1e-2", 0.01}, {"  -0.25e+1  ", -2.5},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseFloatInput(c.text), c.value) << c.text;
    // EXPECT_EQ cannot tell -0.0 from 0.0 because they compare equal, so the sign of a negative
    // zero is checked with signbit.
    EXPECT_TRUE(std::signbit(ParseFloatInput("-0")));
    EXPECT_TRUE(std::signbit(ParseFloatInput("-.")));
    // An exponent may carry leading zeros: digits are taken while it is below 500.
    EXPECT_EQ(ParseFloatInput("1E0000000002"), 100.0);
}

TEST(ParseFloatInput, FormsTheNumberInExtendedPrecisionThenRoundsToDouble)
{
    // Neither 178.2 nor 0.1 is exact in binary; the parse must land on the same double the
    // compiler gives the literal.
    EXPECT_EQ(ParseFloatInput("178.2"), 178.2);
    EXPECT_EQ(ParseFloatInput("0.1"), 0.1);
    // Below the double range: a denormal or zero, no fault.
    EXPECT_EQ(ParseFloatInput("1e-320"), 1e-320);
    // 1e-400 lies below the smallest denormal double, so it reads as zero; 1e-4999 does too, while
    // an exponent of 5000 is rejected below.
    EXPECT_EQ(ParseFloatInput("1e-400"), 0.0);
    EXPECT_EQ(ParseFloatInput("1e-4999"), 0.0);
}

// The C library's reader rounds any decimal text to the nearest extended value: the reference for
// every text, short ones and those of many digits or large exponents alike.
double ReadByTheCLibrary(const std::string& text)
{
    // strtold rounds the text to a long double and the cast then rounds that to double;
    // ParseFloatInput must reproduce this two-step result, not the once-rounded result strtod
    // would give.
    return static_cast<double>(std::strtold(text.c_str(), nullptr));
}

TEST(ParseFloatInput, RoundsEveryDecimalAsTheCLibraryReaderDoes)
{
    // Edge texts include 2^64 − 1, more than 19 digits, leading and trailing zeros, and
    // 9007199254740993 (2^53 + 1), which lies exactly halfway between two doubles.
    std::vector<std::string> texts = {
        "9999999999999999999",   "18446744073709551615", "10000000000000000000", "0.000000000000000000001",
        "1234567890123456789e27", "1234567890123456789e28", "1234567890123456789e-27",
        "1234567890123456789e-28", "00000000000000000000001.5", "2.00000000000000000000",
        "9007199254740993",       "9007199254740993.0000001", "0.1e1", "123.456e-2"};
    // The fixed seed makes the 40000 generated texts the same on every run, so a failing text can
    // be reproduced.
    std::mt19937_64 random(17);
    for (int k = 0; k < 20000; ++k) {
        std::string text;
        const int digits = 1 + static_cast<int>(random() % 22);
        // The point goes before digit number point; when point equals digits the loop never
        // reaches it and no point is written. For example, digits 3 with point 0 gives ".123", and
        // with point 3 gives "123".
        const int point = static_cast<int>(random() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        // Half the texts get an exponent from -40 to 40, and a quarter of them get a minus sign.
        if (random() % 2 == 0) text += "e" + std::to_string(static_cast<int>(random() % 81) - 40);
        if (random() % 4 == 0) text = "-" + text;
        texts.push_back(text);
    }
    // Texts within a few extended units of the halfway point between two neighbouring doubles,
    // where an error of one unit in the extended value alone decides the double: 18 or 19
    // significant digits, the last of them 10^-27 to 10^27.
    for (int k = 0; k < 20000; ++k) {
        const int digits = 18 + static_cast<int>(random() % 2);
        const int lastDigit = static_cast<int>(random() % 55) - 27;
        // A leading digit of 1 to 9, then the decimal digits of a random 64-bit value, with
        // exponent lastDigit + digits − 1, so the last printed significant digit sits at
        // 10^lastDigit. For example, 18 digits with lastDigit −27 gives exponent −10.
        const std::string magnitude = std::to_string(1 + random() % 9) + "." + std::to_string(random()) + "e" +
                                      std::to_string(lastDigit + digits - 1);
        // below is only the double nearest the random magnitude, and above is the next double up;
        // together they bracket one halfway point.
        const double below = std::strtod(magnitude.c_str(), nullptr);
        const double above = std::nextafter(below, std::numeric_limits<double>::infinity());
        // Exact in extended precision, which holds eleven bits more than a double.
        const long double halfway = (static_cast<long double>(below) + static_cast<long double>(above)) / 2;
        char text[64];
        // Printing with digits − 1 decimals gives 18 or 19 significant digits of the halfway
        // point, so the text differs from it only in digits below the last one.
        std::snprintf(text, sizeof text, "%s%.*Le", random() % 4 == 0 ? "-" : "", digits - 1, halfway);
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const double expected = ReadByTheCLibrary(text);
        const double parsed = ParseFloatInput(text);
        // The value and the sign bit are compared separately, because == alone would accept +0 for
        // -0.
        EXPECT_TRUE(parsed == expected && std::signbit(parsed) == std::signbit(expected))
            << text << ": " << parsed << " against " << expected;
    }
}

// Every rejection must be an EConvertError quoting the text; any other exception type escapes the
// catch and fails the test. Note that "1E5000" is a conversion error here, not an overflow.
TEST(ParseFloatInput, RejectsBadTextsWithTheTextAsTyped)
{
    const char* const rejected[] = {"", " ", "4 2", "42abc", "-", "+", "E5", "e", "1E5000", "1e4999",
                                    "0E5000", "1e-5000",
                                    "1,5", "\t42", "42\t", "0x10", "$10", "INF", "NAN", "1e2.5", "--1",
                                    "1 e2", "1e 2", "1.2.3", "١"};
    for (const char* text : rejected) {
        try {
            ParseFloatInput(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), "'" + std::string(text) + "' is not a valid floating point value");
        }
    }
}

TEST(ParseInput, RejectionQuotesEveryByteOfTheText)
{
    using namespace std::string_literals;
    // The s suffix keeps the embedded NUL in the std::string. "4\0" "2" is split so that the 2 is
    // not read as part of an octal escape, which gives the bytes 4, NUL, 2.
    for (const std::string& text : {"2\0"s, "\0"s, "4\0" "2"s, " \0 "s}) {
        try {
            ParseFloatInput(text);
            ADD_FAILURE() << "accepted a text with a NUL";
        } catch (const EConvertError& error) {
            // The expected message is built by std::string concatenation, so it contains the NUL
            // as well; a C-string comparison would stop at that NUL.
            EXPECT_EQ(error.Message(), "'" + text + "' is not a valid floating point value");
        }
        try {
            ParseIntInput(text);
            ADD_FAILURE() << "accepted a text with a NUL";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), "'" + text + "' is not a valid integer value");
        }
    }
}

TEST(ParseFloatInput, BeyondTheDoubleRangeIsTheOverflowFault)
{
    // 1E400 lies beyond the double range but within long double's, and it raises EOverflow rather
    // than EConvertError; -1e4931 does the same.
    EXPECT_THROW(ParseFloatInput("1E400"), EOverflow);
    EXPECT_THROW(ParseFloatInput("-1e4931"), EOverflow);
    // Just beyond the largest double, yet rounding to it: no fault.
    EXPECT_EQ(ParseFloatInput("1.7976931348623158e308"), std::numeric_limits<double>::max());
}

TEST(ParseFloatInput, UsesTheDecimalSeparatorSetting)
{
    // Checking the default first exposes a separator left set by an earlier test.
    EXPECT_EQ(DecimalSeparator(), ".");
    {
        ScopedDecimalSeparator comma(",");
        EXPECT_EQ(ParseFloatInput("42,5"), 42.5);
        // While the comma is set, the full stop is no longer accepted; only one separator is
        // active at a time.
        EXPECT_THROW(ParseFloatInput("42.5"), EConvertError);
        // A lone separator reads as zero, just as "." does.
        EXPECT_EQ(ParseFloatInput(","), 0.0);
    }
    // Outside the scoped block the comma is refused again.
    EXPECT_THROW(ParseFloatInput("42,5"), EConvertError);
    {
        // A separator outside ASCII is matched as the whole character.
        ScopedDecimalSeparator arabic("٫");
        EXPECT_EQ(ParseFloatInput("1٫25"), 1.25);
    }
}

TEST(ParseIntInput, AcceptsDecimalAndHexadecimalForms)
{
    // The $, 0x, x and X prefixes mark hexadecimal, with digits in either case. Hex values are
    // 32-bit patterns, so $FFFFFFFF gives −1 and $80000000 gives the most negative int. Leading
    // zeros may take a hex text past eight digits.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {" 2", 2}, {"+2", 2}, {"-2", -2}, {"0", 0}, {"007", 7}, {"$A", 10}, {"0x0A", 10}, {"x1f", 31},
        {"X10", 16}, {"0XfF", 255}, {"$FFFFFFFF", -1}, {"$80000000", -2147483647 - 1},
        {"$000000001", 1}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseIntInput(c.text), c.value) << c.text;
}

TEST(ParseIntInput, RejectsWithTheTextAsTyped)
{
    // Unlike ParseFloatInput, a trailing space is rejected here. A sign before a hex prefix is
    // refused, and values outside the int range are conversion errors, not overflows.
    const char* const rejected[] = {"", " ", "2 ", "2.0", "2.5", "1e1", "-$A", "+0x1", "$", "0x", "x",
                                    "2147483648", "-2147483649", "99999999999999999999", "$100000000",
                                    "$G", "\t2", "- 2", "2,0"};
    for (const char* text : rejected) {
        try {
            ParseIntInput(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

TEST(DecimalSeparatorSetting, FallsBackToFullStop)
{
    // One character is kept, including a multibyte UTF-8 one; an empty setting or two characters
    // fall back to the full stop.
    EXPECT_EQ(SeparatorOrDefault(","), ",");
    EXPECT_EQ(SeparatorOrDefault("٫"), "٫");
    EXPECT_EQ(SeparatorOrDefault(""), ".");
    EXPECT_EQ(SeparatorOrDefault(",,"), ".");
    EXPECT_EQ(SeparatorOrDefault("\xD9"), ".");  // a broken UTF-8 sequence
}

TEST(DecimalSeparatorSetting, ReadsTheUsersLocale)
{
    // getenv's pointer may be overwritten by a later setenv, so its text is copied before LC_ALL
    // is changed.
    const char* previous = std::getenv("LC_ALL");
    const std::string saved = previous ? previous : "";
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    const std::string russian = UserLocaleDecimalSeparator();
    setenv("LC_ALL", "C", 1);
    const std::string c = UserLocaleDecimalSeparator();
    // xx_NOWHERE names a locale that cannot be loaded, and the reader must fall back to the full
    // stop. The ru_RU.UTF-8 case needs that locale installed on the machine.
    setenv("LC_ALL", "xx_NOWHERE", 1);
    const std::string missing = UserLocaleDecimalSeparator();
    // LC_ALL is restored before any check, so the rest of the run sees the original environment.
    if (previous) setenv("LC_ALL", saved.c_str(), 1); else unsetenv("LC_ALL");
    EXPECT_EQ(russian, ",");
    EXPECT_EQ(c, ".");
    EXPECT_EQ(missing, ".");
}

// Sets the locale variables for its lifetime (nullptr: unset) and restores them afterwards.
class ScopedLocaleEnvironment {
public:
    // The constructor saves all three variables first, then unsets LC_ALL, because LC_ALL
    // overrides LC_NUMERIC and LANG.
    ScopedLocaleEnvironment(const char* lcNumeric, const char* lang)
    {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // nullopt marks a variable that was unset, so the destructor can unset it again
            // instead of setting it to an empty string.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        unsetenv("LC_ALL");
        Set("LC_NUMERIC", lcNumeric);
        Set("LANG", lang);
    }
    ~ScopedLocaleEnvironment()
    {
        // saved_ runs parallel to kNames, so index i restores kNames[i].
        for (std::size_t i = 0; i < std::size(kNames); ++i) Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }

private:
    static void Set(const char* name, const char* value)
    {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }

    static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST(DecimalSeparatorSetting, ReadsTheNumericSettingWhereverTheUserGivesIt)
{
    const struct {
        const char* lcNumeric;
        const char* lang;
        const char* separator;
    } cases[] = {
        {"ru_RU.UTF-8", nullptr, ","},
        {nullptr, "ru_RU.UTF-8", ","},
        {"ru_RU.UTF-8", "C", ","},
        {"C", "ru_RU.UTF-8", "."},
    };
    for (const auto& c : cases) {
        // One environment object per iteration: it is destroyed at the end of each pass, so every
        // case starts from the saved variables.
        ScopedLocaleEnvironment environment(c.lcNumeric, c.lang);
        EXPECT_EQ(UserLocaleDecimalSeparator(), c.separator)
            << "LC_NUMERIC=" << (c.lcNumeric ? c.lcNumeric : "") << " LANG=" << (c.lang ? c.lang : "");
    }
}

}  // namespace
}  // namespace kavinor
