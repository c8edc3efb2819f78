#include "app/MessageBoxes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace kavinor {

namespace {

class QtMessageBoxShower : public MessageBoxShower {
public:
    void Show(const MessageBoxRequest& request) override
    {
        // No owner window: the box belongs to the application and blocks every window of it.
        QMessageBox box(QMessageBox::Critical, request.caption, request.text, QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        if (request.bringToFront) {
            box.show();
            box.raise();
            box.activateWindow();
        }
        box.exec();
    }
};

QtMessageBoxShower qtShower;
MessageBoxShower* currentShower = &qtShower;

}  // namespace

ScopedMessageBoxShower::ScopedMessageBoxShower(MessageBoxShower& shower) : previous_(currentShower)
{
    currentShower = &shower;
}

ScopedMessageBoxShower::~ScopedMessageBoxShower() { currentShower = previous_; }

void ShowExceptionBox(const Exception& exception)
{
    currentShower->Show({QCoreApplication::applicationName(),
                         QString::fromStdString(ExceptionBoxText(exception.Message())), false});
}

void ShowNoticeBox(const std::string& notice)
{
    currentShower->Show({QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                         QString::fromStdString(notice), true});
}

void DispatchEvent(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const Exception& exception) {
        ShowExceptionBox(exception);
    }
}

}  // namespace kavinor
