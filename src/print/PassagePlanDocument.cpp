#include "print/PassagePlanDocument.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QRectF>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "coast/CoastTexts.h"
#include "passage/Passage.h"
#include "plan/sailing/SailingPlan.h"
#include "plan/texts/PlanTexts.h"
#include "texts/AngleTexts.h"
#include "texts/MileTexts.h"
#include "texts/PositionTexts.h"
#include "texts/TimeTexts.h"
#include "texts/VoyageTexts.h"

namespace kavinor {

namespace {

constexpr double kMarginMillimetres = 15;
constexpr double kChartPixelsPerInch = 96;
// The chart's height over its width, and the least it may be to stand on a page's rest.
constexpr double kChartShape = 0.62;
constexpr double kLeastChartShape = 0.4;

QString Text(const std::string& text) { return QString::fromStdString(text); }

QStringList Texts(const std::vector<std::string>& texts)
{
    QStringList lines;
    for (const std::string& text : texts) lines << Text(text);
    return lines;
}

// The first page's figures as its fields show them, with their units, which paper has no
// labels for.
QString FirstPageCourse(double course) { return Text(ValueText(course)) + QStringLiteral("°"); }
QString FirstPageDistance(double distance) { return Text(FigureWithMilesWord(ValueText(distance))); }

// A line on paper wraps at the page's width, between positions and never inside one.
QString Place(const PlanPosition& position) { return Text(PlanPositionText(position, PositionBreaks::BetweenPositions)); }

QString SpeedText(double knots) { return Text(KnotsText(knots)) + QStringLiteral(" уз"); }

QStringList PassageLines(const SailingPlan& plan, const PlanPrintout& printout)
{
    QStringList lines;
    lines << QString::fromUtf8(kVoyageStartName) + QStringLiteral(": ") + Place(plan.start)
          << QString::fromUtf8(kVoyageEndName) + QStringLiteral(": ") + Place(plan.end);
    if (const std::optional<FirstPageFigures>& f = printout.firstPage) {
        lines << QStringLiteral("Ортодромический курс %1, длина ортодромии %2")
                     .arg(FirstPageCourse(f->Kort), FirstPageDistance(f->Sort))
              << QStringLiteral("Локсодромический курс %1, длина локсодромии %2")
                     .arg(FirstPageCourse(f->Klok), FirstPageDistance(f->Slok));
    } else {
        lines << (plan.note.empty() ? QStringLiteral("Курсы и расстояния первой страницы не рассчитаны") : Text(plan.note));
    }
    // A voyage's legs say their own sailing; the first page's great circle is not sailed.
    if (plan.voyageLegs.empty()) lines << Text(VertexLineText(plan.vertices, PositionBreaks::BetweenPositions));
    lines << Text(PlanCompositeLineText(plan, PositionBreaks::BetweenPositions))
          << QStringLiteral("Точки маршрута: ") + Text(SpacingText(plan.spacing));
    return lines;
}

QStringList TimeLines(const SailingPlan& plan)
{
    if (!plan.schedule) return {QStringLiteral("Скорость не задана: времени в плане нет")};
    const PassageSchedule& schedule = *plan.schedule;
    const double miles = RouteMiles(plan);
    QStringList lines{QStringLiteral("Скорость: ") +
                      (schedule.SteadySpeed() ? SpeedText(schedule.SpeedKnots()) : Text(kLegsOwnSpeedsText))};
    if (schedule.Departure()) {
        lines << QStringLiteral("Отход (UTC): ") + Text(ClockText(*schedule.Departure()))
              << QStringLiteral("Прибытие (UTC): ") + Text(ClockText(*schedule.TimeAt(miles)));
    } else {
        lines << QStringLiteral("Отход не задан: в плане только время в пути");
    }
    lines << QStringLiteral("В пути: ") + Text(TimeEnRouteText(schedule.Hours(miles)));
    return lines;
}

// The legs table: the start's row, then a row a leg; the times with a speed.
class LegsTable {
public:
    LegsTable(const SailingPlan& plan, const std::vector<bool>& overLand)
        : plan_(plan), legs_(RouteLegs(plan)), overLand_(overLand)
    {
    }

