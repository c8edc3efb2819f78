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

#include "passage/Passage.h"
#include "plan/SailingPlan.h"
#include "texts/AngleTexts.h"
#include "texts/MileTexts.h"
#include "texts/PositionTexts.h"
#include "texts/TimeTexts.h"

namespace kavinor {

namespace {

constexpr double kMarginMillimetres = 15;
constexpr double kChartPixelsPerInch = 96;
// The chart's height over its width, and the least it may be to stand on a page's rest.
constexpr double kChartShape = 0.62;
constexpr double kLeastChartShape = 0.4;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Courses and distances to a tenth, as the navigator lays them off.
QString Tenths(double value) { return QString::number(value, 'f', 1); }

QString Miles(double distance) { return Text(MilesText(distance)); }

QString Place(const PlanPosition& position) { return Text(PositionText(position.latitude, position.longitude)); }

QString SpeedText(double knots) { return Text(KnotsText(knots)) + QStringLiteral(" уз"); }

QString VertexLine(const PlanVertices& vertices) { return Text(VertexLineText(vertices)); }

QStringList PassageLines(const SailingPlan& plan, const PlanPrintout& printout)
{
    QStringList lines;
    lines << QStringLiteral("Начало: ") + Place(plan.start) << QStringLiteral("Конец: ") + Place(plan.end);
    if (const std::optional<FirstPageFigures>& f = printout.firstPage) {
        lines << QStringLiteral("Ортодромический курс %1, длина ортодромии %2")
                     .arg(Text(ValueText(f->Kort)), Text(ValueText(f->Sort)))
              << QStringLiteral("Локсодромический курс %1, длина локсодромии %2")
                     .arg(Text(ValueText(f->Klok)), Text(ValueText(f->Slok)));
    } else {
        lines << (plan.note.empty() ? QStringLiteral("Курсы и расстояния первой страницы не рассчитаны") : Text(plan.note));
    }
    lines << VertexLine(plan.vertices);
    const CompositeSailing& composite = plan.composite;
    QString compositeLine = Text(CompositeStateText(composite.state));
    if (composite.state == CompositeState::Composite)
        compositeLine += QStringLiteral("; ") + Text(CompositePartsText(composite)) + QLatin1Char('.');
    lines << compositeLine << QStringLiteral("Точки маршрута: ") + Text(SpacingText(plan.spacing));
    return lines;
}

QStringList TimeLines(const SailingPlan& plan)
{
    if (!plan.schedule) return {QStringLiteral("Скорость не задана: времени в плане нет")};
    const PassageSchedule& schedule = *plan.schedule;
    const double miles = RouteMiles(plan);
    QStringList lines{QStringLiteral("Скорость: ") + SpeedText(schedule.SpeedKnots())};
    if (schedule.Departure()) {
        lines << QStringLiteral("Отход (UTC): ") + Text(ClockText(*schedule.Departure()))
              << QStringLiteral("Прибытие (UTC): ") + Text(ClockText(*schedule.TimeAt(miles)));
    } else {
        lines << QStringLiteral("Отход не задан: в плане только время в пути");
    }
    lines << QStringLiteral("В пути: ") + Text(TimeEnRouteText(schedule.Hours(miles)));
    return lines;
}

QStringList TotalLines(const SailingPlan& plan)
{
    QStringList lines{Text(GreatCircleLegsText(plan))};
    const CompositeSailing& composite = plan.composite;
    if (composite.state == CompositeState::Composite)
        lines << QStringLiteral("Составное плавание: всего %1, сумма плаваний %2.")
                     .arg(Miles(composite.totalDistance), Miles(composite.legTotals.sumOfLegs));
    if (plan.schedule) {
        const double miles = RouteMiles(plan);
        QString line = QStringLiteral("Всего в пути %1").arg(Text(TimeEnRouteText(plan.schedule->Hours(miles))));
        if (const std::optional<UtcTime> arrival = plan.schedule->TimeAt(miles))
            line += QStringLiteral(", прибытие %1 (UTC)").arg(Text(ClockText(*arrival)));
        lines << line + QLatin1Char('.');
    }
    lines << QString::fromUtf8(kLegsOnSphereText);
    return lines;
}

// The legs table: the start's row, then a row a leg; the times with a speed.
class LegsTable {
public:
    explicit LegsTable(const SailingPlan& plan) : plan_(plan), legs_(RouteLegs(plan)) {}

    QStringList Header() const
    {
        QStringList header{QStringLiteral("№"),       QStringLiteral("Широта"),         QStringLiteral("Долгота"),
                           QStringLiteral("Курс,\u00A0°"), QStringLiteral("Плавание, мили"), QStringLiteral("Всего, мили")};
        if (plan_.schedule) header << QStringLiteral("В пути") << QStringLiteral("Прибытие (UTC)");
        return header;
    }
    // The widest texts each column can hold.
    QStringList Widest() const
    {
        QStringList widest{QStringLiteral("100000"), Text(LatitudeText(-88.88)),
                           Text(LongitudeText(-178.88)), QStringLiteral("359.9"), QStringLiteral("10800.0"),
                           QStringLiteral("99999.9")};
        if (plan_.schedule) widest << QStringLiteral("999999:59") << QStringLiteral("31.12.9999 23:59");
        return widest;
    }
    std::size_t RowCount() const { return legs_.size() + 1; }

