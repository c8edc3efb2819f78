/*
 * Starts the program in a fixed order: its name, Qt's Russian texts, the user's decimal separator,
 * then the main window and the message loop. Form1 points at the window only while the loop runs.
 */
#include "app/Application.h"

#include <QLibraryInfo>
#include <QTranslator>

#include "app/MessageBoxes.h"
#include "platform/Conversions.h"

namespace kavinor {

void SetApplicationTitle()
{
    // Only the name: a display name set as well would be appended to every window's caption.
    QCoreApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
}

void InstallQtRussian(QCoreApplication& application)
{
    // The application owns the translator, so an installed one lives as long as the application
    // does; one that failed to load is deleted at once.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

int RunApplication(QApplication& application, const MainFormFactory& createMainForm)
{
    try {
        SetApplicationTitle();
        InstallQtRussian(application);
        SetDecimalSeparator(UserLocaleDecimalSeparator());
        const std::unique_ptr<TForm1> mainForm = createMainForm();
        Form1 = mainForm.get();
        mainForm->show();
        application.exec();
        // Cleared while the window still exists, just before the unique_ptr destroys it; on an
        // exception the handler clears it instead.
        Form1 = nullptr;
    } catch (const Exception& exception) {
        Form1 = nullptr;
        ShowExceptionBox(exception);
    }
    return 0;
}

}  // namespace kavinor
