// Saving from the route page through Qt's own save dialog, driven as the user works it: the typed
// extension decides the format, the keyboard comes back to the button, the folder and format are
// remembered, and the dialog speaks Russian.

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <optional>

#include "GuiTestSupport.h"
#include "app/SaveFileDialog.h"

namespace kavinor {
namespace {

// Works the next modal window of the given kind once it is up and active.
template <typename Window>
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(Window&)> work) : work_(std::move(work))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
            if (window == nullptr || !window->isVisible() || QApplication::activeWindow() != window) return;
            timer_.stop();
            worked = true;
            work_(*window);
        });
        timer_.start();
    }
    bool worked = false;

private:
    std::function<void(Window&)> work_;
    QTimer timer_;
};

const QString kGpxFilter = "GPX 1.1 (*.gpx)";
const QString kRtzFilter = "RTZ 1.0, ECDIS (*.rtz)";
const QString kCsvFilter = "CSV (*.csv)";
const QString kRtzVoyageFilter = QString::fromUtf8("RTZ — пункты рейса (*.rtz)");

class SaveDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        QSettings("ZALT", "KAVINOR").clear();
        ASSERT_TRUE(folder.isValid());
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        ASSERT_TRUE(boxes.shown.empty());
        form.PageControl1->setCurrentWidget(form.RoutePlanPage);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void TearDown() override { QSettings("ZALT", "KAVINOR").clear(); }

    // Opens the dialog with the button, as a click does, and works it.
    bool SaveThroughDialog(std::function<void(QFileDialog&)> work)
    {
        ModalDriver<QFileDialog> driver(std::move(work));
        QTest::mouseClick(Control<QPushButton>(*form.RoutePlanPage, "SaveButton"), Qt::LeftButton);
        return driver.worked;
    }
    void SaveAs(const QString& filter, const QString& name)
    {
        EXPECT_TRUE(SaveThroughDialog([&](QFileDialog& dialog) {
            dialog.setDirectory(folder.path());
            ChooseFilter(dialog, filter);
            TypeAndSave(dialog, name);
        }));
    }
    QByteArray Saved(const QString& name)
    {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    RecordingBoxes boxes;
    // The boxes are recorded unless a test takes the real ones.
    std::optional<ScopedMessageBoxShower> recording{std::in_place, boxes};
    TForm1 form;
    QTemporaryDir folder;
};

void ExpectKeyboardAt(QWidget& window, QWidget& control, const char* after)
{
    // The platform hands the activation back a moment later, as a window manager does.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 1000)) << after;
    EXPECT_EQ(QApplication::focusWidget(), &control) << after;
}

TEST_F(SaveDialogTest, TypedExtensionDecidesTheFormatAndABareNameTakesTheFilters)
{
    struct Case {
        QString filter;
        QString typed;
        QString written;
        QByteArray opening;  // what the format's file starts with, after the XML declaration
    };
    const Case cases[] = {
        {kGpxFilter, "route2.rtz", "route2.rtz", "<route "},
        {kCsvFilter, "ROUTE3.GPX", "ROUTE3.GPX", "<gpx "},
        {kRtzFilter, "Route4.Csv", "Route4.Csv", "name,lat,lon,"},
        {kCsvFilter, "route5", "route5.csv", "name,lat,lon,"},
        {kRtzFilter, "route6.txt", "route6.txt.rtz", "<route "},
        {kGpxFilter, "route7.", "route7.gpx", "<gpx "},
    };
    for (const Case& c : cases) {
        SaveAs(c.filter, c.typed);
        const QByteArray saved = Saved(c.written);
        EXPECT_TRUE(saved.startsWith(c.opening) || saved.contains("?>\n" + c.opening))
            << c.typed.toStdString() << ": " << saved.left(120).toStdString();
    }
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), std::size(cases));
    // The route is named after the file, without its extension.
    EXPECT_TRUE(Saved("route6.txt.rtz").contains("routeName=\"route6.txt\""));
}

// The second RTZ filter writes the voyage's own points with their legs' geometry, an .rtz typed
// under it included; an .rtz typed under another filter is the voyage as sailed.
TEST_F(SaveDialogTest, SecondRtzFilterSavesTheVoyagesOwnPointsAndIsRemembered)
{
    SaveAs(kGpxFilter, "sailed.rtz");
    SaveAs(kRtzVoyageFilter, "voyage");
    SaveAs(kRtzVoyageFilter, "voyage2.RTZ");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(Saved("sailed.rtz").contains("Orthodrome"));
    for (const char* name : {"voyage.rtz", "voyage2.RTZ"}) {
        const QByteArray saved = Saved(name);
        EXPECT_TRUE(saved.contains("geometryType=\"Orthodrome\"")) << name;
        EXPECT_TRUE(saved.contains(QString::fromUtf8("name=\"Конец\"").toUtf8())) << name;
    }
    EXPECT_EQ(SaveMemory::Format(), SaveFormat::RtzVoyage);
}

