// The batch tool's protocol, in process and through the executable itself.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>
#include <gtest/gtest.h>

#include "keys/FastWindowSettings.h"
#include "keys/WindowSettings.h"
#include "tools/batch/BatchSession.h"

namespace kavinor {
namespace {

using Json = nlohmann::ordered_json;

// Each line of a run's output, read back as JSON.
std::vector<Json> AnswerLines(const std::string& output)
{
    std::istringstream lines(output);
    std::string line;
    std::vector<Json> answers;
    while (std::getline(lines, line)) answers.push_back(Json::parse(line));
    return answers;
}

Json Answer(BatchSession& session, const std::string& line)
{
    const auto answer = session.HandleLine(line);
    EXPECT_TRUE(answer.has_value()) << line;
    return answer ? Json::parse(*answer) : Json();
}

TEST(BatchSession, DefaultPassageFromAnEmptyObject)
{
    BatchSession session(".");
    const Json answer = Answer(session, "{}");
    EXPECT_EQ(answer["events"][0], Json::parse(R"(["text","EdDL","57.900000"])"));
    EXPECT_EQ(answer["events"][1], Json::parse(R"(["hint","EdDL"," 57 гр. 54.00 мин. E"])"));
    EXPECT_TRUE(answer["error"].is_null());
    EXPECT_EQ(answer["grid"], Json::parse(R"({"rowCount":3,"fixedRows":1,"rows":[
        ["№","Широта","Долгота"],
        ["1"," 24 гр. 54.39 мин. N","162 гр. 30.00 мин. W"],
        ["2","  1 гр. 22.31 мин. S","143 гр. 12.00 мин. W"]]})"));
    // The keys come in the order of the protocol.
    EXPECT_EQ(answer.begin().key(), "events");
}

TEST(BatchSession, KeysPersistFromLineToLine)
{
    BatchSession session(".");
    Json answer = Answer(session, R"({"EdNPts":"0","decimalSeparator":","})");
    EXPECT_EQ(answer["grid"], Json::parse(R"({"rowCount":1,"fixedRows":0,"rows":[["№","Широта","Долгота"]]})"));

    // The comma stays the separator; the count of points stays 0 until changed.
    answer = Answer(session, R"({"EdFnG":"42.0"})");
    EXPECT_EQ(answer["error"], Json::parse(R"({"class":"EConvertError",
        "message":"'42.0' is not a valid floating point value",
        "box":"'42.0' is not a valid floating point value."})"));
    EXPECT_TRUE(answer["events"].empty());

    answer = Answer(session, R"({"EdFnG":"42,0","EdNPts":"-1"})");
    EXPECT_EQ(answer["error"]["class"], "EZeroDivide");
    EXPECT_EQ(answer["events"].back(), Json::parse(R"(["rowCount",0])"));
    EXPECT_EQ(answer["grid"]["rowCount"], 1);
}

TEST(BatchSession, NoticesTakeTheirPlaceAmongTheEvents)
{
    BatchSession session(".");
    const Json answer = Answer(session, R"({"EdFkG":"90"})");
    const Json& events = answer["events"];
    ASSERT_GE(events.size(), 16u);
    EXPECT_EQ(events[14], Json::parse(R"(["text","EdMP1","2766.299541"])"));
    EXPECT_EQ(events[15], Json::parse(R"(["notice","log: SING error"])"));
    EXPECT_EQ(events[16], Json::parse(R"(["text","EdMP2","-INF"])"));
    EXPECT_EQ(answer["error"]["box"], "Invalid floating point operation.");
}

TEST(BatchSession, LinesThatAreNotAPassageClickNothing)
{
    const char* const bad[] = {
        "[]", "42", "\"text\"", "{", "-1335e335", "{\"EdFnG\":1e400}", "{\"EdFnG\":42}", "{\"CBoxFnSN\":\"1\"}", "{\"CBoxFnSN\":1.0}",
        "{\"CBoxFnSN\":4294967296}", "{\"CBoxFnSN\":2}", "{\"CBoxLnEW\":-1}", "{\"CBoxLkEW\":7}",
        "{\"decimalSeparator\":\",,\"}", "{\"decimalSeparator\":\"\"}",
        "{\"decimalSeparator\":44}", "{\"Button1\":true}", "{\"EdFnG\":\"1\",\"edfng\":\"2\"}",
        "{\"EdFnG\":\"1\",\"EdFnG\":\"2\"}",
    };
    for (const char* line : bad) {
        BatchSession session(".");
        const Json answer = Answer(session, line);
        ASSERT_TRUE(answer.contains("inputError")) << line;
        EXPECT_TRUE(answer["inputError"].is_string()) << line;
        EXPECT_EQ(answer.size(), 1u) << line;
        EXPECT_TRUE(session.HadInputError()) << line;
        // Nothing of the rejected line was applied.
        EXPECT_EQ(session.Typed().edits[static_cast<std::size_t>(InputEdit::EdFnG)], "42") << line;
    }
    BatchSession session(".");
    EXPECT_FALSE(session.HandleLine("").has_value());
    EXPECT_FALSE(session.HandleLine(" \t\r").has_value());
    EXPECT_FALSE(session.HadInputError());
    // The window's lists hold two items: an index it could not show names its key.
    EXPECT_EQ(Answer(session, R"({"CBoxFkSN":2})")["inputError"], "CBoxFkSN must be 0 or 1");
    // A key given twice is refused whatever its values, the same or not.
    EXPECT_EQ(Answer(session, R"({"EdNPts":"3","EdFnG":"40","EdNPts":"3"})")["inputError"], "key \"EdNPts\" given twice");
    EXPECT_EQ(Answer(session, R"({"CBoxLnEW":1})")["events"][0][2], "54.300000");
}

TEST(BatchSession, RunOverAStreamExitsOneAfterABadLine)
{
    std::istringstream in("{}\n\nnot json\n{\"EdNPts\":\"1\"}\n");
    std::ostringstream out;
    EXPECT_EQ(RunBatch(in, out, "."), 1);
    const std::vector<Json> answers = AnswerLines(out.str());
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_TRUE(answers[1].contains("inputError"));
    EXPECT_EQ(answers[2]["grid"]["rowCount"], 2);

    std::istringstream good("{}\n");
    std::ostringstream ignored;
    EXPECT_EQ(RunBatch(good, ignored, "."), 0);
}

TEST(BatchSession, ATypedNulIsQuotedWhole)
{
    using namespace std::string_literals;
    const struct {
        const char* line;
        std::string message;
    } cases[] = {
        {R"({"EdNPts":"2\u0000"})", "'2\0' is not a valid integer value"s},
        {R"({"EdFnG":"4\u00002"})", "'4\0" "2' is not a valid floating point value"s},
    };
    for (const auto& c : cases) {
        BatchSession session(".");
        const Json error = Answer(session, c.line)["error"];
        EXPECT_EQ(error["class"], "EConvertError") << c.line;
        EXPECT_EQ(error["message"], c.message) << c.line;
        EXPECT_EQ(error["box"], c.message + ".") << c.line;
    }
}

TEST(BatchSession, ANulByteOutsideTheStringsIsRefused)
{
    using namespace std::string_literals;
    // The same trailing text with and without the NUL, a NUL alone at the end, one in front.
    for (const std::string& line : {"{\"EdNPts\":\"3\"}\0tail"s, "{\"EdNPts\":\"3\"}tail"s, "{\"EdNPts\":\"3\"}\0"s,
                                    "\0{\"EdNPts\":\"3\"}"s}) {
        BatchSession session(".");
        const Json answer = Answer(session, line);
        EXPECT_TRUE(answer.contains("inputError")) << answer.dump();
        EXPECT_EQ(session.Typed().edits[static_cast<std::size_t>(InputEdit::EdNPts)], "2");
    }
}

TEST(BatchSession, LinesLongerThanOneMebibyteAreRefusedAndTheNextIsRead)
{
    // JSON allows blanks between the tokens: these lines are whole objects of the length asked.
    const auto lineOfLength = [](std::size_t length, const std::string& points) {
        const std::string head = "{\"EdNPts\":\"" + points + "\"";
        return head + std::string(length - head.size() - 1, ' ') + "}";
    };
    std::istringstream in(lineOfLength(kMaxLineBytes + 1, "1") + "\n{\"EdNPts\":\"3\"}\n" +
                          lineOfLength(kMaxLineBytes, "4") + "\n" + lineOfLength(kMaxLineBytes + 1, "5"));
    std::ostringstream out;
    EXPECT_EQ(RunBatch(in, out, "."), 1);
    const std::vector<Json> answers = AnswerLines(out.str());
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0], Json::parse(R"({"inputError":"line longer than 1048576 bytes"})"));
    EXPECT_EQ(answers[1]["grid"]["rowCount"], 4);
    EXPECT_EQ(answers[2]["grid"]["rowCount"], 5);
    EXPECT_EQ(answers[3], answers[0]);

    BatchSession session(".");
    EXPECT_TRUE(Answer(session, lineOfLength(kMaxLineBytes + 1, "1")).contains("inputError"));
}

