#include "texts/PositionReading.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>

namespace kavinor {
namespace {

// The refusals, %1 standing for the text as typed.
constexpr const char* kNotAPositionText = "«%1» — не широта и долгота (например, 35°27.0′ N 139°39.0′ E)";
constexpr const char* kNotALatitudeText = "«%1» — не широта (например, 35°27.0′ N)";
constexpr const char* kNotALongitudeText = "«%1» — не долгота (например, 139°39.0′ E)";
constexpr const char* kLatitudeBeyondText = "«%1» — широта больше 90°";
constexpr const char* kLongitudeBeyondText = "«%1» — долгота больше 180°";
constexpr const char* kMinutesBeyondText = "«%1» — минуты и секунды должны быть меньше 60";
constexpr const char* kSignAndLetterText = "«%1» — минус вместе с буквой полушария";
constexpr const char* kHyphenWithoutLetterText =
    "«%1» — дефис между градусами и минутами пишут только с буквой полушария (например, 48-40.0N)";
constexpr const char* kLineText = "Строка %1: ";
// The text named in a refusal, in code points.
constexpr std::size_t kNamedLength = 40;

enum class Mark { None, Degrees, Minutes, Seconds };

// A Hyphen is a "-" joined to digits on both sides, "48-40.0N": a separator or a minus, as the
// coordinate around it decides.
enum class TokenKind { Number, Sign, Hyphen, Mark, Letter, Separator };

struct Token {
    TokenKind kind;
    double value = 0.0;
    bool fraction = false;
    bool minus = false;
    Mark mark = Mark::None;
    char letter = 0;  // N, S, E or W
    int wholeDigits = 0;
};

struct Figure {
    double value;
    bool fraction;
    Mark mark = Mark::None;
    int wholeDigits = 0;
};

// A coordinate as written: its sign, its letter and its figures (degrees, minutes, seconds), and
// whether a hyphen parts them.
struct Part {
    bool signed_ = false;
    bool minus = false;
    char letter = 0;
    bool hyphenated = false;
    std::vector<Figure> figures;
    bool Empty() const { return !signed_ && letter == 0 && figures.empty(); }
};

enum class Fault { None, Unreadable, SignAndLetter, MinutesBeyond, HyphenWithoutLetter };

bool IsLatitudeLetter(char letter) { return letter == 'N' || letter == 'S'; }
bool IsLongitudeLetter(char letter) { return letter == 'E' || letter == 'W'; }

std::string Named(std::string_view text)
{
    std::string named;
    std::size_t codePoints = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80 && codePoints++ == kNamedLength) return named + "…";
        named += text[i];
    }
    return named;
}

std::string Refusal(const char* pattern, std::string_view text)
{
    std::string line = pattern;
    line.replace(line.find("%1"), 2, Named(text));
    return line;
}

bool StartsWith(std::string_view text, std::size_t at, std::string_view prefix)
{
    return text.substr(at, prefix.size()) == prefix;
}

