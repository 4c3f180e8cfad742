/*
 * Shows a query's result as a bar or pie chart in a modal window and prints that window as a
 * picture. open stores the query and name in statics, builds the dialog on the stack and runs
 * Form_Load before showing it. Form_Load and a choice in the style list both go through
 * lstStyle_Click to DrawGraph, which runs the query again. Printing grabs the window and hands the
 * image to a replaceable function, by default one that puts it on a one-page document.
 */
#include "dlgGraphViewer.h"

#include "Db.h"
#include "FormKit.h"
#include "GraphData.h"
#include "MDIMain.h"
#include "ReportCharts.h"
#include "ReportQuery.h"
#include "modReport.h"
#include "Session.h"
#include "charts/ChartPanel.h"
#include "engine/PageDocument.h"
#include "render/ReportPrinter.h"

#include <QBuffer>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace ovik;
using namespace ovik::reports;

QString dlgGraphViewer::strSource;
QString dlgGraphViewer::strName;

namespace {

const QString BarGraph = QStringLiteral("Bar Graph");
const QString PieChart = QStringLiteral("Pie Chart");

// The window's image at its size on the screen (96 dpi), half an inch in
// from the corner of an A4 page, on the default printer.
void printOnDefaultPrinter(const QImage& shown, const QString& jobName)
{
    QImage image = shown;
    // 96 dots per 0.0254 m is 3779.5, rounded up.
    constexpr int dotsPerMeter = 3780;  // 96 dpi
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    rk::PageDocument doc;
    doc.name_ = jobName;
    doc.paper_ = QPageSize(QPageSize::A4);
    rk::Page page;
    page.paper = doc.paper_;
    // Page and item sizes are in twips, 1440 to the inch, so the 720 of the box below is the half
    // inch.
    page.size = doc.paper_.size(QPageSize::Inch) * 1440;
    rk::PageItem item;
    item.type = rk::PageItem::Image;
    // On a scaled screen the image holds more pixels than the window measures. Dividing by the
    // ratio brings back the window's own size: 1244 pixels at ratio 2 print as 622.
    const double dpr = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1;
    item.box = QRectF(720, 720, image.width() / dpr * kTwipsPerPixel, image.height() / dpr * kTwipsPerPixel);
    item.data = png;
    page.items.push_back(item);
    doc.pages_.push_back(std::move(page));
    rk::ReportPrinter().print(doc, false);
}

// Made on the first call, so it is ready even if setGraphImagePrinter runs while other statics are
// still being set up.
GraphImagePrinter& imagePrinter()
{
    static GraphImagePrinter p = printOnDefaultPrinter;
    return p;
}

}  // namespace

GraphImagePrinter ovik::reports::setGraphImagePrinter(GraphImagePrinter printer)
{
    GraphImagePrinter old = std::move(imagePrinter());
    // An empty function puts the default back, so cmdPrint_Click can call the printer without
    // testing it.
    imagePrinter() = printer ? std::move(printer) : GraphImagePrinter(printOnDefaultPrinter);
    return old;
}

