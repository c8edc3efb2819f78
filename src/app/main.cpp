// kavinor: the navigator's great-circle and rhumb-line calculator in its window.
// The command line is ignored and the exit code is 0.

#include <QApplication>

#include "app/Application.h"

int main(int argc, char* argv[])
{
    // Qt would take its own options from the command line; it sees the program's name alone.
    static char programName[] = "kavinor";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 ? argv[0] : programName, nullptr};
    QApplication application(qtArgc, qtArgv);
    return kavinor::RunApplication(application, [] { return std::make_unique<kavinor::TForm1>(); });
}
