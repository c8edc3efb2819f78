// The passage plan printed from the route page, to a PDF file through the save dialog's rules and
// on a printer through the print dialog, read back with pdftotext; the printer's jobs go to a
// recorder in place of CUPS.

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "GuiTestSupport.h"
#include "app/PlanPdfFile.h"
#include "app/PlanPrinter.h"
#include "app/SaveFileDialog.h"

namespace kavinor {
namespace {

// The text of a PDF as poppler reads it, the page layout kept.
QString PdfText(const QString& path)
{
    QProcess reader;
    reader.start("pdftotext", {"-layout", path, "-"});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) return {};
    return QString::fromUtf8(reader.readAllStandardOutput());
}

int PdfPages(const QString& path)
{
    QProcess reader;
    reader.start("pdfinfo", {path});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) return -1;
    const QString info = QString::fromUtf8(reader.readAllStandardOutput());
    const qsizetype at = info.indexOf("Pages:");
    return at < 0 ? -1 : info.mid(at + 6).section('\n', 0, 0).trimmed().toInt();
}

// In place of CUPS: each job as it was handed over, with the pages its file held at that moment.
class RecordedPrintSystem : public PrintSystem {
public:
    struct Handed {
        std::string path;
        PrintJob job;
        int pages;
    };
    std::optional<std::string> PrintFile(const std::string& path, const PrintJob& job) override
    {
        handed.push_back({path, job, PdfPages(QString::fromStdString(path))});
        return refusal;
    }
    std::vector<Handed> handed;
    std::optional<std::string> refusal;
};

