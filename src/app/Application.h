#pragma once
// The start of the program: the application's title, the regional decimal separator, the main
// window and the message loop until that window is closed.

#include <QApplication>
#include <functional>
#include <memory>

#include "app/ApplicationTitle.h"
#include "app/Unit1.h"

namespace kavinor {

// Makes kApplicationTitle the application's name.
void SetApplicationTitle();

// Qt's own texts in Russian: the file dialog, its questions and every standard button. Without
// Qt's translations on the machine they stay in English.
void InstallQtRussian(QCoreApplication& application);

using MainFormFactory = std::function<std::unique_ptr<TForm1>()>;

// Sets the title, puts Qt's texts into Russian, reads the decimal separator of the user's locale, creates the main window and
// runs the loop. An Exception that escapes start or the loop is shown in the exception box and
// ends the program. The exit code is always 0.
int RunApplication(QApplication& application, const MainFormFactory& createMainForm);

}  // namespace kavinor
