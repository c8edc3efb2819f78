// kavinor-batch: runs the calculator's Calculate command once per JSON line of standard input.
//   kavinor-batch < passages.jsonl > results.jsonl
//   kavinor-batch --default-passage   prints the default passage's results for a person to read
// Exit status: 0, 1 when any line was an input error, 2 for a wrong command line, 3 when
// standard input cannot be read or standard output cannot be written (a message says why).

#include <cstring>
#include <iostream>

#include "batch/BatchSession.h"
#include "platform/Conversions.h"

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--default-passage") == 0) {
        std::cout << kavinor::DefaultPassageReport();
        return 0;
    }
    if (argc != 1) {
        std::cerr << "usage: kavinor-batch < passages.jsonl > results.jsonl\n"
                     "       kavinor-batch --default-passage\n";
        return 2;
    }
    std::ios::sync_with_stdio(false);
    try {
        return kavinor::RunBatch(std::cin, std::cout, kavinor::UserLocaleDecimalSeparator());
    } catch (const kavinor::StreamError& error) {
        std::cerr << "kavinor-batch: " << error.what() << '\n';
        return 3;
    }
}
