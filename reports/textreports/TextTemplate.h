#pragma once

#include "TextPages.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace ovik::textreports {

// The six sections of a text report, numbered as their columns of the
// section table.
enum Section : int { RH = 1, RF = 2, PH = 3, PF = 4, D = 5, C = 6 };

// The state of the text report engine and the template passes over it: the
// keyed settings, the section table mT (section n's line k at mT[n][k-1])
// and the row counts. Plain lists stand where the window had hidden grids.
class TextTemplate {
public:
    // The number a template's value holds: blanks, tabs and line feeds are
    // skipped anywhere; a sign, a fraction and an exponent, or "&H"/"&O"
    // digits; reading stops at the first character that cannot go on, and
    // no number gives 0. Rounded half to even; outside 32 bits it raises.
    static qint32 readNumber(const QString& text);
    // The detail count: readNumber's, refused above kMaxDetailCount (each
    // page builds that many lines).
    static constexpr qint32 kMaxDetailCount = 1000;
    static qint32 readDetailCount(const QString& text);
    // The template's file: the program folder's "Reports" and the name as
    // given; a name that is a path of its own is used as it is.
    static QString templatePath(const QString& name);
    // Its lines, read in the print encoding; raises when it cannot be read.
    static QStringList readTemplate(const QString& name);

    // The key pass: the detail count, the charge print position and the
    // six sources. Nothing for an empty name. A value out of range ends the
    // pass at its line (raising); the lines before it are kept.
    void GetParametersTRF(const QString& name);
    // The section pass: each section's lines into mT.
    void CreateReportFiles(const QString& name);
    // The six row counts from mT.
    void GetSectionLineCounts();
    // One call per section, in the order page assembly relies on: RH, PH,
    // D, C, RF, PF; the key twice, the source, the number, the row count,
    // all the engine's own values.
    using SectionCall =
        std::function<void(QString& key, QString& key2, QString& source, qint32& number, qint32& rowCount)>;
    void CreateRawData(const SectionCall& CreateSection);

    // Back to a fresh engine: empty texts and tables, 0 numbers.
    void clear();

    // Section n's lines, 1 to its line count (a line never stored is empty).
    QStringList sectionLines(int n) const;

    qint32 detailCount = 0;
    qint32 chargePrintPos = 0;
    std::array<QString, 7> source;      // by section number; 0 unused
    std::array<QStringList, 7> mT;      // by section number; 0 unused
    std::array<qint32, 7> mTCount{};    // each section's number of lines
    std::array<qint32, 7> rowCount{};   // by section number; 0 unused
    RawGrid mRaw;                       // the sections' output rows
    std::array<SectionExtent, 6> extents;  // where page assembly found each section
};

}  // namespace ovik::textreports