TEST(BatchSession, MinutesTurnIntoDegreesInExtendedPrecision)
{
    // One sixtieth held as a double shifts the mean longitude's minutes by one in the last place.
    BatchSession session(".");
    const Json answer = Answer(session, R"({"EdFnG":"75","EdFnM":"08.80638","CBoxFnSN":0,"EdLnG":"93","EdLnM":"00",
        "CBoxLnEW":1,"EdFkG":"51.3","EdFkM":"00","CBoxFkSN":0,"EdLkG":"123.9","EdLkM":"40.03","CBoxLkEW":0,"EdNPts":"3"})");
    EXPECT_EQ(answer["events"][5], Json::parse(R"(["hint","EdLsr","164 гр. 12.98 мин. W"])"));
}

// The writes of a click as "text EdDL", "hint EdDL", "notice log: SING error", "rowCount 0".
std::vector<std::string> Writes(const Json& events)
{
    std::vector<std::string> writes;
    for (const Json& event : events) {
        std::string write = event[0].get<std::string>() + " ";
        write += event[1].is_string() ? event[1].get<std::string>() : event[1].dump();
        writes.push_back(write);
    }
    return writes;
}

TEST(BatchSession, FailingClicksWriteTheirHintsAndNoticesInOrder)
{
    const std::vector<std::string> order = {
        "text EdDL", "hint EdDL", "text EdDF", "hint EdDF", "text EdLsr", "hint EdLsr", "text EdX",
        "hint EdX", "text EdL0", "hint EdL0", "text EdK0", "text EdKort", "hint EdKort", "text EdSort",
        "text EdMP1", "text EdMP2", "text EdRMP", "text EdKlok", "hint EdKlok", "text EdSlok"};
    const struct {
        const char* line;
        std::size_t writes;      // the first writes of the order above
        const char* notice;      // nullptr: none
        const char* noticeBefore;
        const char* last;        // a write after them all; nullptr: none
        const char* errorClass;
    } cases[] = {
        {R"({"EdFkG":"42","CBoxFkSN":0})", 6, nullptr, nullptr, nullptr, "EZeroDivide"},
        {R"({"EdFnG":"0"})", 10, nullptr, nullptr, nullptr, "EZeroDivide"},
        {R"({"EdFnG":"95"})", 17, "notice log: DOMAIN error", "text EdMP1", nullptr, "EInvalidOp"},
        {R"({"EdFkG":"90"})", 19, "notice log: SING error", "text EdMP2", nullptr, "EInvalidOp"},
        {R"({"EdNPts":"2.5"})", 20, nullptr, nullptr, nullptr, "EConvertError"},
        {R"({"EdNPts":"-1"})", 20, nullptr, nullptr, "rowCount 0", "EZeroDivide"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> expected(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(c.writes));
        if (c.notice) expected.insert(std::find(expected.begin(), expected.end(), c.noticeBefore), c.notice);
        if (c.last) expected.push_back(c.last);
        BatchSession session(".");
        const Json answer = Answer(session, c.line);
        EXPECT_EQ(Writes(answer["events"]), expected) << c.line;
        EXPECT_EQ(answer["error"]["class"], c.errorClass) << c.line;
    }
}

// A shell command line with the tool in it; its exit status and what it wrote to standard output.
std::pair<int, std::string> RunShell(const std::string& command)
{
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// The executable, fed through a shell so that the user's locale is in its environment.
std::pair<int, std::string> RunExecutable(const std::string& environment, const std::string& input)
{
    static int runs = 0;
    const std::string inputPath = ::testing::TempDir() + "kavinor-batch-input-" + std::to_string(getpid()) + "-" +
                                  std::to_string(++runs) + ".jsonl";
    std::ofstream(inputPath) << input;
    auto run = RunShell(environment + " " + KAVINOR_BATCH_EXE + " < '" + inputPath + "'");
    std::remove(inputPath.c_str());
    return run;
}

TEST(BatchExecutable, FirstLineStartsFromTheUsersDecimalSeparator)
{
    const std::string input = "{\"EdFnG\":\"41,5\",\"EdFnM\":\"30\"}\n{\"decimalSeparator\":\".\",\"EdFnG\":\"41.5\"}\n";
    const auto [status, output] = RunExecutable("LC_ALL=ru_RU.UTF-8", input);
    EXPECT_EQ(status, 0);
    std::istringstream lines(output);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(Json::parse(first)["events"][2], Json::parse(R"(["text","EdDF","-69.000000"])"));
    EXPECT_EQ(Json::parse(second)["events"][2], Json::parse(R"(["text","EdDF","-69.000000"])"));

    const auto [cStatus, cOutput] = RunExecutable("LC_ALL=C", "{\"EdFnG\":\"41,5\"}\n");
    EXPECT_EQ(cStatus, 0);
    EXPECT_EQ(Json::parse(cOutput)["error"]["class"], "EConvertError");
}

// A click on a passage typed in whole degrees, the hemisphere taken from the sign (-0 is W).
std::string PassageLine(double Fn, double Ln, double Fk, double Lk)
{
    Json line = Json::object();
    const auto put = [&](const char* degrees, const char* minutes, const char* hemisphere, double value) {
        line[degrees] = std::to_string(static_cast<int>(std::fabs(value)));
        line[minutes] = "0";
        line[hemisphere] = std::signbit(value) ? 1 : 0;
    };
    put("EdFnG", "EdFnM", "CBoxFnSN", Fn);
    put("EdLnG", "EdLnM", "CBoxLnEW", Ln);
    put("EdFkG", "EdFkM", "CBoxFkSN", Fk);
    put("EdLkG", "EdLkM", "CBoxLkEW", Lk);
    line["EdNPts"] = "0";
    return line.dump() + "\n";
}

// The text written to a field, or "" when the click never got there.
std::string FieldText(const Json& events, const std::string& field)
{
    for (const Json& event : events)
        if (event[0] == "text" && event[1] == field) return event[2];
    return "";
}

// GeographicLib's azimuth, -180 to 180, as a course from 0 to 360.
double CourseFromAzimuth(double azimuth) { return azimuth < 0 ? azimuth + 360 : azimuth; }

TEST(BatchExecutable, CoursesLieInTheirTrueQuadrant)
{
    const struct {
        const char* name;
        double Fn, Ln, Fk, Lk;
        const char *Kort, *Klok;
        const char* errorClass;  // nullptr: the click runs to its end
    } cases[] = {
        {"north-east", 10, 20, 15, 30, "61.861789", "63.021587", nullptr},
        {"south-east", 10, 20, -5, 30, "145.971665", "146.234849", nullptr},
        {"north-west", 10, 20, 15, 10, "298.138211", "296.978413", nullptr},
        {"south-west", 10, 20, -5, 10, "214.028335", "213.765151", nullptr},
        {"due north", 10, 20, 15, 20, "0.000000", "0.000000", nullptr},
        {"due south", 10, 20, 5, 20, "180.000000", "180.000000", nullptr},
        {"due north onto 0 W, not a negative zero", 10, 0, 20, -0.0, "0.000000", "0.000000", nullptr},
        {"to 90 S: the course stands, the distance faults", 10, 20, -90, 10, "180.000000", "180.000000", "EInvalidOp"},
    };
    std::string input;
    for (const auto& c : cases) input += PassageLine(c.Fn, c.Ln, c.Fk, c.Lk);
    const auto [status, output] = RunExecutable("LC_ALL=C", input);
    EXPECT_EQ(status, 0);
    const std::vector<Json> answers = AnswerLines(output);
    ASSERT_EQ(answers.size(), std::size(cases));

    // The calculator's sphere: a minute of arc is a mile. Its rhumb line takes the meridional
    // parts of a spheroid of eccentricity 0.081813 (Krasovsky's to six places), whatever its size.
    const double radius = 1852 * 60 * 180 / M_PI;
    const double eccentricity = 0.081813;
    const GeographicLib::Geodesic sphere(radius, 0);
    const GeographicLib::Rhumb spheroid(radius, 1 - std::sqrt(1 - eccentricity * eccentricity));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const auto& c = cases[k];
        const Json& events = answers[k]["events"];
        const std::string kort = FieldText(events, "EdKort"), klok = FieldText(events, "EdKlok");
        EXPECT_EQ(kort, c.Kort) << c.name;
        EXPECT_EQ(klok, c.Klok) << c.name;
        if (c.errorClass) {
            EXPECT_EQ(answers[k]["error"]["class"], c.errorClass) << c.name;
            EXPECT_EQ(FieldText(events, "EdSlok"), "") << c.name;
        } else {
            EXPECT_TRUE(answers[k]["error"].is_null()) << c.name;
        }
        if (kort.empty() || klok.empty()) continue;
        // The calculator's angle factors are a little off pi/180: the courses agree to 1e-4 degrees.
        double s12 = 0, azi1 = 0, azi2 = 0, r12 = 0, azi12 = 0;
        sphere.Inverse(c.Fn, c.Ln, c.Fk, c.Lk, s12, azi1, azi2);
        spheroid.Inverse(c.Fn, c.Ln, c.Fk, c.Lk, r12, azi12);
        EXPECT_NEAR(std::stod(kort), CourseFromAzimuth(azi1), 1e-4) << c.name;
        // A rhumb line reaches a pole only after endless turns: GeographicLib's course to it is
        // a convention of its own.
        if (std::fabs(c.Fk) < 90) EXPECT_NEAR(std::stod(klok), CourseFromAzimuth(azi12), 1e-4) << c.name;
    }
}

TEST(BatchExecutable, BadLineGoesOnAndExitsOne)
{
    const auto [status, output] = RunExecutable("LC_ALL=C", "{}\n{\"EdNPts\":2}\n{\"EdNPts\":\"0\"}\n");
    EXPECT_EQ(status, 1);
    const std::vector<Json> answers = AnswerLines(output);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_TRUE(answers[0]["error"].is_null());
    EXPECT_EQ(answers[1], Json::parse(R"({"inputError":"EdNPts must be a string"})"));
    EXPECT_EQ(answers[2]["grid"]["fixedRows"], 0);
}

TEST(BatchExecutable, InputThatCannotBeReadOrOutputThatCannotBeWrittenExitsThree)
{
    const std::string tool = std::string("LC_ALL=C ") + KAVINOR_BATCH_EXE;
    // Standard error comes through the pipe; standard output goes where the case sends it.
    // The texts for a person to read fail as the answers do.
    for (const char* arguments : {"", "--default-passage", "--help", "--version"}) {
        const auto [fullStatus, fullMessage] =
            RunShell("printf '{}\\n{}\\n' | " + tool + " " + arguments + " 2>&1 >/dev/full");
        EXPECT_EQ(fullStatus, 3) << arguments;
        EXPECT_EQ(fullMessage, "kavinor-batch: cannot write the answers: No space left on device\n") << arguments;
    }

    const auto [directoryStatus, directoryOutput] = RunShell(tool + " < / 2>&1");
    EXPECT_EQ(directoryStatus, 3);
    EXPECT_EQ(directoryOutput.rfind("kavinor-batch: cannot read the input", 0), 0u) << directoryOutput;
}

TEST(BatchExecutable, HelpVersionAndAReaderThatClosesEarly)
{
    const std::string tool = std::string("LC_ALL=C ") + KAVINOR_BATCH_EXE;
    const auto [helpStatus, help] = RunShell(tool + " --help");
    EXPECT_EQ(helpStatus, 0);
    for (const char* key : {"EdFnG", "EdNPts", "CBoxLkEW", "decimalSeparator", "inputError", "Exit status"})
        EXPECT_NE(help.find(key), std::string::npos) << key;
    EXPECT_EQ(RunShell(tool + " --version"), std::make_pair(0, std::string("kavinor-batch " KAVINOR_VERSION "\n")));
    EXPECT_EQ(RunShell(tool + " --verbose 2>&1").first, 2);

    // head takes the first answer and goes: the tool ends with its write failure and says nothing.
    const auto [closedStatus, closedOutput] = RunShell(
        "bash -c '{ printf \"{\\\"EdNPts\\\":\\\"100000\\\"}\\n{}\\n\" | " + tool +
        " 2>&4 | head -c 10 >/dev/null; echo ${PIPESTATUS[1]}; } 4>&1'");
    EXPECT_EQ(closedStatus, 0);
    EXPECT_EQ(closedOutput, "3\n");
}

// 20 MB of address space: the tool starts in about 8, holding a line of 1 MiB is well within it.
// The tool run here is the plain build in either test variant, so the limit holds its own needs.
const std::string kMemoryLimit = "ulimit -v 20000; ";
// 14 MB: the tool starts, and the click of 100000 points, which records about 11 MB of writes and
// texts beside the answer's buffers, runs out partway.
const std::string kClickMemoryLimit = "ulimit -v 14000; ";

TEST(BatchExecutable, RunningOutOfMemoryEndsTheClickAndTheSessionGoesOn)
{
    const auto [status, output] = RunShell("printf '{\"EdNPts\":\"100000\"}\\n{\"EdNPts\":\"2\"}\\n' | (" +
                                           kClickMemoryLimit + "LC_ALL=C " + KAVINOR_BATCH_EXE + ")");
    EXPECT_EQ(status, 0);
    const std::vector<Json> answers = AnswerLines(output);
    ASSERT_EQ(answers.size(), 2u) << output.substr(0, 200);
    EXPECT_EQ(answers[0]["error"], Json::parse(R"({"class":"EOutOfMemory","message":"Out of memory","box":"Out of memory."})"));
    // The writes before it stay: the thirteen fields and the new row count at least.
    ASSERT_GE(answers[0]["events"].size(), 21u);
    EXPECT_EQ(answers[0]["events"][20], Json::parse(R"(["rowCount",100001])"));
    EXPECT_TRUE(answers[1]["error"].is_null());
    EXPECT_EQ(answers[1]["grid"]["rowCount"], 3);
}

TEST(BatchExecutable, AnOverlongLineIsNeverHeldWhole)
{
    // A line of 64 MiB, read within the memory limit above.
    const auto [status, output] = RunShell(
        "(printf '{\"EdNPts\":\"1\"'; head -c 67108864 /dev/zero | tr '\\0' ' '; printf '}\\n{\"EdNPts\":\"3\"}\\n') | (" +
        kMemoryLimit + "LC_ALL=C " + KAVINOR_BATCH_EXE + ")");
    EXPECT_EQ(status, 1);
    const std::vector<Json> answers = AnswerLines(output);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0].contains("inputError"));
    EXPECT_EQ(answers[1]["grid"]["rowCount"], 4);
}

