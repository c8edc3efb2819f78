#include "app/MessageBoxes.h"

#include <new>

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>

namespace kavinor {

namespace {

class QtMessageBoxShower : public MessageBoxShower {
public:
    void Show(const MessageBoxRequest& request) override
    {
        // Where the keyboard was when the box came up: it goes back there once the box closes. Right
        // after another box (a notice, then the exception box that ends the same click) the window
        // may not be active again yet; the window that box handed back is the one meant.
        QPointer<QWidget> window = QApplication::activeWindow();
        if (window == nullptr) window = windowHandedBack_;
        const QPointer<QWidget> focus = window != nullptr ? window->focusWidget() : nullptr;

        // No owner window: the box belongs to the application and blocks every window of it. It is
        // still marked as the window's transient, so that a window manager keeps it above the
        // window and hands the window back when it closes.
        QMessageBox box(QMessageBox::Critical, request.caption, request.text, QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        if (window != nullptr) {
            box.winId();
            box.windowHandle()->setTransientParent(window->windowHandle());
        }
        if (request.bringToFront) {
            box.show();
            box.raise();
            box.activateWindow();
        }
        box.exec();

        // However the box was closed, the window that was active is active again, with its focus.
        if (window != nullptr) window->activateWindow();
        if (focus != nullptr) focus->setFocus(Qt::ActiveWindowFocusReason);
        windowHandedBack_ = window;
    }

private:
    QPointer<QWidget> windowHandedBack_;
};

QtMessageBoxShower qtShower;
MessageBoxShower* currentShower = &qtShower;

}  // namespace

ScopedMessageBoxShower::ScopedMessageBoxShower(MessageBoxShower& shower) : previous_(currentShower)
{
    currentShower = &shower;
}

ScopedMessageBoxShower::~ScopedMessageBoxShower() { currentShower = previous_; }

void ShowErrorBox(const std::string& text)
{
    currentShower->Show({QCoreApplication::applicationName(), QString::fromStdString(text), false});
}

void ShowExceptionBox(const Exception& exception) { ShowErrorBox(ExceptionBoxText(exception.Message())); }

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
    } catch (const std::bad_alloc&) {
        // What the handler held is freed on the way out, so the box has room to be shown.
        ShowExceptionBox(EOutOfMemory());
    }
}

}  // namespace kavinor
