#include "Updates.h"

#include "DbAdmin.h"
#include "ModCrypto.h"
#include "OvikError.h"
#include "RecordStore.h"
#include "Settings.h"
#include "Transaction.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

namespace ovik::companies {

namespace {

const QString kEnd = QStringLiteral("#<END>");

DetailRow statusRow(const QString& value)
{
    return {QStringLiteral("File_Status"), QStringLiteral("File Status"), value};
}

[[noreturn]] void cannotOpen(const QString& path)
{
    Raise(err::FileError, AppTitle, QStringLiteral("The file \"%1\" could not be opened.").arg(path));
}

// The lines of a patch, one byte one character; the break after the last
// line is no line of its own.
QStringList patchLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) cannotOpen(path);
    QString text = QString::fromLatin1(f.readAll());
    if (text.endsWith(u'\n')) {
        text.chop(1);
        if (text.endsWith(u'\r')) text.chop(1);
    }
    QStringList lines = text.split(u'\n');
    for (QString& l : lines)
        if (l.endsWith(u'\r')) l.chop(1);
    return lines;
}

// The header tags in the order their rows are added. False when a tag has
// no closing "]": the rows found before it stay.
bool readHeader(const QString& header, QList<DetailRow>& rows)
{
    static const struct {
        const char* tag;
        const char* key;
        const char* text;
    } tags[] = {{"[Version:", "Version", "Version"},
                {"[Release Date:", "Release_Date", "Release Date"},
                {"[Patch By:", "Patch_By", "Patch By"},
                {"[Patch For:", "Patch_For", "Patch For"},
                {"[Warning:", "Warning", "Warning"}};
    for (const auto& t : tags) {
        const QString tag = QString::fromLatin1(t.tag);
        const qsizetype at = header.indexOf(tag);
        if (at < 0) continue;
        const qsizetype from = at + tag.size();
        const qsizetype end = header.indexOf(u']', from);
        if (end < 0) return false;
        rows << DetailRow{QString::fromLatin1(t.key), QString::fromLatin1(t.text), header.mid(from, end - from)};
    }
    return true;
}

bool hasColumns(const DbConn& c, const QString& table, const QStringList& wanted)
{
    const QStringList have = c.dialect().columns(c, table);
    for (const QString& w : wanted)
        if (!have.contains(w, Qt::CaseInsensitive)) return false;
    return true;
}

QStringList queries(const DbConn& c, const QString& table)
{
    QStringList out;
    QSqlQuery q = c.exec(QStringLiteral("SELECT Qry FROM ") + table + QStringLiteral(" ORDER BY SrNo"));
    while (q.next())
        if (!q.value(0).isNull()) out << q.value(0).toString();
    return out;
}

}  // namespace

UpdateKind KindOfFile(const QString& path)
{
    const QString ext = path.right(4).toUpper();
    if (ext == u".PAT") return UpdateKind::Patch;
    if (ext == u".UPD") return UpdateKind::Update;
    return UpdateKind::None;
}

UpdateFile ReadPatchFile(const QString& path)
{
    UpdateFile f;
    f.kind = UpdateKind::Patch;
    f.path = path;
    const QStringList lines = patchLines(path);
    const QString& header = lines.first();
    bool ok = readHeader(header, f.rows) && header.startsWith(u'#') && lines.size() >= 2 && lines.last() == kEnd;

    const QString key1 = Config::CryptoKey1(), key2 = Config::CryptoKey2();
    QString buffer;
    bool statementSeen = false;
    for (qsizetype i = 1; ok && i + 1 < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(u'#')) {
            // Between the header and the first statement no comment may stand.
            if (!statementSeen) ok = false;
            continue;
        }
        statementSeen = true;
        const QString plain = ModCrypto::Scramble(line, key1, key2);
        buffer += plain;
        if (plain.contains(u';')) {
            f.companyBatches << buffer;
            buffer.clear();
        }
    }
    // Text after the last ";" line would never run.
    if (!buffer.trimmed().isEmpty()) ok = false;
    f.ok = ok;
    if (!ok) f.companyBatches.clear();
    f.rows << statusRow(ok ? kFileOk : kInvalidFile);
    return f;
}