// Lines of every kind, the same for a seed: texts as typed with either separator and with blanks,
// exponents, hexadecimal counts, a typed NUL and escapes; failed clicks (a pole, the equator, a
// text that is no number, a count that divides by zero) between good ones; absent keys that carry;
// lines that are no passage, blank, overlong or with a raw NUL byte.
std::string GeneratedLines(std::size_t count, unsigned seed)
{
    using namespace std::string_literals;
    std::mt19937 random(seed);
    const auto pick = [&](const auto& choices) { return choices[random() % std::size(choices)]; };
    const auto chance = [&](unsigned percent) { return random() % 100 < percent; };
    const std::string degrees[] = {"42", "0", "90", "-0", "178", "12.5", "12,5", " 7 ", "1e1", "abc", "", "95",
                                   "89.9999", "1E400", "180", "360", "-45", "0x10", "4\\u00002", "27", "\\u00342",
                                   "63", "119", "5ю5"};
    const std::string minutes[] = {"0", "30", "59.99", "60", "1,5", "1.5", "", "x", "  3", "0.0000001", "12.91"};
    const std::string points[] = {"0", "1", "2", "5", "20", "-1", "-2", "2.5", "$A", "x", "100001", "3", "0", "0", "0"};
    const std::string separators[] = {".", ",", "ю"};
    const std::string notPassages[] = {"not json", "[]", R"({"EdFnG":42})", R"({"CBoxFnSN":2})",
                                       R"({"EdFnG":"1","EdFnG":"2"})", R"({"Button1":true})", "{", "", "   ",
                                       R"({"decimalSeparator":",,"})", "{\"EdNPts\":\"3\"}\0tail"s,
                                       R"({"CBoxFnSN":-0})", R"({"EdFnG":"1"} {})"};
    std::string lines;
    for (std::size_t k = 0; k < count; ++k) {
        if (chance(5)) {
            lines += pick(notPassages);
            lines += '\n';
            continue;
        }
        const bool spaced = chance(20);
        std::string line = chance(3) ? "\t{" : "{";
        const auto key = [&](std::string_view name, const std::string& value) {
            if (line.size() > 2) line += spaced ? ", " : ",";
            line += '"';
            line += name;
            line += spaced ? "\": " : "\":";
            line += value;
        };
        for (InputEdit edit : kInputEdits) {
            if (edit == InputEdit::EdNPts || !chance(50)) continue;
            const bool isDegrees = ControlName(edit).back() == 'G';
            key(ControlName(edit), "\"" + (isDegrees ? pick(degrees) : pick(minutes)) + "\"");
        }
        for (HemisphereList list : kHemisphereLists)
            if (chance(30)) key(ControlName(list), std::to_string(random() % 2));
        if (chance(40)) key("EdNPts", "\"" + pick(points) + "\"");
        if (chance(10)) key("decimalSeparator", "\"" + pick(separators) + "\"");
        lines += line + "}\n";
    }
    // One line over the limit, among the others.
    lines.insert(lines.size() / 2, std::string(kMaxLineBytes + 1, ' ') + "\n");
    return lines;
}