    QStringList Row(std::size_t row) const
    {
        const bool start = row == 0;
        const PlanLeg* leg = start ? nullptr : &legs_[row - 1];
        const PlanPosition& at = start ? legs_.front().from : leg->to;
        QStringList cells{QString::number(row), Text(LatitudeText(at.latitude)),
                          Text(LongitudeText(at.longitude)),
                          start ? QString() : leg->course ? Tenths(*leg->course) : QStringLiteral("—"),
                          start ? QString() : Text(LegMilesText(leg->distance)), Text(LegMilesText(start ? 0.0 : leg->runningTotal))};
        if (const std::optional<PassageSchedule>& schedule = plan_.schedule) {
            const double miles = start ? 0.0 : leg->runningTotal;
            const std::optional<UtcTime> time = schedule->TimeAt(miles);
            cells << (start ? QString() : Text(LegTimeText(schedule->Hours(leg->distance))))
                  << (time ? Text(ClockText(*time)) : QString());
        }
        return cells;
    }

private:
    const SailingPlan& plan_;
    const std::vector<PlanLeg>& legs_;
};

// Lays the plan out page by page. Without a painter it only counts the pages, so that the pages
// painted afterwards, the same code with a painter, can say how many there are.
class PageWriter {
public:
    PageWriter(QPagedPaintDevice& device, QPainter* painter, int pageCount)
        : device_(device), painter_(painter), pageCount_(pageCount)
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

    void Paragraph(const QString& text, const QFont& font, double spaceAfter)
    {
        const QRectF box = QFontMetricsF(font, &device_).boundingRect(QRectF(0, 0, width_, 1e9), Flags(), text);
        if (y_ + box.height() > bottom_ && y_ > 0) NewPage();
        if (painter_) {
            painter_->setFont(font);
            painter_->drawText(QRectF(0, y_, width_, box.height()), Flags(), text);
        }
        y_ += box.height() + spaceAfter;
    }
    void Paragraphs(const QStringList& lines, double spaceAfter)
    {
        for (const QString& line : lines) Paragraph(line, body_, Millimetres(0.8));
        y_ += spaceAfter;
    }

    void Table(const LegsTable& table)
    {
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
                drawHeader();
            }
            drawRow(table.Row(row), table_, rowHeight);
        }
        y_ += Millimetres(3);
    }

    // Across the page's width, in what is left of the page when that is enough for a chart.
    void Chart(const ChartPainter& chart)
    {
        if (bottom_ - y_ < width_ * kLeastChartShape) NewPage();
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
        Footer();
        return page_;
    }

private:
    static int Flags() { return int(Qt::AlignLeft) | int(Qt::AlignTop) | int(Qt::TextWordWrap); }

    void NewPage()
    {
        Footer();
        if (painter_) device_.newPage();
        ++page_;
        y_ = 0;
    }

    void Footer()
    {
        if (!painter_) return;
        painter_->setFont(body_);
        painter_->setPen(Qt::black);
        painter_->drawText(QRectF(0, bottom_, width_, device_.height() - bottom_), Qt::AlignHCenter | Qt::AlignBottom,
                           QStringLiteral("стр. %1 из %2").arg(page_).arg(pageCount_));
    }

    QPagedPaintDevice& device_;
    QPainter* painter_;
    int pageCount_;
    int page_ = 1;
    double y_ = 0;
    double width_ = 0, bottom_ = 0, millimetre_ = 1;
    QFont body_, table_, tableHeader_, title_, heading_;
};

int LayOut(QPagedPaintDevice& device, QPainter* painter, int pageCount, const SailingPlan& plan,
           const PlanPrintout& printout)
{
    PageWriter page(device, painter, pageCount);
    page.Paragraph(printout.routeName, page.Title(), page.Millimetres(1));
    page.Paragraph(QStringLiteral("План перехода"), page.Body(), page.Millimetres(4));
    page.Paragraph(QStringLiteral("Переход"), page.Heading(), page.Millimetres(1.5));
    page.Paragraphs(PassageLines(plan, printout), page.Millimetres(3));
    page.Paragraph(QStringLiteral("Скорость и время"), page.Heading(), page.Millimetres(1.5));
    page.Paragraphs(TimeLines(plan), page.Millimetres(3));
    page.Paragraph(QStringLiteral("Плавания"), page.Heading(), page.Millimetres(1.5));
    page.Table(LegsTable(plan));
    page.Paragraphs(TotalLines(plan), page.Millimetres(3));
    if (printout.chart) page.Chart(printout.chart);
    return page.Finish();
}

}  // namespace

std::optional<FirstPageFigures> FirstPageFiguresOf(const Passage& passage)
{
    if (!passage.note.empty()) return std::nullopt;
    return FirstPageFigures{passage.Kort, passage.Sort, passage.Klok, passage.Slok};
}

std::optional<int> PrintPassagePlan(QPagedPaintDevice& device, const SailingPlan& plan, const PlanPrintout& printout)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres,
                                               kMarginMillimetres),
                                     QPageLayout::Millimeter));
    const int pageCount = LayOut(device, nullptr, 0, plan, printout);
    QPainter painter;
    if (!painter.begin(&device)) return std::nullopt;
    LayOut(device, &painter, pageCount, plan, printout);
    if (!painter.end()) return std::nullopt;
    return pageCount;
}

bool WritePassagePlanPdf(QIODevice& device, const SailingPlan& plan, const PlanPrintout& printout)
{
    QPdfWriter pdf(&device);
    pdf.setCreator(QStringLiteral("ZALT's KAVINOR"));
    pdf.setTitle(printout.routeName);
    return PrintPassagePlan(pdf, plan, printout).has_value();
}

}  // namespace kavinor