UpdateFile ReadUpdateFile(const QString& path)
{
    UpdateFile f;
    f.kind = UpdateKind::Update;
    f.path = path;
    if (!QFileInfo(path).isFile()) cannotOpen(path);
    try {
        ScopedConnection c(ConnectionSpec::sqliteFile(path, true));
        const QStringList info = {QStringLiteral("PatchName"), QStringLiteral("PatchVersion"),
                                  QStringLiteral("ReleaseDate"), QStringLiteral("CnComp"),
                                  QStringLiteral("CnDate"),    QStringLiteral("Warnings")};
        const QStringList rows = {QStringLiteral("SrNo"), QStringLiteral("Qry")};
        if (!hasColumns(c.conn(), QStringLiteral("INF"), info) || !hasColumns(c.conn(), QStringLiteral("SYS"), rows) ||
            !hasColumns(c.conn(), QStringLiteral("DB0"), rows)) {
            f.rows << statusRow(kInvalidFile);
            return f;
        }
        QSqlQuery q = c->exec(QStringLiteral("SELECT ") + info.join(QStringLiteral(", ")) + QStringLiteral(" FROM INF"));
        if (q.next()) {
            // Shown in this order: name, version, date, companies, range, warnings.
            static const struct {
                const char* key;
                const char* text;
                int column;
            } shown[] = {{"PatchName", "Update Name", 0}, {"Version", "Version", 1},   {"ReleaseDate", "Release Date", 2},
                         {"CnComp", "Companies", 3},      {"CnDate", "Date Range", 4}, {"Warnings", "Warnings", 5}};
            for (const auto& s : shown)
                f.rows << DetailRow{QString::fromLatin1(s.key), QString::fromLatin1(s.text), q.value(s.column).toString()};
        }
        f.systemBatches = queries(c.conn(), QStringLiteral("SYS"));
        f.companyBatches = queries(c.conn(), QStringLiteral("DB0"));
        f.ok = true;
    } catch (const OvikException&) {
        // Not a database of ours, or one that cannot be read.
        f = UpdateFile{};
        f.kind = UpdateKind::Update;
        f.path = path;
        f.rows << statusRow(kInvalidFile);
    }
    return f;
}

UpdateFile ReadFile(const QString& path)
{
    switch (KindOfFile(path)) {
    case UpdateKind::Patch: return ReadPatchFile(path);
    case UpdateKind::Update: return ReadUpdateFile(path);
    case UpdateKind::None: break;
    }
    Raise(err::BadArgument, AppTitle, QStringLiteral("\"%1\" is neither a patch nor an update file.").arg(path));
}

QByteArray WritePatch(const QString& header, const QStringList& statementLines)
{
    const QString key1 = Config::CryptoKey1(), key2 = Config::CryptoKey2();
    QByteArray out = header.toLatin1() + "\r\n";
    for (const QString& line : statementLines) {
        const QString s = ModCrypto::Scramble(line, key1, key2);
        // Such a line would read back as a comment or as two lines.
        if (s.startsWith(u'#') || s.contains(u'\r') || s.contains(u'\n'))
            Raise(err::BadArgument, AppTitle, QStringLiteral("This line cannot be written to a patch file."), line);
        out += s.toLatin1() + "\r\n";
    }
    return out + kEnd.toLatin1() + "\r\n";
}

int ApplyUpdate(const UpdateFile& file, const DbConn& sys, const DbConn& company,
                const std::function<void(int)>& progress)
{
    if (!file.ok) Raise(err::BadArgument, AppTitle, kInvalidFile, file.path);
    std::optional<TransactionScope> sysTx, companyTx;
    if (!file.systemBatches.isEmpty()) sysTx.emplace(sys);
    if (!file.companyBatches.isEmpty()) companyTx.emplace(company);
    int n = 0;
    auto run = [&](const DbConn& conn, const QStringList& batches) {
        for (const QString& b : batches) {
            DbAdmin::executeDdl(conn, b);
            ++n;
            if (progress) progress(n);
        }
    };
    run(sys, file.systemBatches);
    run(company, file.companyBatches);
    if (companyTx) companyTx->commit();
    if (sysTx) sysTx->commit();
    // A file may change FIELDS.
    modData::InvalidateFieldCache();
    return n;
}

}  // namespace ovik::companies
