#pragma once

#include "TextTemplate.h"

#include <QVariantMap>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace ovik::textreports {

// What callers set on the viewer, and the engine's state: kept apart from
// the window, so that they outlive it (the window is loaded anew, empty,
// after each close).
struct TextViewerState {
    QString RPTID;
    QString strTmplateFileName;
    QString strOutputFileName;
    TextTemplate engine;
};

// The arguments the viewer is opened with through the window registry: the
// three values (each set when given), then the steps, in the order listed.
namespace viewerArgs {
inline const QString RPTID = QStringLiteral("RPTID");
inline const QString strTmplateFileName = QStringLiteral("strTmplateFileName");
inline const QString strOutputFileName = QStringLiteral("strOutputFileName");
// A page made elsewhere, put into the viewer as it stands before the steps
// (its Print prints it under strOutputFileName).
inline const QString Page = QStringLiteral("Page");
// A list of step names; without it the viewer is shown.
inline const QString Steps = QStringLiteral("Steps");
}  // namespace viewerArgs

namespace viewerSteps {
inline const QString MakePrintTF = QStringLiteral("MakePrintTF");       // build the report
inline const QString PrintToPrinterTF = QStringLiteral("PrintToPrinterTF");
inline const QString Show = QStringLiteral("Show");
inline const QString Unload = QStringLiteral("Unload");                 // close the viewer
}  // namespace viewerSteps

}  // namespace ovik::textreports

// The text report viewer, "Report Viewer": the engine that builds a text
// report from a template and the window that shows and prints it. One
// shared instance serves every caller.
class frmReportViewerTF : public QWidget {
    Q_OBJECT
public:
    explicit frmReportViewerTF(QWidget* parent = nullptr);
    ~frmReportViewerTF() override;

    // The registry's opener (viewerArgs).
    static frmReportViewerTF* open(const QVariantMap& args);
    // The shared instance, loaded hidden when it is not loaded.
    static frmReportViewerTF& load();
    // The shared instance when loaded, else null.
    static frmReportViewerTF* current();
    // Closes the shared instance when loaded.
    static void unload();
    static ovik::textreports::TextViewerState& state();

    QString RPTID() const;
    void setRPTID(const QString& v);
    QString strTmplateFileName() const;
    void setStrTmplateFileName(const QString& v);
    QString strOutputFileName() const;
    void setStrOutputFileName(const QString& v);

    QPlainTextEdit* rt = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

    void Form_Load();
    // Shows the window, maximised in the main window, and brings it forward.
    void showViewer();

    void MakePrintTF();
    void PrintToPrinterTF();
    // The steps of a build; each reports its own failure.
    void GetParametersTRF();
    void CreateReportFiles();
    void GetSectionLineCounts();
    void CreateRawData();
    void CreateSection(QString& strKey, QString& strKey2, QString& strSource, qint32& lnSection, qint32& lnRowCount);
    void CreatePage();
    // The value formatted by its field type and fitted to width (0 left,
    // 1 right), at the company's scales; "" on a failure, reported.
    QString FormatReportData(const QString& strType, const QString& strValue, qint16 intWidth, qint16 intAlign);
    // Piece lnPiece of a value spread below row lnRow, in column lnCol.
    void InsertInNextRow(const QString& strPiece, qint16 intWidth, const QString& strType, qint16 intAlign,
                         qint32 lnRow, qint32 lnCol, qint32 lnPiece, const QString& strKey);
    // The six section counts "RH;PH;D;C;RF;PF"; "" on a failure, reported.
    QString GetLineCount();

    void cmdPrint_Click();
    void cmdClose_Click();

    // The viewer text as it prints: its lines ended by CR LF.
    QString viewerText() const;
    void setViewerText(const QString& text);
};
