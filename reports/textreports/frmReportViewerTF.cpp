/*
 * Keeps the one shared report viewer and turns a template into text inside it. open() stores its
 * arguments in the static state and runs the listed steps; the build step, MakePrintTF, takes the
 * shared engine through settings, section lines, counts and raw rows, and CreatePage then appends
 * the finished text to rt. The state, engine included, outlives the window, while the text lives
 * in rt and goes with it. Printing takes its text from rt, not from the engine, so a build has to
 * come before it.
 */
#include "frmReportViewerTF.h"

#include "FontSubstitutions.h"
#include "FormKit.h"
#include "SingleWindow.h"
#include "Db.h"
#include "RunState.h"
#include "TextPrint.h"
#include "TextSections.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

using namespace ovik;
using namespace ovik::textreports;

namespace {

// The QPointer turns null by itself when the window is deleted, so a window closed by the user
// leaves no dangling pointer behind. It is handed out by reference because load() and unload()
// change it.
QPointer<frmReportViewerTF>& instance()
{
    static QPointer<frmReportViewerTF> w;
    return w;
}

// Takes Qt's left, top, width, height order in twips, 1440 to the inch.
void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

}  // namespace

frmReportViewerTF::frmReportViewerTF(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmReportViewerTF"));
    setWindowTitle(QStringLiteral("Report Viewer"));
    // Closing therefore deletes the window and, with it, the text in rt. A pointer kept from
    // load() or open() must not be used after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twipsToPixels(11850), twipsToPixels(8490));
    rt = new QPlainTextEdit(this);
    rt->setObjectName(QStringLiteral("rt"));
    // Layouts are column-exact: no wrapping, a horizontal scroll bar instead.
    rt->setLineWrapMode(QPlainTextEdit::NoWrap);
    rt->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    rt->setFont(reports::textReportFont());
    place(rt, 150, 90, 11595, 6885);
    cmdPrint = button(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    place(cmdPrint, 9210, 7140, 1080, 375);
    cmdClose = button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    place(cmdClose, 10440, 7140, 1080, 375);
    connect(cmdPrint, &QPushButton::clicked, this, &frmReportViewerTF::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmReportViewerTF::cmdClose_Click);
}

frmReportViewerTF::~frmReportViewerTF() = default;

TextViewerState& frmReportViewerTF::state()
{
    static TextViewerState s;
    return s;
}

frmReportViewerTF* frmReportViewerTF::current()
{
    return instance().data();
}

frmReportViewerTF& frmReportViewerTF::load()
{
    if (frmReportViewerTF* w = instance().data()) return *w;
    auto* w = new frmReportViewerTF;
    // Recorded before Form_Load runs, so that a call to load() from in there would find this
    // window and not make a second one.
    instance() = w;
    w->Form_Load();
    return *w;
}

void frmReportViewerTF::unload()
{
    // A copy, because the shared pointer is cleared next and the window still has to be reached to
    // close it. Being a QPointer, it also turns null if the window goes first.
    QPointer<frmReportViewerTF> w = instance();
    // Forgotten at once: the next caller loads a fresh window even before
    // this one is gone.
    instance().clear();
    if (!w) return;
    // Inside an MDI area the parent is the QMdiSubWindow frame, so the frame is what gets closed;
    // a free-standing window closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
    else w->close();
}

// An argument that is not given leaves the value from an earlier call in place, so a caller may
// set the names once and send only steps later. The result is null when no viewer is loaded at the
// end, as after a final Unload.
frmReportViewerTF* frmReportViewerTF::open(const QVariantMap& args)
{
    TextViewerState& s = state();
    if (args.contains(viewerArgs::RPTID)) s.RPTID = args.value(viewerArgs::RPTID).toString();
    if (args.contains(viewerArgs::strTmplateFileName))
        s.strTmplateFileName = args.value(viewerArgs::strTmplateFileName).toString();
    if (args.contains(viewerArgs::strOutputFileName))
        s.strOutputFileName = args.value(viewerArgs::strOutputFileName).toString();
    // Only a missing Steps entry means Show; a list that is given but empty runs nothing.
    const QStringList steps =
        args.contains(viewerArgs::Steps) ? args.value(viewerArgs::Steps).toStringList() : QStringList{viewerSteps::Show};
    for (const QString& step : steps) {
        // Each step asks load() again, so a step listed after Unload works on a new, empty window.
        // An unknown name raises when its turn comes, after the steps before it have run.
        if (step == viewerSteps::MakePrintTF) load().MakePrintTF();
        else if (step == viewerSteps::PrintToPrinterTF) load().PrintToPrinterTF();
        else if (step == viewerSteps::Show) load().showViewer();
        else if (step == viewerSteps::Unload) unload();
        else Raise(err::BadArgument, QStringLiteral("frmReportViewerTF"), QStringLiteral("The viewer has no step \"%1\".").arg(step));
    }
    return current();
}

QString frmReportViewerTF::RPTID() const { return state().RPTID; }
void frmReportViewerTF::setRPTID(const QString& v) { state().RPTID = v; }
QString frmReportViewerTF::strTmplateFileName() const { return state().strTmplateFileName; }
void frmReportViewerTF::setStrTmplateFileName(const QString& v) { state().strTmplateFileName = v; }
QString frmReportViewerTF::strOutputFileName() const { return state().strOutputFileName; }
void frmReportViewerTF::setStrOutputFileName(const QString& v) { state().strOutputFileName = v; }

void frmReportViewerTF::Form_Load()
{
    reportingErrors(QStringLiteral("frmReportViewerTF.Form_Load"), [] {});
}

void frmReportViewerTF::showViewer()
{
    shell::showOrBringForward(this);
}

void frmReportViewerTF::MakePrintTF()
{
    reportingErrors(QStringLiteral("frmReportViewerTF.MakePrintTF"), [this] {
        // Returns before anything is cleared: without a template name the text and the engine keep
        // the previous report.
        if (strTmplateFileName().isEmpty()) return;
        // Each build starts afresh: the steps only add, and a value the new
        // template lacks must not be the previous report's.
        rt->clear();
        // Resets the engine alone. The template and output names sit beside it in the state and
        // are needed by the steps below.
        state().engine.clear();
        // The order is fixed by what each step reads: the counts come from the section lines, the
        // raw rows need sources, lines and counts, and the page needs the raw rows together with
        // the detail count and charge position.
        GetParametersTRF();
        CreateReportFiles();
        GetSectionLineCounts();
        CreateRawData();
        CreatePage();
    });
}

void frmReportViewerTF::GetParametersTRF()
{
    reportingErrors(QStringLiteral("frmReportViewerTF.GetParametersTRF"),
                    [this] { state().engine.GetParametersTRF(strTmplateFileName()); });
}

void frmReportViewerTF::CreateReportFiles()
{
    reportingErrors(QStringLiteral("frmReportViewerTF.CreateReportFiles"),
                    [this] { state().engine.CreateReportFiles(strTmplateFileName()); });
}

void frmReportViewerTF::GetSectionLineCounts()
{
    reportingErrors(QStringLiteral("frmReportViewerTF.GetSectionLineCounts"),
                    [] { state().engine.GetSectionLineCounts(); });
}

void frmReportViewerTF::CreateRawData()
{
    reportingErrors(QStringLiteral("frmReportViewerTF.CreateRawData"), [this] {
        // Sends the engine's callback to this class's CreateSection with the references passed
        // straight through, so a change made there to the source or the row count reaches the
        // engine.
        state().engine.CreateRawData([this](QString& key, QString& key2, QString& source, qint32& number, qint32& rowCount) {
            CreateSection(key, key2, source, number, rowCount);
        });
    });
}

namespace {

// Read from the run state at each call and not kept, so formatting goes by the scales in force at
// that moment.
TextScales companyScales()
{
    return TextScales{rs().opt.op_var_AmtScale, rs().opt.op_var_QtyScale};
}

}  // namespace

// The first key is ignored; when the call comes from CreateRawData it is the same string object as
// strKey2.
void frmReportViewerTF::CreateSection(QString&, QString& strKey2, QString& strSource, qint32& lnSection,
                                      qint32& lnRowCount)
{
    reportingErrors(QStringLiteral("frmReportViewerTF.CreateSection"), [&] {
        // Guards the index that sectionLines uses below: 0 is the unused slot and 7 is past the
        // end of mT.
        if (lnSection < RH || lnSection > C)
            Raise(err::BadArgument, QStringLiteral("frmReportViewerTF"), QStringLiteral("Subscript out of range"));
        TextTemplate& engine = state().engine;
        TextSections sections(engine.mRaw, companyScales());
        // A template's SQL is anyone's who can write the Reports folder: it
        // runs as a report statement, where it can change nothing.
        const DbConn conn = lnRowCount > 0 && strSource != QLatin1String("NA") ? cnCompany() : DbConn();
        // A section with no lines, or one whose source is exactly "NA", comes here with a default
        // DbConn, and no company connection is asked for on its behalf.
        sections.CreateSection(strKey2, strSource, engine.sectionLines(lnSection), lnRowCount, conn,
                               strTmplateFileName());
    });
}

QString frmReportViewerTF::FormatReportData(const QString& strType, const QString& strValue, qint16 intWidth,
                                            qint16 intAlign)
{
    return TextSections::FormatReportData(strType, strValue, intWidth, intAlign, companyScales());
}

void frmReportViewerTF::InsertInNextRow(const QString& strPiece, qint16 intWidth, const QString& strType,
                                        qint16 intAlign, qint32 lnRow, qint32 lnCol, qint32 lnPiece,
                                        const QString& strKey)
{
    // The TextSections object lasts for this call only; what carries over between calls is mRaw in
    // the shared engine.
    TextSections sections(state().engine.mRaw, companyScales());
    sections.InsertInNextRow(strPiece, intWidth, strType, intAlign, lnRow, lnCol, lnPiece, strKey);
}

QString frmReportViewerTF::GetLineCount()
{
    return reportingErrors(
        QStringLiteral("frmReportViewerTF.GetLineCount"),
        [] { return TextPages::GetLineCount(state().engine.mRaw, state().engine.extents); }, QString());
}

void frmReportViewerTF::CreatePage()
{
    reportingErrors(QStringLiteral("frmReportViewerTF.CreatePage"), [this] {
        TextTemplate& e = state().engine;
        // Has to come before the loop below, which reads the extents this call is given to fill.
        const QString text = TextPages::CreatePage(e.mRaw, e.detailCount, e.chargePrintPos, e.extents);
        // The section counts become the printed rows' counts.
        const int byMark[] = {RH, PH, D, C, RF, PF};
        // The extents stand in print order, but rowCount goes by section number: extents[1] is the
        // page header, so its count goes to rowCount[3].
        for (int k = 0; k < 6; ++k) e.rowCount[byMark[k]] = e.extents[k].count;
        // Appended in one go: a build on a window that shows a report adds to it.
        QTextCursor cursor(rt->document());
        // A new cursor stands at the start of the document, so without this move the text would
        // land ahead of what is already shown. Using a cursor of its own also leaves the user's
        // selection from being replaced.
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
    });
}

// Prints what the box holds now, whether it came from a build, from setViewerText or from typing.
// An output name of "PPSP_FINAL" gives "PPSP_FINAL.txt".
void frmReportViewerTF::PrintToPrinterTF()
{
    reports::PrintTextFile(strOutputFileName() + QStringLiteral(".txt"), viewerText(),
                           QStringLiteral("frmReportViewerTF.PrintToPrinterTF"));
}

void frmReportViewerTF::cmdPrint_Click()
{
    reportingErrors(QStringLiteral("frmReportViewerTF.cmdPrint_Click"), [this] { PrintToPrinterTF(); });
}

void frmReportViewerTF::cmdClose_Click()
{
    reportingErrors(QStringLiteral("frmReportViewerTF.cmdClose_Click"), [this] {
        // The shared window goes through unload() so that it is forgotten before it closes. A
        // viewer constructed directly closes only itself and leaves the shared one alone.
        if (instance() == this) unload();
        else if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
        else close();
    });
}

QString frmReportViewerTF::viewerText() const
{
    // The box keeps lines, not their ends; a print file's lines end in CR LF.
    QString text = rt->document()->toRawText();
    // Raw text separates lines with U+2029, so the lines "A" and "B" become "A", CR LF, "B", with
    // nothing added after the last line.
    text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return text;
}

void frmReportViewerTF::setViewerText(const QString& text)
{
    // Replaces the whole text, where CreatePage adds to it.
    rt->setPlainText(text);
}
