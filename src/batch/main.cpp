// kavinor-batch: runs the calculator's Calculate command once per JSON line of standard input.
//   kavinor-batch < passages.jsonl > results.jsonl
//   kavinor-batch --default-passage   prints the default passage's results for a person to read
//   kavinor-batch --help | --version
// Exit status: 0, 1 when any line was an input error, 2 for a wrong command line, 3 when
// standard input cannot be read or standard output cannot be written, the help, the version and
// the default passage's report included (a message says why, unless the reader of the answers
// has closed its end on purpose).

#include <csignal>
#include <iostream>
#include <string>
#include <string_view>

#include "batch/BatchSession.h"
#include "batch/WindowSettings.h"
#include "platform/Conversions.h"

namespace {

const char* const kUsage =
    "usage: kavinor-batch < passages.jsonl > results.jsonl\n"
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
    "--default-passage   the default passage's results as text for a person to read\n"
    "\n"
    "Exit status: 0; 1 when any line was an input error; 2 for a wrong command line; 3 when\n"
    "standard input cannot be read or standard output cannot be written.\n";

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
        if (argc != 1) {
            std::cerr << kUsage;
            return 2;
        }
        std::ios::sync_with_stdio(false);
        return kavinor::RunBatch(std::cin, std::cout, kavinor::UserLocaleDecimalSeparator());
    } catch (const kavinor::StreamError& error) {
        if (!error.ReaderGone()) std::cerr << "kavinor-batch: " << error.what() << '\n';
        return 3;
    }
}
