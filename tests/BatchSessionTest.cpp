// The batch tool's protocol, in process and through the executable itself.

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "batch/BatchSession.h"

namespace kavinor {
namespace {

using Json = nlohmann::ordered_json;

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
        "{\"CBoxFnSN\":4294967296}", "{\"decimalSeparator\":\",,\"}", "{\"decimalSeparator\":\"\"}",
        "{\"decimalSeparator\":44}", "{\"Button1\":true}", "{\"EdFnG\":\"1\",\"edfng\":\"2\"}",
    };
    for (const char* line : bad) {
        BatchSession session(".");
        const Json answer = Answer(session, line);
        ASSERT_TRUE(answer.contains("inputError")) << line;
        EXPECT_TRUE(answer["inputError"].is_string()) << line;
        EXPECT_EQ(answer.size(), 1u) << line;
        EXPECT_TRUE(session.HadInputError()) << line;
        // Nothing of the rejected line was applied.
        EXPECT_EQ(session.Window().EditText(InputEdit::EdFnG), "42") << line;
    }
    BatchSession session(".");
    EXPECT_FALSE(session.HandleLine("").has_value());
    EXPECT_FALSE(session.HandleLine(" \t\r").has_value());
    EXPECT_FALSE(session.HadInputError());
    // Any index but 0 means south or west, even one the window's list could not show.
    EXPECT_EQ(Answer(session, R"({"CBoxLnEW":-1})")["events"][0][2], "54.300000");
}

TEST(BatchSession, RunOverAStreamExitsOneAfterABadLine)
{
    std::istringstream in("{}\n\nnot json\n{\"EdNPts\":\"1\"}\n");
    std::ostringstream out;
    EXPECT_EQ(RunBatch(in, out, "."), 1);
    std::istringstream lines(out.str());
    std::string line;
    std::vector<Json> answers;
    while (std::getline(lines, line)) answers.push_back(Json::parse(line));
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_TRUE(answers[1].contains("inputError"));
    EXPECT_EQ(answers[2]["grid"]["rowCount"], 2);

    std::istringstream good("{}\n");
    std::ostringstream ignored;
    EXPECT_EQ(RunBatch(good, ignored, "."), 0);
}

// The executable, fed through a shell so that the user's locale is in its environment.
std::pair<int, std::string> RunExecutable(const std::string& environment, const std::string& input)
{
    static int runs = 0;
    const std::string inputPath = ::testing::TempDir() + "kavinor-batch-input-" + std::to_string(getpid()) + "-" +
                                  std::to_string(++runs) + ".jsonl";
    std::ofstream(inputPath) << input;
    const std::string command = environment + " " + KAVINOR_BATCH_EXE + " < '" + inputPath + "'";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
    const int status = pclose(pipe);
    std::remove(inputPath.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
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

TEST(BatchExecutable, BadLineGoesOnAndExitsOne)
{
    const auto [status, output] = RunExecutable("LC_ALL=C", "{}\n{\"EdNPts\":2}\n{\"EdNPts\":\"0\"}\n");
    EXPECT_EQ(status, 1);
    std::istringstream lines(output);
    std::string line;
    std::vector<Json> answers;
    while (std::getline(lines, line)) answers.push_back(Json::parse(line));
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_TRUE(answers[0]["error"].is_null());
    EXPECT_EQ(answers[1], Json::parse(R"({"inputError":"EdNPts must be a string"})"));
    EXPECT_EQ(answers[2]["grid"]["fixedRows"], 0);
}

}  // namespace
}  // namespace kavinor