bool IsDigit(std::string_view text, std::size_t at)
{
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

// The marks, letters and blanks as UTF-8, each with what it stands for; a Russian letter may open
// its hemisphere's abbreviation.
struct Spelling {
    std::string_view text;
    TokenKind kind;
    Mark mark = Mark::None;
    char letter = 0;
    bool russian = false;
};
const Spelling kSpellings[] = {
    {"°", TokenKind::Mark, Mark::Degrees},   {"º", TokenKind::Mark, Mark::Degrees},
    {"″", TokenKind::Mark, Mark::Seconds},   {"\"", TokenKind::Mark, Mark::Seconds},
    {"”", TokenKind::Mark, Mark::Seconds},   {"''", TokenKind::Mark, Mark::Seconds},
    {"′", TokenKind::Mark, Mark::Minutes},   {"'", TokenKind::Mark, Mark::Minutes},
    {"’", TokenKind::Mark, Mark::Minutes},   {"N", TokenKind::Letter, {}, 'N'},
    {"n", TokenKind::Letter, {}, 'N'},       {"S", TokenKind::Letter, {}, 'S'},
    {"s", TokenKind::Letter, {}, 'S'},       {"E", TokenKind::Letter, {}, 'E'},
    {"e", TokenKind::Letter, {}, 'E'},       {"W", TokenKind::Letter, {}, 'W'},
    {"w", TokenKind::Letter, {}, 'W'},       {"С", TokenKind::Letter, {}, 'N', true},
    {"с", TokenKind::Letter, {}, 'N', true}, {"Ю", TokenKind::Letter, {}, 'S', true},
    {"ю", TokenKind::Letter, {}, 'S', true}, {"В", TokenKind::Letter, {}, 'E', true},
    {"в", TokenKind::Letter, {}, 'E', true}, {"З", TokenKind::Letter, {}, 'W', true},
    {"з", TokenKind::Letter, {}, 'W', true}, {",", TokenKind::Separator},
    {";", TokenKind::Separator},
};
constexpr std::string_view kBlanks[] = {" ", "\t", "\r", "\u00A0"};
constexpr std::string_view kMinusSigns[] = {"-", "−"};
// The abbreviations' second letters: "ш" of a latitude, "д" of a longitude.
constexpr std::string_view kLatitudeAbbreviated[] = {"ш", "Ш"};
constexpr std::string_view kLongitudeAbbreviated[] = {"д", "Д"};

// The length of the blank at the text's position, 0 where none is.
std::size_t BlankLength(std::string_view text, std::size_t at)
{
    for (const std::string_view blank : kBlanks)
        if (StartsWith(text, at, blank)) return blank.size();
    return 0;
}

// Where the abbreviation that the Russian hemisphere letter just before the position opens ends:
// "с.ш.", "с. ш.", "сш", "з.д."; the position itself where the letter stands alone.
std::size_t AbbreviationEnd(std::string_view text, std::size_t at, char letter)
{
    std::size_t end = at;
    if (StartsWith(text, end, ".")) ++end;
    while (const std::size_t blank = BlankLength(text, end)) end += blank;
    for (const std::string_view second : IsLatitudeLetter(letter) ? kLatitudeAbbreviated : kLongitudeAbbreviated)
        if (StartsWith(text, end, second)) {
            end += second.size();
            return StartsWith(text, end, ".") ? end + 1 : end;
        }
    return at;
}

// A "." between digits is a decimal point; where one is written, a "," only separates.
bool HasDecimalPoint(std::string_view text)
{
    for (std::size_t at = 1; at + 1 < text.size(); ++at)
        if (text[at] == '.' && IsDigit(text, at - 1) && IsDigit(text, at + 1)) return true;
    return false;
}

// The text as tokens; none when a character is not one of a position's.
std::optional<std::vector<Token>> Tokens(std::string_view text)
{
    const bool decimalComma = !HasDecimalPoint(text);
    std::vector<Token> tokens;
    std::size_t at = 0;
    while (at < text.size()) {
        if (IsDigit(text, at)) {
            std::string number;
            while (IsDigit(text, at)) number += text[at++];
            const int wholeDigits = static_cast<int>(number.size());
            bool fraction = false;
            const bool separator = at < text.size() && (text[at] == '.' || (decimalComma && text[at] == ','));
            if (separator && IsDigit(text, at + 1) && IsDigit(text, at - 1)) {
                fraction = true;
                number += '.';
                ++at;
                while (IsDigit(text, at)) number += text[at++];
            }
            Token token{TokenKind::Number};
            const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), token.value);
            if (error != std::errc{} || end != number.data() + number.size()) return std::nullopt;
            token.fraction = fraction;
            token.wholeDigits = wholeDigits;
            tokens.push_back(token);
            continue;
        }
        if (const std::size_t blank = BlankLength(text, at)) {
            at += blank;
            continue;
        }
        if (text[at] == '-' && at > 0 && IsDigit(text, at - 1) && IsDigit(text, at + 1)) {
            tokens.push_back({TokenKind::Hyphen, 0.0, false, true});
            ++at;
            continue;
        }
        bool known = false;
        for (const std::string_view minus : kMinusSigns)
            if (StartsWith(text, at, minus)) {
                tokens.push_back({TokenKind::Sign, 0.0, false, true});
                at += minus.size();
                known = true;
                break;
            }
        if (known) continue;
        if (text[at] == '+') {
            tokens.push_back({TokenKind::Sign});
            ++at;
            continue;
        }
        for (const Spelling& spelling : kSpellings)
            if (StartsWith(text, at, spelling.text)) {
                Token token{spelling.kind};
                token.mark = spelling.mark;
                token.letter = spelling.letter;
                tokens.push_back(token);
                at += spelling.text.size();
                if (spelling.russian) at = AbbreviationEnd(text, at, spelling.letter);
                known = true;
                break;
            }
        if (!known) return std::nullopt;
    }
    return tokens;
}