const std::string& TwoHundredThousandLines()
{
    static const std::string lines = GeneratedLines(200000, 26);
    return lines;
}

// The one-thread answers to those lines, in either form, worked out once.
const std::string& OneThreadAnswers(AnswerForm form)
{
    static std::string answers[2];
    std::string& text = answers[form == AnswerForm::Final ? 1 : 0];
    if (text.empty()) {
        std::istringstream in(TwoHundredThousandLines());
        std::ostringstream out;
        EXPECT_EQ(RunBatch(in, out, ".", {form, 1, false}), 1);
        text = std::move(out).str();
    }
    return text;
}

// A stream that holds nothing: it compares what is written with the answers expected.
class ComparingBuffer : public std::streambuf {
public:
    explicit ComparingBuffer(const std::string& expected) : expected_(expected) {}

    // The line and both texts where the answers first differ; empty when they do not.
    std::string Difference() const
    {
        const std::size_t at = firstDifference_ != std::string::npos ? firstDifference_
                               : written_ != expected_.size()       ? std::min(written_, expected_.size())
                                                                    : std::string::npos;
        if (at == std::string::npos) return "";
        const std::size_t lineStart = expected_.rfind('\n', at == 0 ? 0 : at - 1);
        const std::size_t begin = lineStart == std::string::npos ? 0 : lineStart + 1;
        return "line " + std::to_string(std::count(expected_.begin(), expected_.begin() + static_cast<std::ptrdiff_t>(begin), '\n') + 1) +
               ", expected: " + expected_.substr(begin, 300) + "\n  written up to there: " + firstDifferentText_;
    }

protected:
    std::streamsize xsputn(const char* bytes, std::streamsize count) override
    {
        const auto n = static_cast<std::size_t>(count);
        if (firstDifference_ == std::string::npos) {
            const std::string_view written(bytes, n);
            const std::string_view expected = std::string_view(expected_).substr(std::min(written_, expected_.size()), n);
            if (written != expected) {
                std::size_t k = 0;
                while (k < expected.size() && written[k] == expected[k]) ++k;
                firstDifference_ = written_ + k;
                firstDifferentText_ = std::string(written.substr(k, 300));
            }
        }
        written_ += n;
        return count;
    }
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        xsputn(&byte, 1);
        return c;
    }

