#pragma once

#include "Db.h"

#include <QDate>
#include <QString>
#include <optional>

namespace ovik {

// The settings of one document type, as its DOCMST row holds them.
struct DocInfo {
    qint32 DocID = 0;
    QString TXNType;
    QString DocName;
    QString DocSName;
    qint32 DocNoStart = 0;  // 1 for a NULL column of an existing type
    QString DocNoRenumber;
    QString DocInvSign;     // "IN", "OUT" or empty
    qint32 DefPartyID = 0;
    qint32 DefAccID = 0;
    qint32 DefTmplID = 0;
    bool DocAnCatPrompt = false;
    bool DocEnable = false;
    QString DocNoPrefix;    // date pictures
    QString DocNoSuffix;
    QString DocNoSepChar;
    QString DocNoPrefixType;  // "AUTO", "MANUAL" or empty
    QString DocNoSuffixType;
    QString DocNoType;
};

// What the numbering service fills: the document-number box of a form.
// Kept here so that the data layer needs no widget.
class DocNoBox {
public:
    virtual ~DocNoBox() = default;
    virtual QString Prefix() const = 0;
    virtual void setPrefix(const QString& value) = 0;
    virtual QString Suffix() const = 0;
    virtual void setSuffix(const QString& value) = 0;
    // The number part as a number (0 when empty).
    virtual qint32 DocNoValue() const = 0;
    virtual void setDocNo(qint32 value) = 0;
    virtual QString SeperatorString() const = 0;
    virtual void setSeperatorString(const QString& value) = 0;
    virtual bool PrefixEnabled() const = 0;
    virtual void setPrefixEnabled(bool on) = 0;
    virtual bool SuffixEnabled() const = 0;
    virtual void setSuffixEnabled(bool on) = 0;
    virtual bool DocNoEnabled() const = 0;
    virtual void setDocNoEnabled(bool on) = 0;
};

// A number box without a widget: for a document opened without its form.
class PlainDocNoBox : public DocNoBox {
public:
    QString Prefix() const override { return prefix; }
    void setPrefix(const QString& v) override { prefix = v; }
    QString Suffix() const override { return suffix; }
    void setSuffix(const QString& v) override { suffix = v; }
    qint32 DocNoValue() const override { return no; }
    void setDocNo(qint32 v) override { no = v; }
    QString SeperatorString() const override { return sep; }
    void setSeperatorString(const QString& v) override { sep = v; }
    bool PrefixEnabled() const override { return prefixOn; }
    void setPrefixEnabled(bool on) override { prefixOn = on; }
    bool SuffixEnabled() const override { return suffixOn; }
    void setSuffixEnabled(bool on) override { suffixOn = on; }
    bool DocNoEnabled() const override { return noOn; }
    void setDocNoEnabled(bool on) override { noOn = on; }
    QString prefix, suffix, sep;
    qint32 no = 0;
    bool prefixOn = true, suffixOn = true, noOn = true;
};

}  // namespace ovik

namespace modData {

using ovik::DocInfo;

// The type's DOCMST row. NULL numbers give 0, NULL texts "", a NULL
// DocNoStart 1; an unknown type gives an empty record. A failure is
// reported and the record comes back as far as it was read.
DocInfo GetDocInfo(const QString& DocSName);

// Fills the number box of a document form. The prefix and suffix parts are
// enabled unless their type is "AUTO" and, where the document type has a
// picture, made from DocDate (none: empty). When the stored header of DocID
// has the prefix the box now shows, the stored number is shown; otherwise
// the next free number of the type, prefix and suffix. The number part is
// disabled for "AUTO", enabled for "MANUAL". SepChar receives the type's
// separator. A failure is reported and leaves the box as far as it was set.
void GetDocNoEx(const QString& DocSName, const QString& PrefixType, const QString& DocNoType,
                const QString& SuffixType, QString& SepChar, const std::optional<QDate>& DocDate,
                ovik::DocNoBox& DocNoBox, qint64 DocID);

// The next number of the type as one text, for forms with a single number
// box: prefix, largest number + 1 and suffix of the stored document that
// holds the largest number; with no document yet, the type's prefix, start
// number and suffix (pictures made from the working date). A failure is
// reported and gives "".
QString GetDocNo(const QString& DocSName);

// The next free number of the type for the prefix and suffix, as
// GetDocNoEx computes it; for a save whose number was taken meanwhile.
// Raises on a failed read.
qint32 NextDocNo(const ovik::DbConn& conn, const QString& DocSName, const QString& Prefix, const QString& Suffix);

}  // namespace modData
