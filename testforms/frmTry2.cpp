/*
 * Puts a rich text box, a grid and several input controls on one window to exercise them.
 * Form_Load fills the document number, then the text, then the grid, in separate guarded steps.
 * Command2 and Command3 toggle a character format by asking allOf about the selection and passing
 * the opposite to applyToSelection. Command4 replaces a marker in the text and writes the box to
 * the file that loadFile reads. SetNextRow and SetPrevRow wrap the grid's current cell between
 * rows and finish through ShowTxts.
 */
#include "frmTry2.h"

#include "Conversions.h"
#include "DateBox.h"
#include "DocNo.h"
#include "FormKit.h"
#include "ItemGrid.h"
#include "Messages.h"
#include "OvikError.h"
#include "Paths.h"
#include "TestForms.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStyle>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

using namespace ovik;
using namespace ovik::testforms;

namespace {

constexpr int kGridSize = 50;

QRect twips(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

// Whether every character of the selection (the typing format without one)
// has the property.
bool allOf(const QTextEdit* box, const std::function<bool(const QTextCharFormat&)>& has)
{
    const QTextCursor c = box->textCursor();
    // With nothing selected, the format that the next typed character would get decides.
    if (!c.hasSelection()) return has(box->currentCharFormat());
    const int start = c.selectionStart(), end = c.selectionEnd();
    // Starts at the paragraph holding the selection's start and stops at the first one beginning
    // at or past its end.
    for (QTextBlock b = box->document()->findBlock(start); b.isValid() && b.position() < end; b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // The selection is half open. For 5 to 8, a fragment covering 0 to 5 is skipped since
            // 0 + 5 <= 5, and one starting at 8 since 8 >= 8; merely touching does not count.
            if (f.position() + f.length() <= start || f.position() >= end) continue;
            if (!has(f.charFormat())) return false;
        }
    // Also the answer when no fragment overlaps, as when just a paragraph break is selected.
    return true;
}

// Merging changes the properties set in f and leaves the rest, so making text bold keeps its
// underline. Without a selection, the format goes to what is typed next.
void applyToSelection(QTextEdit* box, const QTextCharFormat& f)
{
    QTextCursor c = box->textCursor();
    if (c.hasSelection()) c.mergeCharFormat(f);
    box->mergeCurrentCharFormat(f);
}

}  // namespace

frmTry2::frmTry2(QWidget* parent) : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTry2"));
    setWindowTitle(QStringLiteral("Try"));
    const QFont font = verdana();
    setFont(font);
    Text1 = lineEdit(this, QStringLiteral("Text1"));
    Text1->setText(QStringLiteral("Text1"));
    Text1->setGeometry(twips(7860, 30, 1425, 345));
    DocNo1 = new DocNo(this);
    DocNo1->setObjectName(QStringLiteral("DocNo1"));
    DocNo1->setGeometry(twips(2520, 510, 3075, 345));
    Command2 = button(this, QStringLiteral("Command2"), QStringLiteral("Command2"));
    Command2->setGeometry(twips(390, 150, 1035, 345));
    Command3 = button(this, QStringLiteral("Command3"), QStringLiteral("Command3"));
    Command3->setGeometry(twips(1740, 120, 1125, 315));
    Command4 = button(this, QStringLiteral("Command4"), QStringLiteral("Command4"));
    Command4->setGeometry(twips(3060, 60, 1755, 435));
    Command1 = button(this, QStringLiteral("Command1"), QString());
    Command1->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    Command1->setGeometry(twips(1440, 6450, 1155, 405));
    rt = new QTextEdit(this);
    rt->setObjectName(QStringLiteral("rt"));
    rt->setGeometry(twips(420, 720, 10755, 8085));
    rt->document()->setDefaultFont(font);
    rt->setPlainText(QStringLiteral("rt"));
    // Lies within the area of rt, which spans 720 to 8805 twips down. Later siblings are stacked
    // on top, so this box, the grid and IGS must be created after rt to stay visible.
    DateBox1 = new DateBox(this);
    DateBox1->setObjectName(QStringLiteral("DateBox1"));
    DateBox1->setFont(font);
    DateBox1->setGeometry(twips(8280, 780, 1995, 315));
    DTPicker1 = dateEdit(this, QStringLiteral("DTPicker1"), ScreenDateFormat);
    DTPicker1->setGeometry(twips(8340, 390, 1935, 345));
    ListVals = new QTableWidget(kGridSize, kGridSize, this);
    ListVals->setObjectName(QStringLiteral("ListVals"));
    ListVals->horizontalHeader()->hide();
    ListVals->verticalHeader()->hide();
    ListVals->setGeometry(twips(2610, 5940, 7785, 4815));
    for (int c = 0; c < kGridSize; ++c) {  // the fixed row
        auto* i = new QTableWidgetItem;
        // Enabled alone: cells of row 0 can be neither selected nor edited, and the button colour
        // below makes them look like a header.
        i->setFlags(Qt::ItemIsEnabled);
        i->setBackground(palette().button());
        ListVals->setItem(0, c, i);
    }
    // The first cell below the fixed row.
    ListVals->setCurrentCell(1, 0);
    IGS = new ItemGrid(this);
    IGS->setObjectName(QStringLiteral("IGS"));
    IGS->setVerifyLockeBeforeDelete(false);
    IGS->setGeometry(twips(7680, 3030, 6615, 4965));
    resize(twipsToPixels(11880), twipsToPixels(9090));
    connect(Command2, &QPushButton::clicked, this, &frmTry2::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmTry2::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmTry2::Command4_Click);
}