private:
    const std::string& expected_;
    std::size_t written_ = 0;
    std::size_t firstDifference_ = std::string::npos;
    std::string firstDifferentText_;
};

TEST(BatchThreads, EveryThreadCountAnswersByteForByteAsOne)
{
    for (AnswerForm form : {AnswerForm::Events, AnswerForm::Final}) {
        for (unsigned jobs : {8u, 3u}) {
            std::istringstream in(TwoHundredThousandLines());
            ComparingBuffer compared(OneThreadAnswers(form));
            std::ostream out(&compared);
            EXPECT_EQ(RunBatch(in, out, ".", {form, jobs, false}), 1) << jobs;
            EXPECT_EQ(compared.Difference(), "") << jobs << " threads";
        }
    }
}

TEST(BatchThreads, FinalAnswerShowsTheFieldsAsTheEventsLeaveThem)
{
    std::istringstream eventLines(OneThreadAnswers(AnswerForm::Events)), finalLines(OneThreadAnswers(AnswerForm::Final));
    std::string eventLine, finalLine;
    // The window at start shows every field empty.
    Json fields = Json::object();
    for (ResultField field : kResultFields)
        fields[std::string(ControlName(field))] = Json{{"text", ""}, {"hint", ""}};
    std::size_t clicks = 0;
    while (std::getline(eventLines, eventLine)) {
        ASSERT_TRUE(std::getline(finalLines, finalLine));
        const Json eventAnswer = Json::parse(eventLine), finalAnswer = Json::parse(finalLine);
        if (eventAnswer.contains("inputError")) {
            EXPECT_EQ(finalAnswer, eventAnswer);
            continue;
        }
        ++clicks;
        Json notices = Json::array();
        for (const Json& event : eventAnswer["events"]) {
            if (event[0] == "text" || event[0] == "hint") fields[event[1].get<std::string>()][event[0].get<std::string>()] = event[2];
            if (event[0] == "notice") notices.push_back(event[1]);
        }
        ASSERT_EQ(finalAnswer["fields"], fields) << eventLine;
        ASSERT_EQ(finalAnswer["notices"], notices) << eventLine;
        ASSERT_EQ(finalAnswer["error"], eventAnswer["error"]) << eventLine;
        ASSERT_EQ(finalAnswer["grid"], eventAnswer["grid"]) << eventLine;
    }
    EXPECT_FALSE(std::getline(finalLines, finalLine));
    EXPECT_GT(clicks, 150000u);
}

