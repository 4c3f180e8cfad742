#include "frmReportViewerTF.h"

#include "FontSubstitutions.h"
#include "FormKit.h"
#include "SingleWindow.h"
#include "TextPrint.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>

using namespace ovik;
using namespace ovik::textreports;

namespace {

QPointer<frmReportViewerTF>& instance()
{
    static QPointer<frmReportViewerTF> w;
    return w;
}

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

}  // namespace

frmReportViewerTF::frmReportViewerTF(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmReportViewerTF"));
    setWindowTitle(QStringLiteral("Report Viewer"));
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
    instance() = w;
    w->Form_Load();
    return *w;
}

void frmReportViewerTF::unload()
{
    QPointer<frmReportViewerTF> w = instance();
    // Forgotten at once: the next caller loads a fresh window even before
    // this one is gone.
    instance().clear();
    if (!w) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
    else w->close();
}

frmReportViewerTF* frmReportViewerTF::open(const QVariantMap& args)
{
    TextViewerState& s = state();
    if (args.contains(viewerArgs::RPTID)) s.RPTID = args.value(viewerArgs::RPTID).toString();
    if (args.contains(viewerArgs::strTmplateFileName))
        s.strTmplateFileName = args.value(viewerArgs::strTmplateFileName).toString();
    if (args.contains(viewerArgs::strOutputFileName))
        s.strOutputFileName = args.value(viewerArgs::strOutputFileName).toString();
    const QStringList steps =
        args.contains(viewerArgs::Steps) ? args.value(viewerArgs::Steps).toStringList() : QStringList{viewerSteps::Show};
    for (const QString& step : steps) {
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
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->mdiArea()->setActiveSubWindow(sub);
        sub->showMaximized();
    } else if (isVisible()) {
        raise();
        activateWindow();
    } else {
        shell::showMaximizedChild(this);
    }
}

void frmReportViewerTF::MakePrintTF()
{
    reportingErrors(QStringLiteral("frmReportViewerTF.MakePrintTF"), [this] {
        if (strTmplateFileName().isEmpty()) return;
        // Each build starts afresh: the steps only add, and a value the new
        // template lacks must not be the previous report's.
        rt->clear();
        state().engine.clear();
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
        state().engine.CreateRawData([this](QString& key, QString& key2, QString& source, qint32& number, qint32& rowCount) {
            CreateSection(key, key2, source, number, rowCount);
        });
    });
}

void frmReportViewerTF::CreateSection(QString&, QString&, QString&, qint32&, qint32&)
{
    // The section's rows come with the section rows' engine.
}

void frmReportViewerTF::CreatePage()
{
    // The pages come with the page assembly.
}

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
        if (instance() == this) unload();
        else if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
        else close();
    });
}

QString frmReportViewerTF::viewerText() const
{
    // The box keeps lines, not their ends; a print file's lines end in CR LF.
    QString text = rt->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return text;
}

void frmReportViewerTF::setViewerText(const QString& text)
{
    rt->setPlainText(text);
}