class PlanPrintingTest : public FormTest {
protected:
    void SetUp() override
    {
        QSettings("ZALT", "KAVINOR").clear();
        ASSERT_TRUE(folder.isValid());
        // The plan for a printer is written in the temporary folder: here, one the test sees.
        ASSERT_TRUE(QDir(folder.path()).mkdir("spool"));
        previousTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", folder.filePath("spool").toUtf8());
        Page().SetPrintSystem(printSystem);
        Click();
        ASSERT_TRUE(boxes.shown.empty());
        Control<QDateTimeEdit>(Page(), "EdDeparture")->setDateTime(QDateTime(QDate(2026, 12, 31), QTime(18, 0), Qt::UTC));
    }
    void TearDown() override
    {
        QSettings("ZALT", "KAVINOR").clear();
        if (previousTemp.isNull()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", previousTemp);
    }
    // What the temporary folder still holds.
    QStringList Spooled() const
    {
        return QDir(folder.filePath("spool")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
    // A printer as the print dialog leaves it: "Мостик", three copies collated, Letter. (The sides
    // stay one: Qt keeps no duplex on a printer that is not the system's.)
    void ChooseBridgePrinter()
    {
        Page().SetPrinterChooser([](QPrinter& printer, QWidget&) {
            printer.printEngine()->setProperty(QPrintEngine::PPK_PrinterName, QStringLiteral("Мостик"));
            printer.setCopyCount(3);
            printer.setCollateCopies(true);
            printer.setPageSize(QPageSize(QPageSize::Letter));
            return true;
        });
    }
    RoutePage& Page() { return *form.RoutePlanPage; }
    QString Cell(int row, int column)
    {
        const QAbstractItemModel& model = *Control<QTableView>(Page(), "LegsTable")->model();
        return model.data(model.index(row, column)).toString();
    }
    // What the page would write, chosen as the dialog would return it.
    void ChooseFile(const QString& name, SaveFormat format)
    {
        Page().SetFileChooser([this, name, format](QWidget&, SaveFormat proposed, const QString& proposedName) {
            offered = proposed;
            offeredName = proposedName;
            return std::optional<SaveTarget>(SaveTarget{folder.filePath(name), format});
        });
    }

    QTemporaryDir folder;
    QByteArray previousTemp;
    RecordedPrintSystem printSystem;
    std::optional<SaveFormat> offered;
    QString offeredName;
};

TEST_F(PlanPrintingTest, PdfFromThePageHoldsThePlanAsThePageShowsIt)
{
    Control<QComboBox>(Page(), "CBoxSpacing")->setCurrentIndex(1);
    ChooseFile("Переход.pdf", SaveFormat::Pdf);
    QTest::mouseClick(Control<QPushButton>(Page(), "PdfButton"), Qt::LeftButton);
    EXPECT_EQ(offered, SaveFormat::Pdf);
    EXPECT_EQ(offeredName, "KAVINOR");
    ASSERT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
    const QString text = PdfText(folder.filePath("Переход.pdf"));
    ASSERT_FALSE(text.isEmpty());
    // Named after its file; the legs of the spacing chosen with their arrivals; the pages counted.
    EXPECT_TRUE(text.contains("Переход")) << text.toStdString();
    EXPECT_TRUE(text.contains("через 5° долготы")) << text.toStdString();
    const int rows = Control<QTableView>(Page(), "LegsTable")->model()->rowCount();
    ASSERT_EQ(rows, 14);
    for (const int row : {1, 7, rows - 1}) {
        EXPECT_TRUE(text.contains(Cell(row, 2).trimmed())) << Cell(row, 2).toStdString();
        EXPECT_TRUE(text.contains(Cell(row, 7))) << Cell(row, 7).toStdString();
    }
    EXPECT_TRUE(text.contains("31.12.2026 18:00"));
    EXPECT_TRUE(text.contains("стр. 1 из 2")) << text.toStdString();
    EXPECT_TRUE(text.contains("Ортодромия")) << "the chart's legend";
    // The printed plan keeps the route format of the next "Сохранить маршрут…", and the name.
    EXPECT_EQ(SaveMemory::Format(), SaveFormat::Gpx);
    EXPECT_EQ(Page().RouteName(), "Переход");

    // Typed ".PDF" under the route's button writes the plan too; the route's name goes with it.
    ChooseFile("plan.PDF", SaveFormat::Pdf);
    QTest::mouseClick(Control<QPushButton>(Page(), "SaveButton"), Qt::LeftButton);
    EXPECT_EQ(offered, SaveFormat::Gpx);
    EXPECT_EQ(offeredName, "Переход");
    EXPECT_TRUE(PdfText(folder.filePath("plan.PDF")).contains("plan"));
}

// The printed chart is the chart page's kind, the whole passage fitted to the paper whatever the
// page's zoom and pan: zoomed in on the chart page so that the end falls off it, the plan still
// shows the start and the end.
TEST_F(PlanPrintingTest, PrintedChartIsTheChartPagesKindFittedToTheWholePassage)
{
    const auto drawn = [](const std::function<void(QPainter&, const QRectF&)>& paint) {
        QImage image(600, 372, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paint(painter, QRectF(0, 0, 600, 372));
        return image;
    };
    // Under a limit that bites, the composite route and its waypoints, on either chart.
    form.EdFnG->setText("25");
    form.EdLnG->setText("140");
    form.EdLnM->setText("0");
    form.EdFkG->setText("20");
    form.CBoxFkSN->setCurrentIndex(0);
    form.EdLkG->setText("120");
    form.EdLkM->setText("0");
    form.EdNPts->setText("10");
    Click();
    Control<QLineEdit>(Page(), "EdLimitG")->setText("30");
    Control<QCheckBox>(Page(), "LimitCheck")->setChecked(true);
    ASSERT_EQ(Page().CurrentPlan()->composite.state, CompositeState::Composite);
    const PassageChartRenderer& chartPage = form.PassageChart->Chart();
    for (QRadioButton* kind : {form.RBGnomonic, form.RBMercator}) {
        SCOPED_TRACE(kind->text().toStdString());
        kind->click();
        const QImage fitted = drawn([&](QPainter& painter, const QRectF& target) { chartPage.Paint(painter, target); });
        form.PassageChart->setFocus();
        for (int press = 0; press < 8; ++press) QTest::keyClick(form.PassageChart, Qt::Key_Plus);
        QTest::keyClick(form.PassageChart, Qt::Key_Left);
        ASSERT_FALSE(chartPage.IsFitted());
        ASSERT_FALSE(chartPage.Compose({600, 372}).passage.end);

        const PlanPrintout printout = Page().Printout();
        ASSERT_TRUE(printout.chart);
        EXPECT_EQ(drawn(printout.chart), fitted);
        const PassageChartRenderer printed = chartPage.Fitted();
        EXPECT_EQ(printed.Projection(), chartPage.Projection());
        const auto onPaper = printed.Compose({600, 372}).passage;
        EXPECT_TRUE(onPaper.start && onPaper.end);
        QTest::keyClick(form.PassageChart, Qt::Key_Home);
    }
    EXPECT_EQ(Page().Printout().routeName, "KAVINOR");
    EXPECT_TRUE(Page().Printout().firstPage.has_value());
}

TEST_F(PlanPrintingTest, PdfThatCannotBeWrittenSaysWhyAndLeavesNothing)
{
    QFile blocker(folder.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ChooseFile("blocker/plan.pdf", SaveFormat::Pdf);
    QTest::mouseClick(Control<QPushButton>(Page(), "PdfButton"), Qt::LeftButton);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith("Не удалось записать план перехода в файл")) << boxes.shown[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath("blocker/plan.pdf")));
    EXPECT_EQ(Page().RouteName(), "KAVINOR");
}

// A plan stopped half-way, however it goes to a file, leaves none, and one that was there as it was.
TEST_F(PlanPrintingTest, PdfStoppedHalfWayLeavesNoFileAndAnOldOneAsItWas)
{
    form.EdNPts->setText("999");
    Click();
    const QString fresh = folder.filePath("fresh.pdf"), old = folder.filePath("old.pdf");
    QFile before(old);
    ASSERT_TRUE(before.open(QIODevice::WriteOnly));
    before.write("the plan of yesterday");
    before.close();
    for (const QString& path : {fresh, old}) {
        std::vector<int> told;
        const PlanPdfOutcome written =
            WritePlanPdf(path, *Page().CurrentPlan(), Page().Printout(), [&](int pagesPrinted, int pageCount) {
                told.push_back(pagesPrinted);
                EXPECT_EQ(pageCount, 20);
                return pagesPrinted < 3;
            });
        EXPECT_TRUE(written.stopped);
        EXPECT_FALSE(written.failure);
        EXPECT_EQ(told, (std::vector<int>{1, 2, 3}));
    }
    EXPECT_FALSE(QFile::exists(fresh));
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    EXPECT_EQ(before.readAll(), "the plan of yesterday");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"old.pdf"});

    // For a printer: nothing handed over, nothing left in the temporary folder.
    const PlanPdfOutcome printed = PrintPlanOnPrinter(PrintJob{}, *Page().CurrentPlan(), Page().Printout(),
                                                      printSystem, [](int pagesPrinted, int) { return pagesPrinted < 3; });
    EXPECT_TRUE(printed.stopped);
    EXPECT_FALSE(printed.failure);
    EXPECT_TRUE(printSystem.handed.empty());
    EXPECT_EQ(Spooled(), QStringList{});
}

// The printer is handed the plan once, whole, with what the dialog chose, and the file goes after.
TEST_F(PlanPrintingTest, PrinterIsHandedTheWholePlanOnceWithTheDialogsChoices)
{
    form.EdNPts->setText("999");
    Click();
    ChooseBridgePrinter();
    QTest::mouseClick(Control<QPushButton>(Page(), "PrintButton"), Qt::LeftButton);
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(printSystem.handed.size(), 1u);
    const RecordedPrintSystem::Handed& handed = printSystem.handed[0];
    PrintJob expected;
    expected.printer = "Мостик";
    expected.title = "KAVINOR";
    expected.copies = 3;
    expected.collateCopies = true;
    expected.media = "Letter";
    EXPECT_EQ(handed.job, expected);
    EXPECT_EQ(handed.pages, 20);
    EXPECT_TRUE(QString::fromStdString(handed.path).startsWith(folder.filePath("spool") + "/"));
    EXPECT_EQ(Spooled(), QStringList{});

    // The pages the dialog asked for, a single copy, the sheet the printer had.
    Page().SetPrinterChooser([](QPrinter& printer, QWidget&) {
        printer.printEngine()->setProperty(QPrintEngine::PPK_PrinterName, QStringLiteral("Мостик"));
        printer.setPrintRange(QPrinter::PageRange);
        printer.setPageRanges(QPageRanges::fromString("2-3,5"));
        return true;
    });
    QTest::mouseClick(Control<QPushButton>(Page(), "PrintButton"), Qt::LeftButton);
    ASSERT_EQ(printSystem.handed.size(), 2u);
    const PrintJob& second = printSystem.handed[1].job;
    EXPECT_EQ(second.pageRanges, "2-3,5");
    EXPECT_EQ(second.copies, 1);
    EXPECT_EQ(second.media, "A4");
}

TEST_F(PlanPrintingTest, PrintSystemThatRefusesTheJobSaysSoInTheBox)
{
    printSystem.refusal = "The printer or class does not exist.";
    ChooseBridgePrinter();
    QTest::mouseClick(Control<QPushButton>(Page(), "PrintButton"), Qt::LeftButton);
    EXPECT_EQ(printSystem.handed.size(), 1u);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "План перехода не напечатан: система печати не приняла задание: «The printer or class does not exist.»");
    EXPECT_EQ(Spooled(), QStringList{});
}