    QStringList Header() const
    {
        QStringList header;
        for (int column = 0; column < Columns(); ++column)
            header << Text(LegsHeaderText(static_cast<LegColumn>(column)));
        // A header wraps at its blanks; the course's unit stays beside its word.
        header[kLegCourse].replace(QLatin1Char(' '), QChar::Nbsp);
        return header;
    }
    // The widest texts each column can hold.
    QStringList Widest() const
    {
        QStringList widest{QStringLiteral("100000") + (AnyOverLand() ? QString::fromUtf8(kLegOverLandMark) : QString()),
                           Text(LatitudeText(-88.88)),
                           Text(LongitudeText(-178.88)), QStringLiteral("359.9"), QStringLiteral("10800.0"),
                           QStringLiteral("99999.9")};
        if (plan_.schedule) widest << QStringLiteral("999999:59") << QStringLiteral("31.12.9999 23:59");
        return widest;
    }
    std::size_t RowCount() const { return legs_.size() + 1; }

    QStringList Row(std::size_t row) const
    {
        QStringList cells = Texts(LegRowTexts(legs_, plan_.schedule, row)).mid(0, Columns());
        if (OverLand(row)) cells[kLegNumber] += QString::fromUtf8(kLegOverLandMark);
        return cells;
    }
    // Row k > 0 is the end of leg k - 1.
    bool OverLand(std::size_t row) const { return row > 0 && row <= overLand_.size() && overLand_[row - 1]; }
    bool AnyOverLand() const { return std::find(overLand_.begin(), overLand_.end(), true) != overLand_.end(); }

private:
    // The times' columns with a speed only.
    int Columns() const { return plan_.schedule ? kLegColumns : kLegColumnsWithoutTimes; }

    const SailingPlan& plan_;
    const std::vector<PlanLeg>& legs_;
    const std::vector<bool>& overLand_;
};

// The heights of the paragraphs in their order, measured while the pages are counted and taken
// again while they are painted: a long voyage has a paragraph a leg, and laying each out once
// more would cost as much as painting it.
struct ParagraphHeights {
    std::vector<double> heights;
    std::size_t taken = 0;
};

// Lays the plan out page by page. Without a painter it only counts the pages, measuring the
// paragraphs, so that the pages painted afterwards, the same code with a painter, can say how
// many there are.
class PageWriter {
public:
    PageWriter(QPagedPaintDevice& device, QPainter* painter, int pageCount, const PrintProgress& progress,
               ParagraphHeights& heights)
        : device_(device), painter_(painter), pageCount_(pageCount), progress_(progress), heights_(heights)
    {
        body_.setPointSizeF(9);
        table_.setPointSizeF(8);
        tableHeader_ = table_;
        tableHeader_.setBold(true);
        title_.setPointSizeF(15);
        title_.setBold(true);
        heading_.setPointSizeF(10);
        heading_.setBold(true);
        width_ = device.width();
        millimetre_ = device.logicalDpiY() / 25.4;
        const double footer = QFontMetricsF(body_, &device_).height() * 2;
        bottom_ = device.height() - footer;
    }

    double Millimetres(double mm) const { return mm * millimetre_; }
    double Width() const { return width_; }

    // True once the progress has asked to stop: nothing more goes on the device.
    bool Stopped() const { return stopped_; }

    void Paragraph(const QString& text, const QFont& font, double spaceAfter)
    {
        if (stopped_) return;
        if (!painter_)
            heights_.heights.push_back(
                QFontMetricsF(font, &device_).boundingRect(QRectF(0, 0, width_, 1e9), Flags(), text).height());
        const double height = painter_ ? heights_.heights[heights_.taken++] : heights_.heights.back();
        if (y_ + height > bottom_ && y_ > 0) NewPage();
        if (painter_) {
            painter_->setFont(font);
            painter_->drawText(QRectF(0, y_, width_, height), Flags(), text);
        }
        y_ += height + spaceAfter;
    }
    void Paragraphs(const QStringList& lines, double spaceAfter)
    {
        for (const QString& line : lines) Paragraph(line, body_, Millimetres(0.8));
        y_ += spaceAfter;
    }