TEST_F(SaveDialogTest, OpenDialogOffersTheThreeRouteFormatsAndChangesNothingWhenClosed)
{
    QString caption;
    QStringList filters;
    const QStringList fields{form.EdFnG->text(), form.EdLkG->text()};
    ModalDriver<QFileDialog> driver([&](QFileDialog& dialog) {
        caption = dialog.windowTitle();
        filters = dialog.nameFilters();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(Control<QPushButton>(*form.RoutePlanPage, "OpenButton"), Qt::LeftButton);
    ASSERT_TRUE(driver.worked);
    EXPECT_EQ(caption, QString::fromUtf8("Открыть маршрут"));
    ASSERT_FALSE(filters.isEmpty());
    EXPECT_EQ(filters.front(), QString::fromUtf8("Маршруты GPX, RTZ, CSV (*.gpx *.rtz *.csv)"));
    EXPECT_EQ((QStringList{form.EdFnG->text(), form.EdLkG->text()}), fields);
    EXPECT_TRUE(boxes.shown.empty());
    ExpectKeyboardAt(form, *Control<QPushButton>(*form.RoutePlanPage, "OpenButton"), "Escape");
}

TEST_F(SaveDialogTest, KeyboardComesBackToTheButtonHoweverTheDialogCloses)
{
    const auto expectFocusBack = [&](const char* how) { ExpectKeyboardAt(form, *Control<QPushButton>(*form.RoutePlanPage, "SaveButton"), how); };
    EXPECT_TRUE(SaveThroughDialog([](QFileDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }));
    expectFocusBack("Escape");
    EXPECT_TRUE(SaveThroughDialog([](QFileDialog& dialog) {
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    }));
    expectFocusBack("Cancel");
    SaveAs(kGpxFilter, "focus.gpx");
    expectFocusBack("Return");
    EXPECT_FALSE(Saved("focus.gpx").isEmpty());
    // Tab goes on from the button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Control<QPushButton>(*form.RoutePlanPage, "PdfButton"));
}

TEST_F(SaveDialogTest, KeyboardComesBackToTheButtonAfterTheBoxOfAFailedSave)
{
    recording.reset();
    QFile blocker(folder.filePath("blocker.gpx"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString told;
    ModalDriver<QMessageBox> closeWithReturn([&](QMessageBox& box) {
        told = box.text();
        QTest::keyClick(&box, Qt::Key_Return);
    });
    // A folder that is a file: nothing can be written there.
    SaveAs(kGpxFilter, "blocker.gpx/route.gpx");
    EXPECT_TRUE(closeWithReturn.worked);
    EXPECT_TRUE(told.contains("route.gpx")) << told.toStdString();
    ExpectKeyboardAt(form, *Control<QPushButton>(*form.RoutePlanPage, "SaveButton"), "the box");
    EXPECT_FALSE(QFile::exists(folder.filePath("blocker.gpx/route.gpx")));
}

TEST_F(SaveDialogTest, FolderAndFormatAreRememberedForTheNextTimeAndTheNextRun)
{
    QString openedIn, filterOffered, nameOffered;
    const auto look = [&](QFileDialog& dialog) {
        openedIn = dialog.directory().absolutePath();
        filterOffered = dialog.selectedNameFilter();
        nameOffered = dialog.findChild<QLineEdit*>("fileNameEdit")->text();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    };
    EXPECT_TRUE(SaveThroughDialog(look));
    EXPECT_EQ(openedIn, QDir::currentPath());
    EXPECT_EQ(filterOffered, kGpxFilter);
    EXPECT_EQ(nameOffered, "KAVINOR.gpx");

    SaveAs(kRtzFilter, "Переход");
    ASSERT_FALSE(Saved("Переход.rtz").isEmpty());
    EXPECT_TRUE(SaveThroughDialog(look));
    EXPECT_EQ(openedIn, QDir(folder.path()).absolutePath());
    EXPECT_EQ(filterOffered, kRtzFilter);
    EXPECT_EQ(nameOffered, "Переход.rtz");

    // The next run: a new window opens in the same folder with the same format.
    {
        TForm1 next;
        EXPECT_EQ(SaveMemory::Folder(), QDir(folder.path()).absolutePath());
        EXPECT_EQ(SaveMemory::Format(), SaveFormat::Rtz);
    }
    // A folder that is gone gives way to the working folder.
    const QString gone = folder.path();
    ASSERT_TRUE(folder.remove());
    EXPECT_EQ(SaveMemory::Folder(), QDir::currentPath());
    EXPECT_FALSE(QDir(gone).exists());
}

TEST_F(SaveDialogTest, DialogAndItsQuestionSpeakRussian)
{
    SaveAs(kGpxFilter, "twice");
    ASSERT_FALSE(Saved("twice.gpx").isEmpty());
    QStringList buttons;
    QString question;
    // Saving again under the same name: the dialog asks before it replaces the file, and No keeps it.
    EXPECT_TRUE(SaveThroughDialog([&](QFileDialog& dialog) {
        for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons()) buttons << button->text();
        dialog.setDirectory(folder.path());
        ModalDriver<QMessageBox> answer([&](QMessageBox& box) {
            question = box.text();
            box.button(QMessageBox::No)->click();
        });
        TypeAndSave(dialog, "twice");
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }));
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"&Сохранить", "Отмена"}));
    EXPECT_TRUE(question.contains("twice.gpx")) << question.toStdString();
    EXPECT_TRUE(question.contains("уже существует")) << question.toStdString();
}

}  // namespace
}  // namespace kavinor