// 100000 points, 1924 pages: the page shows how far the plan has gone, in Russian, and its button
// stops it, with no box and no file; printed to a file, the same.
TEST_F(PlanPrintingTest, LongPlanShowsItsPagesAndStopsWhenAsked)
{
    form.EdNPts->setText("100000");
    Click();
    form.PageControl1->setCurrentWidget(&Page());
    ShowActive();
    QString label, title;
    QTimer stopper;
    stopper.setInterval(10);
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QProgressDialog*>(top);
            if (dialog == nullptr || !dialog->isVisible()) continue;
            label = dialog->labelText();
            title = dialog->windowTitle();
            auto* stop = dialog->findChild<QPushButton*>();
            ASSERT_NE(stop, nullptr);
            EXPECT_EQ(stop->text(), "Отмена");
            QTest::mouseClick(stop, Qt::LeftButton);
        }
    });

    ChooseFile("long.pdf", SaveFormat::Pdf);
    stopper.start();
    QTest::mouseClick(Control<QPushButton>(Page(), "PdfButton"), Qt::LeftButton);
    EXPECT_TRUE(label.startsWith("План перехода записывается в PDF: страница ")) << label.toStdString();
    EXPECT_TRUE(label.endsWith(" из 1924")) << label.toStdString();
    EXPECT_EQ(title, "ZALT'S KAVINOR v1.3");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(QFile::exists(folder.filePath("long.pdf")));
    EXPECT_EQ(Page().RouteName(), "KAVINOR");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }, 1000));
    EXPECT_EQ(QApplication::focusWidget(), Control<QPushButton>(Page(), "PdfButton"));

    label.clear();
    Page().SetPrinterChooser([&](QPrinter& printer, QWidget&) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath("printed.pdf"));
        return true;
    });
    QTest::mouseClick(Control<QPushButton>(Page(), "PrintButton"), Qt::LeftButton);
    EXPECT_TRUE(label.startsWith("План перехода печатается: страница ")) << label.toStdString();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(QFile::exists(folder.filePath("printed.pdf")));

    // On a printer: nothing reaches it, and nothing is left behind.
    label.clear();
    ChooseBridgePrinter();
    QTest::mouseClick(Control<QPushButton>(Page(), "PrintButton"), Qt::LeftButton);
    stopper.stop();
    EXPECT_TRUE(label.startsWith("План перехода печатается: страница ")) << label.toStdString();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(printSystem.handed.empty());
    EXPECT_EQ(Spooled(), QStringList{});
}