// loadFile and saveFile both take the path from here, so what Command4 saves is what the next load
// reads.
QString frmTry2::richTextFile()
{
    return Paths::inProgramFolder(QStringLiteral("\\reports\\tmp.Ovik2"));
}

void frmTry2::Form_Load()
{
    reportingErrors(QStringLiteral("frmTry2.Form_Load"), [this] {
        DocNo1->setPrefix(QStringLiteral("CASH"));
        DocNo1->setDocNo(1);
        DocNo1->setSuffix(QStringLiteral("2005"));
        // The number is composed from the three parts, so they are set before it is read.
        MsgBox(DocNo1->FullDocNo());
    });
    // A missing file is reported; the box keeps its first line and the
    // grid is still written.
    reportingErrors(QStringLiteral("frmTry2.Form_Load"), [this] { loadFile(); });
    reportingErrors(QStringLiteral("frmTry2.Form_Load"), [this] {
        const int h = twipsToPixels(700);
        ListVals->verticalHeader()->setMinimumSectionSize(h);
        ListVals->verticalHeader()->setDefaultSectionSize(h);
        // Writes to the diagonal cells (1, 1) and (2, 2), clear of the fixed row.
        for (int r = 1; r <= 2; ++r) {
            auto* i = new QTableWidgetItem(QStringLiteral("TEST"));
            i->setTextAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            ListVals->setItem(r, r, i);
        }
    });
}

// The content decides between rich and plain text, not the file's name. The box is touched only
// after the file has been opened and read.
void frmTry2::loadFile()
{
    QFile f(richTextFile());
    if (!f.open(QIODevice::ReadOnly))
        Raise(err::FileError, QStringLiteral("frmTry2"),
              QStringLiteral("The file %1 could not be read: %2").arg(QDir::toNativeSeparators(f.fileName()), f.errorString()));
    const QString text = QString::fromUtf8(f.readAll());
    // Leading white space is dropped before the test, and 14 characters are ample for the longer
    // mark, "<!DOCTYPE", which has 9. Text saved from toHtml() begins with that mark and so comes
    // back as rich text.
    const QString head = text.trimmed().left(14);
    if (head.startsWith(QLatin1String("<!DOCTYPE"), Qt::CaseInsensitive) || head.startsWith(QLatin1String("<html"), Qt::CaseInsensitive))
        rt->setHtml(text);
    else
        rt->setPlainText(text);
}