TEST(BatchThreads, StatelessLinesStartFromTheWindowAtStart)
{
    const std::string input = "{\"decimalSeparator\":\",\",\"EdNPts\":\"0\"}\n{\"EdFnG\":\"42,0\"}\n{\"EdFnG\":\"42.5\"}\n";
    std::istringstream in(input);
    std::ostringstream out;
    EXPECT_EQ(RunBatch(in, out, ".", {AnswerForm::Final, 1, true}), 0);
    const std::vector<Json> answers = AnswerLines(out.str());
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0]["grid"]["rowCount"], 1);
    // The comma and the count of points stay with their line.
    EXPECT_EQ(answers[1]["error"]["message"], "'42,0' is not a valid floating point value");
    // A click that fails shows the fields and the table of the window at start.
    EXPECT_EQ(answers[1]["fields"]["EdDL"], Json::parse(R"({"text":"","hint":""})"));
    EXPECT_EQ(answers[1]["grid"], Json::parse(R"({"rowCount":2,"fixedRows":1,"rows":[["№","Широта","Долгота"],["","",""]]})"));
    EXPECT_EQ(answers[2]["fields"]["EdDF"]["text"], "-69.500000");
    EXPECT_EQ(answers[2]["grid"]["rowCount"], 3);
}

TEST(PlainLineReader, ReadsAsTheGeneralReaderDoesOrLeavesTheLineToIt)
{
    const auto sameSettings = [](std::string_view line, const PlainSettings& plain) {
        WindowSettings general;
        if (ReadWindowSettings(line, general)) return false;
        for (std::size_t k = 0; k < std::size(kInputEdits); ++k)
            if (plain.edits[k] != general.edits[k]) return false;
        for (std::size_t k = 0; k < std::size(kHemisphereLists); ++k)
            if (plain.selections[k] != general.selections[k]) return false;
        return plain.decimalSeparator == general.decimalSeparator;
    };
    PlainLineReader reader;
    PlainSettings plain;
    std::size_t plainLines = 0;
    std::istringstream lines(TwoHundredThousandLines());
    for (std::string line; std::getline(lines, line);) {
        if (!reader.Read(line, plain)) continue;
        ++plainLines;
        ASSERT_TRUE(sameSettings(line, plain)) << line;
    }
    EXPECT_GT(plainLines, 100000u);

    const char* const leftToTheGeneralReader[] = {
        R"({"EdNPts":"1","EdNPts":"2"})", R"({"EdFnG":"\u0034"})", R"({"decimalSeparator":"ю"})", "{\t}",
        R"({"CBoxFnSN":-0})", R"({"CBoxFnSN":2})", R"({"CBoxFnSN":1.0})", R"({"EdFnG":{}})", R"({"edfng":"1"})",
        R"({"decimalSeparator":",,"})", R"({"EdFnG":1})", R"([])", R"("42")", R"({"EdFnG":"1"} {})", "{\"EdNPts\":\"3\"}\x7F",
    };
    for (const char* line : leftToTheGeneralReader) EXPECT_FALSE(reader.Read(line, plain)) << line;
    ASSERT_TRUE(reader.Read(R"({ "CBoxLkEW" : 1 , "EdFnG":"", "decimalSeparator":"," })", plain));
    EXPECT_EQ(plain.selections[3], 1);
    EXPECT_EQ(plain.edits[0], "");
    EXPECT_EQ(plain.decimalSeparator, ",");
}

