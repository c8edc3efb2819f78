// The line tools stopped by SIGINT or SIGTERM (Ctrl+C, kill, timeout) while they answer: each dies
// of the signal, its answers ending at a line end, and the file of kavinor-route --output is left
// as it was.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// How long a tool may stay silent before the test gives up on it, and how long a quiet that says
// it has answered what it was given and waits for more.
constexpr int kSilenceMilliseconds = 60000;
constexpr int kQuietMilliseconds = 500;

// How the tool's standard input is fed: once and closed, over and over until the tool stops
// reading, or once and held open, so that the tool then waits for more.
enum class Feeding { Once, Endless, OnceAndHeld };

// The signal sent once the tool has answered what it was given and waits for more.
constexpr std::size_t kWhenWaiting = std::numeric_limits<std::size_t>::max();

// A tool started on pipes, its standard error thrown away. The stop signals are set to their
// default for it, whatever the test was started with (a background job ignores SIGINT).
class RunningTool {
public:
    explicit RunningTool(std::vector<std::string> arguments)
    {
        // The tool gone, the feeding's writes fail rather than kill the test.
        std::signal(SIGPIPE, SIG_IGN);
        int in[2];
        int out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigset_t stops;
        sigemptyset(&none);
        sigemptyset(&stops);
        sigaddset(&stops, SIGINT);
        sigaddset(&stops, SIGTERM);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &stops);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int failure = posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        close(in[0]);
        close(out[1]);
        if (failure != 0) {
            close(in[1]);
            close(out[0]);
            throw std::runtime_error("cannot start " + arguments[0]);
        }
        in_ = in[1];
        out_ = out[0];
    }
    ~RunningTool()
    {
        if (feeding_.joinable()) feeding_.join();
        if (in_ >= 0) close(in_);
        close(out_);
    }
    RunningTool(const RunningTool&) = delete;
    RunningTool& operator=(const RunningTool&) = delete;

    pid_t Pid() const { return pid_; }

    // Standard input fed with `text`, on a thread of its own.
    void Feed(std::string text, Feeding feeding)
    {
        feeding_ = std::thread([this, text = std::move(text), feeding] {
            const auto written = [&] {
                for (std::size_t done = 0; done < text.size();) {
                    const ssize_t count = write(in_, text.data() + done, text.size() - done);
                    if (count <= 0) return false;
                    done += static_cast<std::size_t>(count);
                }
                return true;
            };
            // Until the tool stops reading.
            while (written() && feeding == Feeding::Endless) {
            }
            if (feeding != Feeding::OnceAndHeld) {
                close(in_);
                in_ = -1;
            }
        });
    }

    // Standard output read on until its end, `signal` sent once `before` bytes of it have come (or
    // kWhenWaiting); the output, or nothing when the tool fell silent (it is then killed).
    std::optional<std::string> ReadSignalledAfter(std::size_t before, int signal)
    {
        std::string output;
        bool sent = false;
        char buffer[65536];
        for (;;) {
            if (!sent && output.size() >= before) sent = kill(pid_, signal) == 0;
            // Waiting: its first answer has come, and then nothing for a while.
            const bool quietSends = !sent && before == kWhenWaiting && !output.empty();
            pollfd wait = {out_, POLLIN, 0};
            const int ready = poll(&wait, 1, quietSends ? kQuietMilliseconds : kSilenceMilliseconds);
            if (ready == 0 && quietSends) {
                sent = kill(pid_, signal) == 0;
                continue;
            }
            if (ready != 1) {
                kill(pid_, SIGKILL);
                return std::nullopt;
            }
            const ssize_t count = read(out_, buffer, sizeof buffer);
            if (count <= 0) return output;
            output.append(buffer, static_cast<std::size_t>(count));
        }
    }

    // The exit status, once the tool has ended.
    int Status()
    {
        int status = 0;
        waitpid(pid_, &status, 0);
        return status;
    }

private:
    pid_t pid_ = 0;
    int in_ = -1;
    int out_ = -1;
    std::thread feeding_;
};

// The lines, each ended by its line feed.
std::string LinesOf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

std::string PointsRequest(int points) { return "{\"EdNPts\":\"" + std::to_string(points) + "\"}"; }

// Why the output is not whole lines of JSON objects, or nothing when it is; empty output is whole.
std::string WholeLinesFault(const std::string& output)
{
    if (!output.empty() && output.back() != '\n') return "the output ends in a partial line";
    std::istringstream lines(output);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (!nlohmann::json::accept(line) || !nlohmann::json::parse(line).is_object())
            return "line " + std::to_string(number) + " is no JSON object";
    }
    return "";
}

struct StopCase {
    std::vector<std::string> arguments;
    int signal;
    // Bytes of the answers read before the signal is sent: 0 at once, else most often within a
    // line; kWhenWaiting once the tool waits for its next line.
    std::size_t before;
};

std::string Described(const StopCase& c)
{
    std::string text;
    for (const std::string& argument : c.arguments) text += argument + ' ';
    text += strsignal(c.signal);
    if (c.before == kWhenWaiting) return text + " as it waits for a line";
    return text + " after " + std::to_string(c.before) + " bytes";
}

