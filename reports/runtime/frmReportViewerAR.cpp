/*
 * Puts a report viewer in a window of its own and adds a Close tool to the viewer's toolbar.
 * showReport and open both create the window, set its id, selection and caption, and end in
 * showViewer; showReport also hands over a report first. The viewer's signals come back through
 * arv_ToolbarClick and arv_Error, which, like the button handlers, run inside reportingErrors
 * under their own names. cmdOpen_Click and cmdGrab_Click share rptTemplate: the first fills it,
 * the second stores and empties it.
 */
#include "frmReportViewerAR.h"

#include "ARGraber.h"
#include "FormKit.h"
#include "Paths.h"
#include "ReportIds.h"
#include "SingleWindow.h"
#include "Transaction.h"
#include "model/LayoutFile.h"
#include "widgets/ReportViewer.h"

#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>

using namespace ovik;

frmReportViewerAR::frmReportViewerAR(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmReportViewerAR"));
    setWindowTitle(QStringLiteral("Report Viewer"));
    // Closing deletes the object, so a pointer returned by showReport or open must not be used
    // after the window has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    // The widget is still hidden, so Qt holds the resize event back until it is shown. Form_Resize
    // therefore does not run before arv and the buttons exist.
    resize(twipsToPixels(11850), twipsToPixels(8490));
    arv = new rk::ReportViewer(this);
    cmdClose = button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    cmdClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmdPrint = button(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    cmdOpen = button(this, QStringLiteral("cmdOpen"), QStringLiteral("Open"));
    cmdGrab = button(this, QStringLiteral("cmdGrab"), QStringLiteral("Grab"));
    const auto twips = [](int l, int t, int w, int h) {
        return QRect(twipsToPixels(l), twipsToPixels(t), twipsToPixels(w), twipsToPixels(h));
    };
    cmdOpen->setGeometry(twips(210, 7140, 1305, 495));
    cmdGrab->setGeometry(twips(1650, 7140, 1305, 495));
    cmdClose->resize(twipsToPixels(1080), twipsToPixels(375));
    cmdPrint->resize(twipsToPixels(1080), twipsToPixels(375));
    for (QPushButton* b : {cmdClose, cmdPrint, cmdOpen, cmdGrab}) b->setVisible(false);  // never shown
    connect(cmdClose, &QPushButton::clicked, this, &frmReportViewerAR::cmdClose_Click);
    connect(cmdOpen, &QPushButton::clicked, this, &frmReportViewerAR::cmdOpen_Click);
    connect(cmdGrab, &QPushButton::clicked, this, &frmReportViewerAR::cmdGrab_Click);
    connect(arv, &rk::ReportViewer::toolbarClick, this, &frmReportViewerAR::arv_ToolbarClick);
    // The signal's argument is dropped because arv_Error takes the exception from lastError().
    connect(arv, &rk::ReportViewer::error, this, [this](const rk::KitError&) { arv_Error(); });
    // Touching the viewer loads the window.
    Form_Load();
}

// The window's report goes with it; a run still going is cancelled.
frmReportViewerAR::~frmReportViewerAR() = default;

// Takes ownership of the report and passes it on to the viewer; rptTemplate stays empty. An empty
// caption keeps the title "Report Viewer".
frmReportViewerAR* frmReportViewerAR::showReport(std::unique_ptr<rk::Report> report, qint32 RPTID, const QString& DefParam,
                                                 const QString& caption)
{
    auto* w = new frmReportViewerAR;
    w->arv->setReport(std::move(report));
    w->RPTID = RPTID;
    w->DefParam = DefParam;
    if (!caption.isEmpty()) w->setWindowTitle(caption);
    w->showViewer();
    return w;
}

frmReportViewerAR* frmReportViewerAR::open(const QVariantMap& args)
{
    auto* w = new frmReportViewerAR;
    // A missing or non-numeric id becomes 0.
    w->RPTID = args.value(reports::viewerArgs::RPTID, 0).toInt();
    w->DefParam = args.value(reports::viewerArgs::DefParam).toString();
    const QString caption = args.value(reports::viewerArgs::Caption).toString();
    if (!caption.isEmpty()) w->setWindowTitle(caption);
    w->showViewer();
    return w;
}

// Needs arv and the icon of cmdClose, so the constructor calls it last.
void frmReportViewerAR::Form_Load()
{
    reportingErrors(QStringLiteral("frmReportViewerAR.Form_Load"), [this] {
        arv->tool(0)->setVisible(false);
        arv->tool(1)->setVisible(false);
        arv->addTool(QString())->setType(rk::ViewerTool::Separator);
        arv->addTool(QStringLiteral("&Close  "))->setIcon(cmdClose->icon());
        arv->setZoom(rk::ReportViewer::PageWidth);
    });
}

void frmReportViewerAR::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

// A run still going stops with the close, not a turn later with the window.
void frmReportViewerAR::closeEvent(QCloseEvent* event)
{
    arv->cancel();
    QWidget::closeEvent(event);
}

// The viewer fills the window; the two buttons lie below what is seen.
void frmReportViewerAR::Form_Resize()
{
    arv->setGeometry(contentsRect());
    // Before rounding to pixels, a viewer 11850 twips wide puts cmdClose at 11850 - 1080 + 100 =
    // 10870 and cmdPrint at 10870 - 1080 - 100 = 9690, which leaves a gap of 100 between them.
    cmdClose->move(arv->width() - cmdClose->width() + twipsToPixels(100), arv->height() + twipsToPixels(250));
    cmdPrint->move(cmdClose->x() - cmdClose->width() - twipsToPixels(100), cmdClose->y());
}

void frmReportViewerAR::arv_ToolbarClick(rk::ViewerTool* tool)
{
    reportingErrors(QStringLiteral("frmReportViewerAR.arv_ToolbarClick"), [&] {
        // The tool is recognised by its caption, which Form_Load sets with trailing spaces, hence
        // the trim. Changing the text there without changing it here disconnects Close.
        if (tool->caption().trimmed() == u"&Close") cmdClose_Click();
    });
}

// A run that failed, or a tool's own action: the viewer keeps what it had.
void frmReportViewerAR::arv_Error()
{
    reportingErrors(QStringLiteral("frmReportViewerAR.arv_Error"), [this] {
        // The check is needed because rethrowing a null exception pointer is undefined.
        if (arv->lastError()) std::rethrow_exception(arv->lastError());
    });
}

void frmReportViewerAR::cmdClose_Click()
{
    reportingErrors(QStringLiteral("frmReportViewerAR.cmdClose_Click"), [this] {
        // Inside an MDI area the frame is closed, and it closes this widget in turn, so closeEvent
        // still runs. Without such a parent the cast gives null and the widget closes itself.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
        else close();
    });
}

void frmReportViewerAR::cmdOpen_Click()
{
    reportingErrors(QStringLiteral("frmReportViewerAR.cmdOpen_Click"), [this] {
        const QString path = Paths::inProgramFolder(QStringLiteral("Reports/Customer List.rpx"));
        if (!QFileInfo::exists(path)) return;
        // Read whole before anything changes, so a bad file leaves the view as it was.
        auto loaded = rk::LayoutFile::load(path);
        rptTemplate = std::move(loaded);
        // The viewer gets a copy, so the template stays with the window for cmdGrab_Click.
        arv->setReport(rptTemplate->clone());
    });
}

// The layout of the window's own report under the next free id of the
// catalogue and the layouts, in one transaction; no catalogue row.
void frmReportViewerAR::cmdGrab_Click()
{
    reportingErrors(QStringLiteral("frmReportViewerAR.cmdGrab_Click"), [this] {
        if (!rptTemplate) rptTemplate = std::make_unique<rk::Report>();
        const DbConn conn = cnCompany();
        TransactionScope tx(conn);
        // The default RPTID of 0 is raised to 1, while 42 stays 42.
        const qint32 id = reports::nextFreeBlock(conn, 1, std::max(RPTID, 1));
        ARGraber().AppendGrab(id, *rptTemplate);
        tx.commit();
        // Id and template change after the commit, so a step that throws earlier leaves both in
        // place for another try.
        RPTID = id;
        rptTemplate.reset();
    });
}

void frmReportViewerAR::showViewer()
{
    shell::showOrBringForward(this);
}