TEST_F(PlanPrintingTest, PrintingGoesToTheChosenPrinterAndCtrlPPrintsFromAnyPage)
{
    int asked = 0;
    // A printer that prints to a file, as the print dialog's "Печать в файл" does.
    Page().SetPrinterChooser([&](QPrinter& printer, QWidget& opener) {
        ++asked;
        EXPECT_EQ(&opener, Control<QPushButton>(Page(), "PrintButton"));
        EXPECT_EQ(printer.docName(), "KAVINOR");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QString("printed%1.pdf").arg(asked)));
        return true;
    });
    QTest::mouseClick(Control<QPushButton>(Page(), "PrintButton"), Qt::LeftButton);
    ASSERT_EQ(asked, 1);
    const QString text = PdfText(folder.filePath("printed1.pdf"));
    EXPECT_TRUE(text.contains("KAVINOR")) << text.toStdString();
    EXPECT_TRUE(text.contains(Cell(3, 7))) << text.toStdString();
    EXPECT_TRUE(boxes.shown.empty());

    // Ctrl+P on the first page prints the same plan.
    form.PageControl1->setCurrentIndex(0);
    ShowActive();
    form.EdFnG->setFocus();
    QTest::keyClick(form.EdFnG, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(PdfText(folder.filePath("printed2.pdf")), text);

    // No route, nothing to print.
    form.EdFkG->setText("4a");
    Click();
    boxes.shown.clear();
    QTest::keyClick(form.EdFnG, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(Control<QPushButton>(Page(), "PrintButton")->isEnabled());
}

TEST_F(PlanPrintingTest, PrintDialogSpeaksRussianAndGivesTheKeyboardBack)
{
    form.PageControl1->setCurrentWidget(&Page());
    ShowActive();
    QString title;
    QStringList buttons;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || QApplication::activeWindow() != dialog) return;
        closer.stop();
        title = dialog->windowTitle();
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->isVisible()) buttons << button->text();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    closer.start();
    QTest::mouseClick(Control<QPushButton>(Page(), "PrintButton"), Qt::LeftButton);
    EXPECT_EQ(title, "Печать");
    EXPECT_TRUE(buttons.contains("&Печать") || buttons.contains("Печать")) << buttons.join(", ").toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }, 1000));
    EXPECT_EQ(QApplication::focusWidget(), Control<QPushButton>(Page(), "PrintButton"));
}

}  // namespace
}  // namespace kavinor
