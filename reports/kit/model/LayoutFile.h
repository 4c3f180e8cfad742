#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace rk {

class Report;

// Our layout file (".rpx"): XML of the report's objects under their stored
// names and value forms (values a new object has are left out), pictures in
// base64, sub-reports' reports inline.
// The same text is the clipboard format. A file that cannot be opened
// raises error 53; one that cannot be read, error 380 naming the line, as
// does one that nests sub-reports deeper than kMaxSubReportDepth. A file or
// text above kMaxBytes is refused before it is read.
// Property names the kit does not know are skipped.
class LayoutFile {
public:
    static QString mimeType() { return QStringLiteral("application/x-ovik-report"); }
    static QString extension() { return QStringLiteral(".rpx"); }
    static constexpr qint64 kMaxBytes = 32LL * 1024 * 1024;

    static std::unique_ptr<Report> load(const QString& path);
    static void load(Report& into, const QString& path);
    static void save(const Report& report, const QString& path);

    static QByteArray toText(const Report& report);
    static std::unique_ptr<Report> fromText(const QByteArray& text);
};

}  // namespace rk