// The tokens gathered into coordinates: a new one starts at a separator, at a sign or a leading
// letter after figures, after a trailing letter, after seconds or a figure with decimals, and at
// a figure marked as degrees after figures. A hyphen after a whole figure joins the next one to
// it, and its coordinate must have a letter; after decimals it is a minus.
Fault GatherParts(const std::vector<Token>& tokens, std::vector<Part>& parts)
{
    Part part;
    // False where the coordinate closed is hyphenated without a letter.
    const auto close = [&] {
        if (part.hyphenated && part.letter == 0) return false;
        if (!part.Empty()) parts.push_back(part);
        part = Part{};
        return true;
    };
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        switch (token.kind) {
        case TokenKind::Separator:
            if (part.figures.empty() && !part.Empty()) return Fault::Unreadable;
            if (!close()) return Fault::HyphenWithoutLetter;
            break;
        case TokenKind::Hyphen:
            if (!part.figures.back().fraction) {
                if (part.figures.size() == 3) return Fault::Unreadable;
                part.hyphenated = true;
                break;
            }
            [[fallthrough]];
        case TokenKind::Sign:
            if (!part.figures.empty() && !close()) return Fault::HyphenWithoutLetter;
            if (part.letter != 0) return Fault::SignAndLetter;
            if (part.signed_) return Fault::Unreadable;
            part.signed_ = true;
            part.minus = token.minus;
            break;
        case TokenKind::Letter:
            if (part.signed_ && part.minus) return Fault::SignAndLetter;
            if (part.letter != 0) {
                if (part.figures.empty()) return Fault::Unreadable;
                // The letter after a coordinate that had one before it starts the next.
                close();
                part.letter = token.letter;
                break;
            }
            part.letter = token.letter;
            if (!part.figures.empty()) close();
            break;
        case TokenKind::Mark:
            if (i == 0 || tokens[i - 1].kind != TokenKind::Number || part.figures.empty()) return Fault::Unreadable;
            part.figures.back().mark = token.mark;
            break;
        case TokenKind::Number: {
            const bool marksDegrees = i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Mark &&
                                      tokens[i + 1].mark == Mark::Degrees;
            const bool joined = i > 0 && tokens[i - 1].kind == TokenKind::Hyphen;
            if (!part.figures.empty() && !joined) {
                const Figure& last = part.figures.back();
                const bool ends =
                    last.fraction || last.mark == Mark::Seconds || part.figures.size() == 3 || marksDegrees;
                if (ends && !close()) return Fault::HyphenWithoutLetter;
            }
            part.figures.push_back({token.value, token.fraction, Mark::None, token.wholeDigits});
            break;
        }
        }
    }
    return close() ? Fault::None : Fault::HyphenWithoutLetter;
}

// Degrees and minutes run together as NMEA writes them, "4840.0N", "00540.0W": one unmarked figure
// with a letter and four or five whole digits, the last two the minutes'. Such a figure is beyond
// any pole or meridian as degrees, so the letter is all it needs.
void SplitRunTogether(Part& part)
{
    if (part.letter == 0 || part.figures.size() != 1) return;
    const Figure figure = part.figures[0];
    if (figure.mark != Mark::None || figure.wholeDigits < 4 || figure.wholeDigits > 5) return;
    const double degrees = std::floor(figure.value / 100.0);
    part.figures = {{degrees, false}, {figure.value - degrees * 100.0, figure.fraction}};
}

// The coordinate's degrees, unsigned; none when its figures are not degrees, minutes, seconds.
std::optional<double> Degrees(const Part& part, Fault& fault)
{
    const std::size_t count = part.figures.size();
    if (count == 0 || count > 3) return std::nullopt;
    constexpr Mark kOrder[] = {Mark::Degrees, Mark::Minutes, Mark::Seconds};
    for (std::size_t k = 0; k < count; ++k) {
        const Figure& figure = part.figures[k];
        if (figure.mark != Mark::None && figure.mark != kOrder[k]) return std::nullopt;
        // Only the last figure carries decimals.
        if (figure.fraction && k + 1 < count) return std::nullopt;
        if (k > 0 && !(figure.value < 60.0)) {
            fault = Fault::MinutesBeyond;
            return std::nullopt;
        }
    }
    double degrees = part.figures[0].value;
    if (count > 1) degrees += part.figures[1].value / 60.0;
    if (count > 2) degrees += part.figures[2].value / 3600.0;
    return degrees;
}

double Signed(const Part& part, double degrees)
{
    return (part.minus || part.letter == 'S' || part.letter == 'W') ? -degrees : degrees;
}

