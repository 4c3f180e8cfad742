#pragma once

#include "model/Report.h"

#include <QVariantMap>
#include <QWidget>
#include <memory>

class QPushButton;

namespace rk {
class ReportViewer;
class ViewerTool;
}  // namespace rk

namespace ovik::reports {

// The arguments the viewer window is opened with through the window
// registry (each set when given).
namespace viewerArgs {
inline const QString RPTID = QStringLiteral("RPTID");
inline const QString DefParam = QStringLiteral("DefParam");
inline const QString Caption = QStringLiteral("Caption");
}  // namespace viewerArgs

}  // namespace ovik::reports

// "Report Viewer": a designed or compiled report read on screen, one
// window per report, a child of the main window. The viewer's own tools
// page, zoom, find and print; the window adds Close. Two hidden developer
// commands: Open loads "Reports/Customer List.rpx" of the program folder,
// Grab stores the window's own report as layout rows under a new id.
class frmReportViewerAR : public QWidget {
    Q_OBJECT
public:
    explicit frmReportViewerAR(QWidget* parent = nullptr);
    ~frmReportViewerAR() override;

    // The dispatch's road: a new window, the report set on its viewer, the
    // id, the selection and the caption, then shown.
    static frmReportViewerAR* showReport(std::unique_ptr<rk::Report> report, qint32 RPTID, const QString& DefParam,
                                         const QString& caption);
    // The registry's opener (viewerArgs): a window without a report.
    static frmReportViewerAR* open(const QVariantMap& args);

    rk::ReportViewer* arv = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdGrab = nullptr;

    // Set by the caller, kept for the window's life.
    qint32 RPTID = 0;
    QString DefParam;
    // The window's own report, made by Open (or by Grab when there is none).
    std::unique_ptr<rk::Report> rptTemplate;

    void Form_Load();
    void Form_Resize();
    void arv_ToolbarClick(rk::ViewerTool* tool);
    void arv_Error();
    void cmdClose_Click();
    void cmdOpen_Click();
    void cmdGrab_Click();
    // Shows the window maximised in the main window.
    void showViewer();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