    void Table(const LegsTable& table)
    {
        if (stopped_) return;
        const QFontMetricsF metrics(table_, &device_);
        const QFontMetricsF headerMetrics(tableHeader_, &device_);
        const QStringList header = table.Header(), widest = table.Widest();
        std::vector<double> widths;
        double sum = 0;
        // A header wider than its figures goes on two lines.
        for (int c = 0; c < header.size(); ++c) {
            double word = 0;
            for (const QString& part : header[c].split(QLatin1Char(' ')))
                word = std::max(word, headerMetrics.horizontalAdvance(part));
            widths.push_back(std::max(word, metrics.horizontalAdvance(widest[c])) + Millimetres(2.5));
            sum += widths.back();
        }
        // The room left shared out as the columns need it; a page too narrow squeezes them alike.
        for (double& width : widths) width *= width_ / sum;
        const double rowHeight = metrics.height() * 1.45;
        const double headerHeight = headerMetrics.height() * 2.4;

        const auto drawRow = [&](const QStringList& cells, const QFont& font, double height) {
            if (painter_) {
                painter_->setFont(font);
                double x = 0;
                for (int c = 0; c < cells.size(); ++c) {
                    const QRectF cell(x + Millimetres(1), y_, widths[c] - Millimetres(2), height);
                    painter_->drawText(cell,
                                       (c == 0 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter | Qt::TextWordWrap,
                                       cells[c]);
                    x += widths[c];
                }
                painter_->setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 0));
                painter_->drawLine(QPointF(0, y_ + height), QPointF(width_, y_ + height));
                painter_->setPen(Qt::black);
            }
            y_ += height;
        };
        const auto drawHeader = [&] { drawRow(header, tableHeader_, headerHeight); };

        if (y_ + headerHeight + rowHeight > bottom_) NewPage();
        drawHeader();
        for (std::size_t row = 0; row < table.RowCount(); ++row) {
            if (y_ + rowHeight > bottom_) {
                NewPage();
                if (stopped_) return;
                drawHeader();
            }
            // Counting the pages needs only the rows' heights.
            if (painter_)
                drawRow(table.Row(row), table.OverLand(row) ? tableHeader_ : table_, rowHeight);
            else
                y_ += rowHeight;
        }
        y_ += Millimetres(3);
        if (table.AnyOverLand()) Paragraph(QString::fromUtf8(kLegsOverLandNoteText), body_, Millimetres(3));
    }

    // Across the page's width, in what is left of the page when that is enough for a chart.
    void Chart(const ChartPainter& chart)
    {
        if (stopped_) return;
        if (bottom_ - y_ < width_ * kLeastChartShape) NewPage();
        if (stopped_) return;
        const double height = std::min(width_ * kChartShape, bottom_ - y_);
        if (painter_) {
            const double scale = device_.logicalDpiX() / kChartPixelsPerInch;
            painter_->save();
            painter_->translate(0, y_);
            painter_->setClipRect(QRectF(0, 0, width_, height));
            painter_->scale(scale, scale);
            chart(*painter_, QRectF(0, 0, width_ / scale, height / scale));
            painter_->restore();
            painter_->setPen(QPen(Qt::black, 0));
            painter_->setBrush(Qt::NoBrush);
            painter_->drawRect(QRectF(0, y_, width_, height));
        }
        y_ += height;
    }

    const QFont& Title() const { return title_; }
    const QFont& Heading() const { return heading_; }
    const QFont& Body() const { return body_; }

    // The last page's foot; the number of pages.
    int Finish()
    {
        if (!stopped_) PageDone();
        return page_;
    }

private:
    static int Flags() { return int(Qt::AlignLeft) | int(Qt::AlignTop) | int(Qt::TextWordWrap); }