dlgGraphViewer::dlgGraphViewer(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgGraphViewer"));
    setWindowTitle(QStringLiteral("Graph Viewer"));
    // A fixed border with a title only: no control box, no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsToPixels(9330), twipsToPixels(7230));
    // The white fill also becomes the background of the printed picture, since printing grabs the
    // window.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    cmdPrint = place(button(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"), false), 0, 0, 1080, 360);
    cmdClose = place(button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"), false), 8250, 0, 1080, 360);
    lblStyle = caption(this, QStringLiteral("Graph Style"), 2280, 45, 1000);
    lblStyle->setObjectName(QStringLiteral("lblStyle"));
    lstStyle = place(new QComboBox(this), 3300, 0, 2400);
    lstStyle->setObjectName(QStringLiteral("lstStyle"));
    lstStyle->setEditable(false);
    lstStyle->addItems({BarGraph, PieChart});
    lblStyle->setBuddy(lstStyle);
    RMChart1 = place(new rk::ChartPanel(this), 30, 390, 9285, 6825);
    RMChart1->setObjectName(QStringLiteral("RMChart1"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    RMChart1->setFont(f);

    // activated fires on a user's choice, even of the entry already selected, but not on
    // setCurrentIndex. Form_Load can therefore set the style without drawing twice.
    connect(lstStyle, &QComboBox::activated, this, [this] { lstStyle_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, &dlgGraphViewer::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &dlgGraphViewer::cmdClose_Click);
}

void dlgGraphViewer::open(const QVariantMap& args)
{
    // An argument left out keeps the value of the previous opening, so passing a name alone
    // redraws the last query under a new title.
    if (args.contains(graphViewerArgs::strSource)) strSource = args.value(graphViewerArgs::strSource).toString();
    if (args.contains(graphViewerArgs::strName)) strName = args.value(graphViewerArgs::strName).toString();
    dlgGraphViewer d(MDIMain::instance());
    d.Form_Load();
    shell::runDialog(d);
}

void dlgGraphViewer::Form_Load()
{
    reportingErrors(QStringLiteral("dlgGraphViewer.Form_Load"), [this] {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // Override cursors stack, and lstStyle_Click pushes another inside this one. Restoring in
        // a destructor keeps the pairs matched when something raises.
        struct Restore {
            ~Restore() { QGuiApplication::restoreOverrideCursor(); }
        } restore;
        lstStyle->setCurrentIndex(0);
        lstStyle_Click();
        setWindowTitle(QStringLiteral("Graph Viewer") + QStringLiteral(" - ") + strName);
    });
}

void dlgGraphViewer::lstStyle_Click()
{
    reportingErrors(QStringLiteral("dlgGraphViewer.lstStyle_Click"), [this] {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        struct Restore {
            ~Restore() { QGuiApplication::restoreOverrideCursor(); }
        } restore;
        DrawGraph();
    });
}

void dlgGraphViewer::DrawGraph()
{
    reportingErrors(QStringLiteral("dlgGraphViewer.DrawGraph"), [this] {
        // Nothing to read (the catalogue's Help before any graph): an empty chart.
        if (strSource.trimmed().isEmpty()) return;
        QSqlQuery q = reportQuery(cnCompany(), strSource, strName);
        // Taken before the rows are read, for the column names. With a single column the values
        // stay null and the value axis has no name.
        const QSqlRecord columns = q.record();
        QList<GraphRow> rows;
        while (q.next()) rows.append({q.value(0), columns.count() > 1 ? q.value(1) : QVariant()});
        if (rows.isEmpty()) return;
        const GraphData g = MakeGraphData(columns.fieldName(0), columns.count() > 1 ? columns.fieldName(1) : QString(), rows);
        // Any text other than "Pie Chart" draws bars, so a style added to the list needs its own
        // branch here.
        if (lstStyle->currentText() == PieChart)
            modReport::DoThePieChart(*RMChart1, strName, g.XName, g.XLabels, g.YName, g.YValues, g.Min, g.Max, g.Count);
        else
            modReport::DoTheBarChart(*RMChart1, strName, g.XName, g.XLabels, g.YName, g.YValues, g.Min, g.Max, g.Count);
    });
}

void dlgGraphViewer::cmdPrint_Click()
{
    reportingErrors(QStringLiteral("dlgGraphViewer.cmdPrint_Click"), [this] {
        // The buttons must be hidden before grab, or they would be printed. The style label and
        // list stay in the picture.
        cmdPrint->hide();
        cmdClose->hide();
        // Back whatever the print does, before a failure is told.
        struct ShowAgain {
            dlgGraphViewer* d;
            ~ShowAgain()
            {
                d->cmdPrint->show();
                d->cmdClose->show();
            }
        } showAgain{this};
        imagePrinter()(grab().toImage(), windowTitle());
    });
}

void dlgGraphViewer::cmdClose_Click()
{
    reportingErrors(QStringLiteral("dlgGraphViewer.cmdClose_Click"), [this] { done(QDialog::Rejected); });
}
