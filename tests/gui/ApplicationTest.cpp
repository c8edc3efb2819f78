// The application around the window: the real message boxes, the start with its title and
// decimal separator, and a failure during start.

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include "app/Application.h"
#include "platform/Conversions.h"
#include "GuiTestSupport.h"

namespace kavinor {
namespace {

// Snapshot of one box taken just before the closer clicks OK; active is false when the box was
// recorded after the wait ran out without it becoming the active window.
struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality;
    bool active;
};

// Closes every modal message box with its OK button as soon as it is up, noting what it showed.
class BoxCloser {
public:
    // Polls every 10 ms from the event loop, so boxes raised inside a click are recorded and
    // closed before QTest::mouseClick returns, and the test can read seen straight after it.
    BoxCloser()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            // On a loaded machine the timer can come round before the box has been activated.
            if (QApplication::activeWindow() != box && ++ticksWaited_ < 50) return;
            // Reset so each box gets its own 50 ticks (about half a second); after that it is
            // recorded anyway with active false, and the test fails instead of hanging.
            ticksWaited_ = 0;
            seen.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                            box->windowModality(), QApplication::activeWindow() == box});
            // Relies on the box having an OK button, since button() gives null otherwise; the test
            // checks that OK is the only button.
            box->button(QMessageBox::Ok)->click();
        });
        timer_.start();
    }

    // One entry per closed box, in the order they appeared.
    std::vector<SeenBox> seen;

private:
    // Owned by the closer, so polling stops when the closer goes out of scope at the end of the
    // test.
    QTimer timer_;
    int ticksWaited_ = 0;
};

TEST(RealMessageBoxes, NoticeThenExceptionBoxAppearModalAndClose)
{
    TForm1 form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // A 90 degree end latitude makes the calculation hit a log singularity: a notice box comes
    // first, then the exception box.
    form.EdFkG->setText("90");
    BoxCloser closer;
    QTest::mouseClick(form.Button1, Qt::LeftButton);

    ASSERT_EQ(closer.seen.size(), 2u);
    const SeenBox& notice = closer.seen[0];
    // The notice is captioned with the executable's name, the exception box with the application
    // title.
    EXPECT_EQ(notice.caption, ExecutableFileName());
    EXPECT_EQ(notice.text, "log: SING error");
    EXPECT_TRUE(notice.active);
    const SeenBox& exception = closer.seen[1];
    EXPECT_EQ(exception.caption, "ZALT'S KAVINOR v1.3");
    EXPECT_EQ(exception.text, "Invalid floating point operation.");
    for (const SeenBox& box : closer.seen) {
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_EQ(box.modality, Qt::ApplicationModal);
    }
    // The field written before the failure keeps its infinity.
    EXPECT_EQ(form.EdMP2->text(), "-INF");

    // With 27 the click succeeds, so seen keeps its two entries and EdSlok shows the default
    // passage's distance.
    form.EdFkG->setText("27");
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(closer.seen.size(), 2u);
    EXPECT_EQ(form.EdSlok->text(), "5256.944875");
}

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnvironment {
public:
    // had_ is read before qputenv so the destructor knows whether to restore the old value or
    // unset the variable; name_ keeps the caller's pointer, which must outlive this object.
    ScopedEnvironment(const char* name, const char* value) : name_(name), had_(qEnvironmentVariableIsSet(name))
    {
        if (had_) previous_ = qgetenv(name);
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (had_)
            qputenv(name_, previous_);
        else
            qunsetenv(name_);
    }
    // Copying is deleted so that two destructors cannot restore the same variable twice.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray previous_;
};

TEST(ApplicationStart, ReadsTheSeparatorRunsTheWindowAndFollowsLocaleChanges)
{
    RecordingBoxes boxes;
    const ScopedMessageBoxShower recording(boxes);
    // The locale read at start changes the shared separator; this puts "." back for the tests that
    // follow.
    const ScopedDecimalSeparator restore(".");
    ScopedEnvironment locale("LC_ALL", "ru_RU.UTF-8");

    std::string atStart;
    std::string afterChange;
    bool shownAsMainForm = false;
    // RunApplication calls the factory to build the window; the zero-delay timer fires only once
    // the event loop runs, that is, after the window has been shown.
    const int exitCode = RunApplication(*qApp, [&] {
        auto form = std::make_unique<TForm1>();
        // The window is captured by pointer because the unique_ptr is moved out by the return;
        // using it as the context object drops the call if the window is destroyed first.
        QTimer::singleShot(0, form.get(), [&, window = form.get()] {
            shownAsMainForm = Form1 == window && window->isVisible();
            atStart = DecimalSeparator();
            // The environment is changed before the event, so the reread after it finds the C
            // locale, whose separator is ".".
            qputenv("LC_ALL", "C");
            QEvent change(QEvent::LocaleChange);
            QCoreApplication::sendEvent(qApp, &change);
            afterChange = DecimalSeparator();
            // Closing the only window ends the loop; the test then expects exit code 0 and Form1
            // cleared.
            window->close();
        });
        return form;
    });

    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(shownAsMainForm);
    EXPECT_EQ(atStart, ",") << "needs the ru_RU.UTF-8 locale under LOCPATH";
    EXPECT_EQ(afterChange, ".");
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(QCoreApplication::applicationName(), "ZALT'S KAVINOR v1.3");
    EXPECT_TRUE(boxes.shown.empty());
}

// The factory's exception is shown in one box, the program still ends with code 0, and no window
// is left behind.
TEST(ApplicationStart, FailureWhileCreatingTheWindowIsShownAndEndsTheProgram)
{
    RecordingBoxes boxes;
    const ScopedMessageBoxShower recording(boxes);
    const ScopedDecimalSeparator restore(".");
    const int exitCode = RunApplication(*qApp, []() -> std::unique_ptr<TForm1> {
        throw Exception("Не удалось создать окно");
    });

    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(Form1, nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "ZALT'S KAVINOR v1.3");
    // The shown text is the exception's message with a full stop added.
    EXPECT_EQ(boxes.shown[0].text, "Не удалось создать окно.");
}

}  // namespace
}  // namespace kavinor
