#pragma once
// What the window's tests share: a recorder in place of the message boxes, and a main window as
// the program creates it.

#include <QCoreApplication>
#include <QFileInfo>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

#include "app/MessageBoxes.h"
#include "app/Unit1.h"

// Readable failures for Qt's values.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QRect& r, std::ostream* out)
{
    *out << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}
inline void PrintTo(const QPoint& p, std::ostream* out) { *out << "(" << p.x() << ", " << p.y() << ")"; }

namespace kavinor {

class RecordingBoxes : public MessageBoxShower {
public:
    void Show(const MessageBoxRequest& request) override { shown.push_back(request); }
    std::vector<MessageBoxRequest> shown;
};

inline QString ExecutableFileName() { return QFileInfo(QCoreApplication::applicationFilePath()).fileName(); }

class FormTest : public testing::Test {
protected:
    void ShowActive()
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void Click() { QTest::mouseClick(form.Button1, Qt::LeftButton); }

    RecordingBoxes boxes;
    ScopedMessageBoxShower recording{boxes};
    TForm1 form;
};

}  // namespace kavinor
