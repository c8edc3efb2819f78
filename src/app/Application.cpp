#include "app/Application.h"

#include "app/MessageBoxes.h"
#include "platform/Conversions.h"

namespace kavinor {

void SetApplicationTitle()
{
    // Only the name: a display name set as well would be appended to every window's caption.
    QCoreApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
}

int RunApplication(QApplication& application, const MainFormFactory& createMainForm)
{
    try {
        SetApplicationTitle();
        SetDecimalSeparator(UserLocaleDecimalSeparator());
        const std::unique_ptr<TForm1> mainForm = createMainForm();
        Form1 = mainForm.get();
        mainForm->show();
        application.exec();
        Form1 = nullptr;
    } catch (const Exception& exception) {
        Form1 = nullptr;
        ShowExceptionBox(exception);
    }
    return 0;
}

}  // namespace kavinor