// The cases run on `flowing` fed over and over, those sent the signal as the tool waits on
// `waitedOn` fed once.
void ExpectStoppedAtALineEnd(const std::vector<StopCase>& cases, const std::string& flowing,
                             const std::string& waitedOn)
{
    for (const StopCase& c : cases) {
        RunningTool tool(c.arguments);
        if (c.before == kWhenWaiting) tool.Feed(waitedOn, Feeding::OnceAndHeld);
        else tool.Feed(flowing, Feeding::Endless);
        const std::optional<std::string> output = tool.ReadSignalledAfter(c.before, c.signal);
        const int status = tool.Status();
        ASSERT_TRUE(output) << Described(c) << ": the tool went on after the signal";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal)
            << Described(c) << ": exit status " << status;
        EXPECT_EQ(WholeLinesFault(*output), "") << Described(c);
    }
}

TEST(ToolSignals, BatchToolStoppedEndsItsAnswersAtALineEnd)
{
    // Small and large tables, a passage that cannot be worked out and lines that are no request.
    const std::string input = LinesOf({PointsRequest(20), PointsRequest(5000), "no request", PointsRequest(2),
                                       PointsRequest(10000), "{\"EdNPts\":\"2000\",\"EdFnG\":\"91\"}", "{}",
                                       PointsRequest(2000), "{\"EdNPts\":", PointsRequest(50)});
    std::vector<StopCase> cases;
    for (const char* jobs : {"1", "4"})
        for (const std::size_t before : {std::size_t{0}, std::size_t{1}, std::size_t{70000}, std::size_t{3000000},
                                         std::size_t{40000000}, kWhenWaiting})
            for (const int signal : {SIGINT, SIGTERM})
                cases.push_back({{KAVINOR_BATCH_EXE, "--jobs", jobs}, signal, before});
    ExpectStoppedAtALineEnd(cases, input, LinesOf({PointsRequest(20), "no request", PointsRequest(200)}));
}

TEST(ToolSignals, RouteLinesStoppedEndAtALineEnd)
{
    // Small and large plans, a route that cannot be made, a line that is no request and a blank one.
    const std::string input = LinesOf({PointsRequest(2000), PointsRequest(20), "no request", PointsRequest(5000),
                                       "{\"EdFnG\":\"95\"}", PointsRequest(100), "", PointsRequest(3000)});
    std::vector<StopCase> cases;
    for (const char* jobs : {"1", "4"})
        for (const std::size_t before : {std::size_t{1}, std::size_t{300000}, std::size_t{3000000}, kWhenWaiting})
            for (const int signal : {SIGINT, SIGTERM})
                cases.push_back({{KAVINOR_ROUTE_EXE, "--jsonl", "--jobs", jobs}, signal, before});
    ExpectStoppedAtALineEnd(cases, input, LinesOf({PointsRequest(20), "no request", PointsRequest(200)}));
}

// The tool holds an open file in the folder: its temporary file beside the route's.
bool HoldsFileIn(pid_t pid, const std::filesystem::path& folder)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (target.starts_with(folder.string() + "/")) return true;
    }
    return false;
}

TEST(ToolSignals, RouteFileStoppedIsLeftAsItWas)
{
    const std::string heavy = PointsRequest(100000) + '\n';
    struct FileCase {
        const char* what;
        std::vector<std::string> arguments;
        std::string input;
        Feeding feeding;
        // The signal waits for the temporary file to be opened, and then this long.
        bool afterTheFileOpens;
        std::chrono::milliseconds delay;
    } cases[] = {
        {"a route of 100000 points still being worked out", {"--format", "gpx"}, heavy, Feeding::Once, false, 300ms},
        {"the plan of 100000 points being written", {"--format", "json"}, heavy, Feeding::Once, true, 0ms},
        {"the answers of --jsonl being written", {"--jsonl", "--jobs", "4"}, LinesOf({PointsRequest(2000), "{}"}),
         Feeding::Endless, true, 1500ms},
    };
    const std::string before = "the route as it was\n";
    for (const FileCase& c : cases) {
        const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                             ("kavinor-signals-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / "route";
        std::ofstream(file) << before;

        std::vector<std::string> arguments = {KAVINOR_ROUTE_EXE};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.insert(arguments.end(), {"-o", file.string()});
        RunningTool tool(arguments);
        tool.Feed(c.input, c.feeding);
        const auto givingUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSilenceMilliseconds);
        while (c.afterTheFileOpens && !HoldsFileIn(tool.Pid(), folder) && std::chrono::steady_clock::now() < givingUp)
            std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(c.delay);
        kill(tool.Pid(), SIGTERM);
        const int status = tool.Status();

        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << c.what << ": exit status " << status;
        std::ifstream read(file);
        const std::string after(std::istreambuf_iterator<char>(read), {});
        EXPECT_TRUE(after == before) << c.what << ": the file holds " << after.size() << " other bytes";
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().filename());
        EXPECT_EQ(left, std::vector<std::string>{"route"}) << c.what;
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