// The generated lines in a file of the test's own.
std::string WriteLinesFile(const std::string& name, const std::string& lines)
{
    const std::string path = ::testing::TempDir() + name + "-" + std::to_string(getpid()) + ".jsonl";
    std::ofstream(path, std::ios::binary) << lines;
    return path;
}

TEST(BatchExecutable, StatelessRunsSplitByGnuParallelAnswerAsOneProcess)
{
    const std::string path = WriteLinesFile("kavinor-parallel", TwoHundredThousandLines());
    const std::string tool = std::string(KAVINOR_BATCH_EXE) + " --stateless";
    const auto [status, output] =
        RunShell("LC_ALL=C bash -c \"cmp <(parallel --will-cite --pipe --keep-order --block 1M -j 4 " + tool + " < '" +
                 path + "' 2>/dev/null) <(" + tool + " < '" + path + "') && echo same\" 2>&1");
    std::remove(path.c_str());
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output, "same\n");
}

TEST(BatchExecutable, ThreadsEndAsOneThreadDoes)
{
    using namespace std::string_literals;
    for (const std::string jobs : {""s, " --jobs 8"s}) {
        const std::string tool = "LC_ALL=C "s + KAVINOR_BATCH_EXE + jobs;
        const auto [fullStatus, fullMessage] = RunShell("printf '{}\\n{}\\n' | " + tool + " 2>&1 >/dev/full");
        EXPECT_EQ(fullStatus, 3) << jobs;
        EXPECT_EQ(fullMessage.rfind("kavinor-batch: cannot write the answers", 0), 0u) << fullMessage;

        const auto [directoryStatus, directoryOutput] = RunShell(tool + " < / 2>&1");
        EXPECT_EQ(directoryStatus, 3) << jobs;
        EXPECT_EQ(directoryOutput.rfind("kavinor-batch: cannot read the input", 0), 0u) << directoryOutput;

        // head takes the first answers and goes: the tool ends with its write failure and says nothing.
        const auto [closedStatus, closedOutput] = RunShell(
            "bash -c '{ yes {} | " + tool + " 2>&4 | head -c 100000 >/dev/null; echo ${PIPESTATUS[1]}; } 4>&1'");
        EXPECT_EQ(closedOutput, "3\n") << jobs;

        const std::string path = WriteLinesFile("kavinor-faults", "{}\n" + std::string(kMaxLineBytes + 1, ' ') +
                                                                      "\n{\"EdNPts\":\"3\"}\0\n{}"s);
        const auto [faultStatus, faultOutput] = RunShell(tool + " < '" + path + "'");
        std::remove(path.c_str());
        EXPECT_EQ(faultStatus, 1) << jobs;
        const std::vector<Json> answers = AnswerLines(faultOutput);
        ASSERT_EQ(answers.size(), 4u) << jobs;
        EXPECT_EQ(answers[1]["inputError"], "line longer than 1048576 bytes");
        EXPECT_EQ(answers[2]["inputError"], "not valid JSON: a NUL byte at byte 15");
        EXPECT_TRUE(answers[3]["error"].is_null());
    }
}