void frmTry2::saveFile()
{
    const QString path = richTextFile();
    // QSaveFile puts its temporary file in the target folder, so the folder has to exist before
    // open.
    Paths::makeFolder(QFileInfo(path).path());
    QSaveFile f(path);
    // Evaluated left to right, stopping at the first failure. The old file is replaced only by
    // commit(), so a failed open or write leaves it as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(rt->toHtml().toUtf8()) < 0 || !f.commit())
        Raise(err::FileError, QStringLiteral("frmTry2"),
              QStringLiteral("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(path), f.errorString()));
}

void frmTry2::Command2_Click()
{
    reportingErrors(QStringLiteral("frmTry2.Command2_Click"), [this] {
        // Weights above Bold count as bold too. A partly bold selection gives false, so the first
        // click makes all of it bold and the second makes it normal.
        const bool bold = allOf(rt, [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; });
        QTextCharFormat f;
        f.setFontWeight(bold ? QFont::Normal : QFont::Bold);
        applyToSelection(rt, f);
    });
}

void frmTry2::Command3_Click()
{
    reportingErrors(QStringLiteral("frmTry2.Command3_Click"), [this] {
        const bool underlined = allOf(rt, [](const QTextCharFormat& f) { return f.fontUnderline(); });
        QTextCharFormat f;
        f.setFontUnderline(!underlined);
        applyToSelection(rt, f);
    });
}

void frmTry2::Command4_Click()
{
    reportingErrors(QStringLiteral("frmTry2.Command4_Click"), [this] {
        // Searches from the start of the document at each click; markers already replaced no
        // longer match, so repeated clicks work down the text.
        QTextCursor found = rt->document()->find(QStringLiteral("$SrNo$"));
        if (!found.isNull()) {
            // Counts paragraphs from 0, not wrapped lines.
            MsgBox(QStringLiteral("Word found on line ") + QString::number(found.blockNumber()));
            rt->setTextCursor(found);
            // Inserting over the cursor's selection replaces the marker, six characters for six,
            // so later text keeps its position.
            found.insertText(QStringLiteral("000000"));
        } else {
            MsgBox(QStringLiteral("Word not found."));
        }
        // Runs whether or not the marker was found, so other edits in the box are saved as well.
        saveFile();
    });
}

void frmTry2::SetNextRow()
{
    reportingErrors(QStringLiteral("frmTry2.SetNextRow"), [this] {
        const int row = ListVals->currentRow(), col = ListVals->currentColumn();
        // From (3, 49) the move is to (4, 1); column 0 is passed over. In the last row, or with no
        // current cell (-1, -1), nothing moves.
        if (col == ListVals->columnCount() - 1 && row < ListVals->rowCount() - 1) {
            ListVals->setCurrentCell(row + 1, 1);
            ShowTxts(ListVals->currentColumn());
        }
    });
}

void frmTry2::SetPrevRow()
{
    reportingErrors(QStringLiteral("frmTry2.SetPrevRow"), [this] {
        const int row = ListVals->currentRow(), col = ListVals->currentColumn();
        // The reverse: (4, 1) goes to (3, 49). Requiring a row above 1 keeps the current cell out
        // of the fixed row.
        if (col == 1 && row > 1) {
            ListVals->setCurrentCell(row - 1, ListVals->columnCount() - 1);
            ShowTxts(ListVals->currentColumn());
        }
    });
}

void frmTry2::ShowTxts(int col)
{
    reportingErrors(QStringLiteral("frmTry2.ShowTxts"), [this, col] {
        // Nothing uses the cells' places; only the column comes back.
        ListVals->setCurrentCell(ListVals->currentRow(), col);
    });
}
