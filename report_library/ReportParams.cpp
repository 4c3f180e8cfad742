/*
 * Keeps a thread's report parameters and turns its kept record selection into the filter of a
 * query. ReadParams cuts the parameter text into items and stores the known ones in the calling
 * thread's ReportParams; WrapQuery takes the selection from that same object. Neither of them
 * empties it, so what an earlier request left on the thread stays in force until it is replaced.
 */
#include "ReportParams.h"

#include "LibraryParamText.h"
#include "model/KitError.h"

namespace ovik::report_library {

namespace {

// Blanks only, as the parameter text is written.
QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ') ++b;
    while (e > b && s[e - 1] == u' ') --e;
    return s.mid(b, e - b);
}

// Whether the text holds ";" outside '...', "..." and [...].
bool semicolonOutsideQuotes(const QString& s)
{
    // The character that ends the quoted text being read, null outside one. A quote of another
    // kind met in between counts as plain text.
    QChar close;
    for (const QChar ch : s) {
        if (!close.isNull()) {
            if (ch == close) close = QChar();  // a doubled quote closes and reopens
            continue;
        }
        if (ch == u'\'') close = u'\'';
        else if (ch == u'"') close = u'"';
        else if (ch == u'[') close = u']';
        else if (ch == u';') return true;
    }
    return false;
}

}  // namespace

ReportParams& reportParams()
{
    thread_local ReportParams params;
    return params;
}

const QStringList& knownParamKeys()
{
    static const QStringList keys{u"CompanyName"_qs, u"CompanySName"_qs, u"Address"_qs, u"TelNo"_qs,
                                  u"FAXNo"_qs,       u"Email"_qs,        u"Web"_qs,     u"VATNo"_qs,
                                  u"CSTNo"_qs,       u"SSTNo"_qs,        u"ECCNo"_qs,   u"PANNo"_qs,
                                  u"FromDate"_qs,    u"ToDate"_qs,       u"AsOnDate"_qs, u"LoginDate"_qs};
    return keys;
}

void ReadParams(const QString& strParams)
{
    const QStringList pieces = strParams.split(u"%>;"_qs);
    ReportParams& kept = reportParams();
    // The text after the last "%>;" is never an item.
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        if (trimBlanks(pieces[i]).isEmpty()) continue;
        QString item = trimBlanks(pieces[i]).remove(u"<%"_qs);
        item = trimBlanks(item).remove(u"%>"_qs);
        if (item.isEmpty()) throw rk::KitError::of(rk::err::SubscriptOutOfRange);
        // Cut before the escapes are turned back: "CompanyName|A%7CB" gives two parts and then the
        // value "A|B". Turned back first, it would be cut to "A".
        const QStringList parts = item.split(u'|');
        // Tested before the number of parts, so an unknown key without "|" is passed over and
        // raises nothing.
        if (!knownParamKeys().contains(parts[0])) continue;
        if (parts.size() < 2) throw rk::KitError::of(rk::err::SubscriptOutOfRange);
        kept.values.insert(parts[0], reports::paramValueOfText(parts[1]));
    }
}

QString WrapQuery(const QString& query, const QString& ordering)
{
    ReportParams& kept = reportParams();
    if (kept.selection.isEmpty()) return u"Select * from ("_qs + query + u") XXXX "_qs + ordering;
    kept.selection.remove(u'{').remove(u'}');
    if (semicolonOutsideQuotes(kept.selection))
        throw rk::KitError(5, u"The record selection is refused: it holds \";\" outside a quoted text: "_qs + kept.selection);
    return u"Select * from ("_qs + query + u") XXXX "_qs + u" WHERE "_qs + kept.selection + ordering;
}

}  // namespace ovik::report_library