    void NewPage()
    {
        PageDone();
        if (stopped_) return;
        if (painter_) device_.newPage();
        ++page_;
        y_ = 0;
    }

    // The page's foot, then the progress told.
    void PageDone()
    {
        if (!painter_) return;
        painter_->setFont(body_);
        painter_->setPen(Qt::black);
        painter_->drawText(QRectF(0, bottom_, width_, device_.height() - bottom_), Qt::AlignHCenter | Qt::AlignBottom,
                           QStringLiteral("стр. %1 из %2").arg(page_).arg(pageCount_));
        if (progress_ && !progress_(page_, pageCount_)) stopped_ = true;
    }

    QPagedPaintDevice& device_;
    QPainter* painter_;
    int pageCount_;
    const PrintProgress& progress_;
    ParagraphHeights& heights_;
    bool stopped_ = false;
    int page_ = 1;
    double y_ = 0;
    double width_ = 0, bottom_ = 0, millimetre_ = 1;
    QFont body_, table_, tableHeader_, title_, heading_;
};

// The number of pages, or none when the progress stopped the printing.
std::optional<int> LayOut(QPagedPaintDevice& device, QPainter* painter, int pageCount, const SailingPlan& plan,
                          const PlanPrintout& printout, const PrintProgress& progress, ParagraphHeights& heights)
{
    PageWriter page(device, painter, pageCount, progress, heights);
    page.Paragraph(printout.routeName, page.Title(), page.Millimetres(1));
    page.Paragraph(QStringLiteral("План перехода"), page.Body(), page.Millimetres(4));
    page.Paragraph(QStringLiteral("Переход"), page.Heading(), page.Millimetres(1.5));
    page.Paragraphs(PassageLines(plan, printout), page.Millimetres(3));
    if (!plan.voyageLegs.empty()) {
        page.Paragraph(QStringLiteral("Рейс"), page.Heading(), page.Millimetres(1.5));
        page.Paragraphs(Texts(VoyageLegLines(plan)), page.Millimetres(3));
    }
    page.Paragraph(QStringLiteral("Скорость и время"), page.Heading(), page.Millimetres(1.5));
    page.Paragraphs(TimeLines(plan), page.Millimetres(3));
    page.Paragraph(QStringLiteral("Плавания"), page.Heading(), page.Millimetres(1.5));
    page.Table(LegsTable(plan, printout.legsOverLand));
    page.Paragraphs(Texts(PaperTotalLines(plan)), page.Millimetres(3));
    if (!printout.landLines.empty()) {
        page.Paragraph(QStringLiteral("Берег"), page.Heading(), page.Millimetres(1.5));
        page.Paragraphs(Texts(printout.landLines) << Text(kCoastlineNotAChartText), page.Millimetres(3));
    }
    if (printout.chart) page.Chart(printout.chart);
    const int pages = page.Finish();
    if (page.Stopped()) return std::nullopt;
    return pages;
}

}  // namespace

std::optional<int> PrintPassagePlan(QPagedPaintDevice& device, const SailingPlan& plan, const PlanPrintout& printout,
                                    const PrintProgress& progress)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres,
                                               kMarginMillimetres),
                                     QPageLayout::Millimeter));
    ParagraphHeights heights;
    const int pageCount = *LayOut(device, nullptr, 0, plan, printout, {}, heights);
    QPainter painter;
    if (!painter.begin(&device)) return std::nullopt;
    const std::optional<int> printed = LayOut(device, &painter, pageCount, plan, printout, progress, heights);
    if (!painter.end() || !printed) return std::nullopt;
    return pageCount;
}

bool WritePassagePlanPdf(QIODevice& device, const SailingPlan& plan, const PlanPrintout& printout,
                         const PrintProgress& progress)
{
    QPdfWriter pdf(&device);
    pdf.setCreator(QStringLiteral("ZALT's KAVINOR"));
    pdf.setTitle(printout.routeName);
    return PrintPassagePlan(pdf, plan, printout, progress).has_value();
}

}  // namespace kavinor