TEST(BatchExecutable, ThreadsOnStandardStreamsWriteEachAnswerOnce)
{
    using namespace std::string_literals;
    // Large answers, a click stopped by a division by zero among them, small answers and lines that
    // are no request: the answers' stream is busy while the next lines are read.
    std::string lines;
    for (int k = 0; k < 120; ++k) {
        if (k % 10 == 0) lines += R"({"EdFnG":"0","EdLnG":"30","EdFkG":"53","EdLkG":"171","EdNPts":"3000"})";
        else if (k % 10 == 5) lines += R"({"EdFnG":"10","EdNPts":"2"})";
        else if (k % 30 == 7) lines += "not a request";
        else lines += R"({"EdFnG":"10","EdLnG":"30","EdFkG":"53","EdLkG":"171","EdNPts":"3000"})";
        lines += '\n';
    }
    const std::string path = WriteLinesFile("kavinor-mixed", lines);
    const std::string expected = path + ".one";
    const std::string tool = "LC_ALL=C "s + KAVINOR_BATCH_EXE;
    for (const std::string stateless : {" --stateless"s, ""s}) {
        ASSERT_EQ(RunShell(tool + stateless + " < '" + path + "' > '" + expected + "'").first, 1);
        for (const std::string jobs : {" --jobs 2"s, " --jobs 4"s, " --jobs 8"s})
            for (int run = 0; run < 8; ++run) {
                const auto [status, output] =
                    RunShell(tool + stateless + jobs + " < '" + path + "' | cmp - '" + expected + "' && echo same");
                EXPECT_EQ(output, "same\n") << stateless << jobs << ", run " << run;
            }
    }
    std::remove(expected.c_str());
    std::remove(path.c_str());
}

TEST(BatchExecutable, AnEndlessLineIsRefusedAsSoonAsItPassesItsBound)
{
    // /dev/zero never ends its line: the refusal goes out at once, however long the rest is read
    // past, until the run is stopped.
    for (const char* jobs : {"", " --jobs 4"}) {
        const auto [status, output] = RunShell(std::string("timeout 3 ") + KAVINOR_BATCH_EXE + jobs + " < /dev/zero");
        EXPECT_EQ(output, "{\"inputError\":\"line longer than 1048576 bytes\"}\n") << jobs;
    }
}

TEST(BatchExecutable, EightThreadsOnAnEndlessInputHoldABoundedWindow)
{
    // Endless lines of 1024 bytes, padded with blanks, cut after 512000 of them (500 MiB): tables of
    // 20 points, and every 10000th of 100000 points (18 MB of answer each). 1.5 GB of address space
    // is less than the input and its 2.4 GB of answers together.
    const std::string program = WriteLinesFile("kavinor-endless", R"(BEGIN {
        pad = sprintf("%1004s", "")
        for (k = 0; ; ++k) printf "{\"EdNPts\":\"%6d\"%s}\n", (k % 10000 == 0 ? 100000 : 20), pad
    })");
    const auto [status, output] = RunShell("bash -o pipefail -c '(set +o pipefail; awk -f " + program +
                                           " | head -c 524288000) | (ulimit -v 1500000; LC_ALL=C " + KAVINOR_BATCH_EXE +
                                           " --jobs 8) | wc -l'");
    std::remove(program.c_str());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(output, "512000\n");
}

}  // namespace
}  // namespace kavinor
