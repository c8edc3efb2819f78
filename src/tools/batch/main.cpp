// kavinor-batch: runs the calculator's Calculate command once per JSON line of standard input.
//   kavinor-batch [--answer events|final] [--jobs N] [--stateless] < passages.jsonl > results.jsonl
//   kavinor-batch --default-passage   prints the default passage's results for a person to read
//   kavinor-batch --help | --version
// Exit status: 0, 1 when any line was an input error, 2 for a wrong command line, 3 when
// standard input cannot be read or standard output cannot be written, the help, the version and
// the default passage's report included (a message says why, unless the reader of the answers
// has closed its end on purpose). Stopped by SIGINT or SIGTERM, it ends its answers at a line end
// and dies of the signal.

#include <unistd.h>

#include <charconv>
#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "keys/WindowSettings.h"
#include "platform/Conversions.h"
#include "tools/batch/BatchSession.h"
#include "tools/lines/OrderedLines.h"
#include "tools/lines/StopSignals.h"

namespace {

const char* const kUsage =
    "usage: kavinor-batch [--answer events|final] [--jobs N] [--stateless] < passages.jsonl > results.jsonl\n"
    "       kavinor-batch --default-passage\n"
    "       kavinor-batch --help | --version\n";

const char* const kHelp =
    "Runs the navigator's calculator once for every line of standard input: each line is one JSON\n"
    "object, one click of the calculate button on a window that lives for the whole run, and gets\n"
    "one line of JSON on standard output.\n"
    "\n"
    "Keys, all optional; an absent key keeps its value from the line before (the first line starts\n"
    "from the window's defaults):\n";

const char* const kHelpAnswers =
    "\n"
    "Each answer: {\"events\": [...], \"error\": null or {\"class\", \"message\", \"box\"},\n"
    "\"grid\": {\"rowCount\", \"fixedRows\", \"rows\"}}; the events are [\"text\", field, text],\n"
    "[\"hint\", field, text], [\"notice\", text], [\"rowCount\", n] and [\"cell\", column, row, text]\n"
    "in the order the click makes them. A line that is not such an object (or longer than 1 MiB,\n"
    "with a NUL byte, or with a key given twice) clicks nothing and answers\n"
    "{\"inputError\": \"what is wrong\"}.\n"
    "\n"
    "--answer final      answer each click with the window it leaves in place of its events:\n"
    "                    {\"fields\": {\"EdDL\": {\"text\", \"hint\"}, ...}, \"notices\": [...], \"error\",\n"
    "                    \"grid\"}, all thirteen fields as the window shows them (--answer events:\n"
    "                    the events, the default)\n"
    "--jobs N            work the clicks out on N threads (0: one for each core the tool may run\n"
    "                    on; 1, the default: on one); the answers are the same, in the same order\n"
    "--stateless         start every line from the window as it is at start, with \".\" as the\n"
    "                    decimal separator unless the line names one, so that any split of the\n"
    "                    input gives the same answers (GNU parallel --pipe --keep-order)\n"
    "--default-passage   the default passage's results as text for a person to read\n"
    "\n"
    "Exit status: 0; 1 when any line was an input error; 2 for a wrong command line; 3 when\n"
    "standard input cannot be read or standard output cannot be written. Stopped by SIGINT or\n"
    "SIGTERM, the tool ends its answers at a line end and dies of the signal.\n";

using kavinor::kMostJobs;

// Reads the options of a run into the options; returns what is wrong with them.
std::optional<std::string> ReadRunOptions(int argc, char** argv, kavinor::BatchOptions& options)
{
    for (int k = 1; k < argc; ++k) {
        const std::string_view argument = argv[k];
        if (argument == "--stateless") {
            options.stateless = true;
            continue;
        }
        // The value follows after a blank or an equals sign.
        const std::size_t equals = argument.find('=');
        const std::string_view option = argument.substr(0, equals);
        if (option != "--answer" && option != "--jobs") return "unknown option " + std::string(argument);
        if (equals == std::string_view::npos && k + 1 == argc) return std::string(option) + " needs a value";
        const std::string_view value = equals == std::string_view::npos ? argv[++k] : argument.substr(equals + 1);
        if (option == "--answer") {
            if (value == "events") options.answer = kavinor::AnswerForm::Events;
            else if (value == "final") options.answer = kavinor::AnswerForm::Final;
            else return "--answer takes events or final";
            continue;
        }
        unsigned jobs = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
        if (value.empty() || error != std::errc() || end != value.data() + value.size() || jobs > kMostJobs)
            return "--jobs takes a count from 0 to " + std::to_string(kMostJobs);
        options.jobs = jobs;
    }
    return std::nullopt;
}

// Exit status 3 for the input or the answers' stream that failed, with the reason unless the
// answers' reader has closed its end on purpose.
int StreamFailure(const kavinor::StreamError& error)
{
    if (!error.ReaderGone()) std::cerr << "kavinor-batch: " << error.what() << '\n';
    return 3;
}

// The lines of standard input answered until it ends, or until the tool is asked to stop: it then
// dies of the signal.
int AnswerLines(const kavinor::BatchOptions& options)
{
    std::ios::sync_with_stdio(false);
    kavinor::CatchStopSignals();
    kavinor::InputUntilStopped input(STDIN_FILENO);
    std::istream in(&input);
    int status;
    try {
        status = kavinor::RunBatch(in, std::cout, kavinor::UserLocaleDecimalSeparator(), options);
    } catch (const kavinor::StreamError& error) {
        status = StreamFailure(error);
    }
    kavinor::DieOfStopSignal();
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    // A reader that closes early (a pipe into head) makes the next write fail, not the tool die.
    std::signal(SIGPIPE, SIG_IGN);
    const std::string_view option = argc == 2 ? argv[1] : "";
    try {
        if (option == "--default-passage") {
            kavinor::WriteText(std::cout, kavinor::DefaultPassageReport());
            return 0;
        }
        if (option == "--help") {
            kavinor::WriteText(std::cout, std::string(kUsage) + '\n' + kHelp + kavinor::kWindowSettingsHelp + kHelpAnswers);
            return 0;
        }
        if (option == "--version") {
            kavinor::WriteText(std::cout, "kavinor-batch " KAVINOR_VERSION "\n");
            return 0;
        }
        kavinor::BatchOptions options;
        if (const std::optional<std::string> wrong = ReadRunOptions(argc, argv, options)) {
            std::cerr << "kavinor-batch: " << *wrong << '\n' << kUsage;
            return 2;
        }
        return AnswerLines(options);
    } catch (const kavinor::StreamError& error) {
        return StreamFailure(error);
    }
}