const char* FaultLine(Fault fault, const char* unreadable)
{
    switch (fault) {
    case Fault::SignAndLetter: return kSignAndLetterText;
    case Fault::MinutesBeyond: return kMinutesBeyondText;
    case Fault::HyphenWithoutLetter: return kHyphenWithoutLetterText;
    default: return unreadable;
    }
}

// The text's coordinates with their degrees; a refusal line when it cannot be read.
struct ReadParts {
    std::vector<Part> parts;
    std::vector<double> degrees;
    Fault fault = Fault::None;
};

// Two figures without a letter or a mark, "35.45 139.65", are a position in decimal degrees
// where a position is read, and degrees and minutes where one coordinate is.
void SplitBareFigures(std::vector<Part>& parts)
{
    if (parts.size() != 1 || parts[0].letter != 0 || parts[0].figures.size() != 2) return;
    for (const Figure& figure : parts[0].figures)
        if (figure.mark != Mark::None) return;
    Part longitude;
    longitude.figures.push_back(parts[0].figures[1]);
    parts[0].figures.pop_back();
    parts.push_back(longitude);
}

ReadParts Parts(std::string_view text, bool wholePosition)
{
    ReadParts read;
    const std::optional<std::vector<Token>> tokens = Tokens(text);
    if (!tokens) {
        read.fault = Fault::Unreadable;
        return read;
    }
    read.fault = GatherParts(*tokens, read.parts);
    if (read.fault != Fault::None) return read;
    if (wholePosition) SplitBareFigures(read.parts);
    for (Part& part : read.parts) {
        SplitRunTogether(part);
        const std::optional<double> degrees = Degrees(part, read.fault);
        if (!degrees) {
            if (read.fault == Fault::None) read.fault = Fault::Unreadable;
            return read;
        }
        read.degrees.push_back(Signed(part, *degrees));
    }
    return read;
}

}  // namespace

PositionReading ReadPositionText(std::string_view text)
{
    const ReadParts read = Parts(text, true);
    if (read.fault != Fault::None) return {std::nullopt, Refusal(FaultLine(read.fault, kNotAPositionText), text)};
    if (read.parts.size() != 2) return {std::nullopt, Refusal(kNotAPositionText, text)};
    const char first = read.parts[0].letter;
    const char second = read.parts[1].letter;
    // The longitude first only where both letters say so.
    const bool swapped = IsLongitudeLetter(first) && IsLatitudeLetter(second);
    const bool inOrder = (first == 0 || IsLatitudeLetter(first)) && (second == 0 || IsLongitudeLetter(second));
    if (!swapped && !inOrder) return {std::nullopt, Refusal(kNotAPositionText, text)};
    const ReadPosition position{read.degrees[swapped ? 1 : 0], read.degrees[swapped ? 0 : 1]};
    if (!(std::fabs(position.latitude) <= 90.0)) return {std::nullopt, Refusal(kLatitudeBeyondText, text)};
    if (!(std::fabs(position.longitude) <= 180.0)) return {std::nullopt, Refusal(kLongitudeBeyondText, text)};
    return {position, {}};
}

CoordinateReading ReadCoordinateText(std::string_view text, Coordinate coordinate)
{
    const bool latitude = coordinate == Coordinate::Latitude;
    const char* unreadable = latitude ? kNotALatitudeText : kNotALongitudeText;
    const ReadParts read = Parts(text, false);
    if (read.fault != Fault::None) return {std::nullopt, Refusal(FaultLine(read.fault, unreadable), text)};
    if (read.parts.size() != 1) return {std::nullopt, Refusal(unreadable, text)};
    const char letter = read.parts[0].letter;
    if (letter != 0 && (latitude ? !IsLatitudeLetter(letter) : !IsLongitudeLetter(letter)))
        return {std::nullopt, Refusal(unreadable, text)};
    const double degrees = read.degrees[0];
    if (!(std::fabs(degrees) <= (latitude ? 90.0 : 180.0)))
        return {std::nullopt, Refusal(latitude ? kLatitudeBeyondText : kLongitudeBeyondText, text)};
    return {degrees, {}};
}

PositionLinesReading ReadPositionLines(std::string_view text)
{
    PositionLinesReading lines;
    int number = 0;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(begin, end - begin);
        begin = end + 1;
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        PositionReading reading = ReadPositionText(line);
        if (!reading.position) {
            std::string prefix = kLineText;
            prefix.replace(prefix.find("%1"), 2, std::to_string(number));
            return {{}, prefix + reading.refusal};
        }
        lines.positions.push_back(*reading.position);
    }
    return lines;
}

}  // namespace kavinor
