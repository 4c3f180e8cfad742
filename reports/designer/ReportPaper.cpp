/*
 * Supplies paper sizes in twips and converts between twips and inch texts. The printer's paper
 * list is fetched once and shared by all PaperPrinter objects until forgetPapers drops it.
 */
#include "ReportPaper.h"

#include "engine/Paginator.h"
#include "model/ValueForms.h"

#include <QPageSize>
#include <optional>

namespace ovik::reports::designer {

namespace {

// The optional tells a list not yet fetched from one fetched and found empty.
std::optional<QList<rk::PrinterPaper>>& kept()
{
    static std::optional<QList<rk::PrinterPaper>> list;
    return list;
}

// From the paper's own definition: Qt's point sizes are whole points, so
// A4 (210 mm, 8.27 in) would show as 8.26.
QSizeF twipsOf(const QPageSize& size)
{
    if (!size.isValid()) return {};
    switch (size.definitionUnits()) {
    case QPageSize::Millimeter: return size.definitionSize() * (1440.0 / 25.4);
    case QPageSize::Inch: return size.definitionSize() * 1440.0;
    default: return size.size(QPageSize::Point) * 20.0;
    }
}

}  // namespace

// The reference is valid only until forgetPapers is called.
const QList<rk::PrinterPaper>& PaperPrinter::papers()
{
    if (!kept()) kept() = rk::ReportPrinter::papers();
    return *kept();
}

void PaperPrinter::forgetPapers()
{
    kept().reset();
}

PaperPrinter::PaperPrinter()
{
    setPaperSize(rk::PaperPrinterDefault);
}

// Custom, user-defined and non-positive numbers are stored, but width and height stay as they
// were.
void PaperPrinter::setPaperSize(int number)
{
    number_ = number;
    QSizeF size;
    if (number == rk::PaperPrinterDefault) size = twipsOf(rk::defaultPaper());
    else if (number != rk::PaperCustom && number != rk::PaperUserDefined && number > 0) size = twipsOf(QPageSize(QPageSize::id(number)));
    else return;
    width_ = size.width();
    height_ = size.height();
}

double inchesToTwips(const QString& text)
{
    return float(rk::ValueForms::numericReading(text)) * 1440.0f;
}

QString inchesTwoDecimals(double twips)
{
    // "8.50" becomes "8.5" and "11.00" becomes "11"; the test for the point keeps the zero of
    // "10".
    QString t = QString::number(twips / 1440.0, 'f', 2);
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.'))) t.chop(1);
    return t.isEmpty() || t == u"-0" ? QStringLiteral("0") : t;
}

// Seven significant digits: A4's width of about 11905.51 twips reads 8.267717 here and 8.27 in
// inchesTwoDecimals.
QString inchesPlain(double twips)
{
    return QString::number(float(twips / 1440.0), 'g', 7);
}

}  // namespace ovik::reports::designer
