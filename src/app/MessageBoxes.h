#pragma once
// The program's message boxes, all with the error icon and one OK button, modal to the whole
// application: the exception box, which shows every exception that ends a piece of work, the
// notice of the mathematics functions, shown the moment a function reports, and the box that says
// why a route file was not written.
//
// The boxes go through a shower that can be replaced, so that the window can be exercised
// without a person to close them.

#include <QString>
#include <functional>
#include <string>

#include "platform/Exceptions.h"

namespace kavinor {

struct MessageBoxRequest {
    QString caption;
    QString text;
    // The notice is brought to the front, since the window that caused it may be hidden.
    bool bringToFront = false;
};

class MessageBoxShower {
public:
    virtual ~MessageBoxShower() = default;
    // Returns once the box has been closed.
    virtual void Show(const MessageBoxRequest& request) = 0;
};

// Without one installed the boxes are real QMessageBoxes.
class ScopedMessageBoxShower {
public:
    explicit ScopedMessageBoxShower(MessageBoxShower& shower);
    ~ScopedMessageBoxShower();
    ScopedMessageBoxShower(const ScopedMessageBoxShower&) = delete;
    ScopedMessageBoxShower& operator=(const ScopedMessageBoxShower&) = delete;

private:
    MessageBoxShower* previous_;
};

// The exception's message by the full-stop rule, under the application's title.
void ShowExceptionBox(const Exception& exception);

// A text as it stands, under the application's title: why a route file was not written.
void ShowErrorBox(const std::string& text);

// The report of a mathematics function, under the file name of the executable.
void ShowNoticeBox(const std::string& notice);

// Runs an event's handler as the message loop dispatches it: an Exception that ends the handler,
// or running out of memory (EOutOfMemory), is shown in the exception box, and the loop goes on.
void DispatchEvent(const std::function<void()>& handler);

}  // namespace kavinor
