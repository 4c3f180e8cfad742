#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// The date presets of the report parameters dialog: from a preset's name
// and the working date, the range it proposes and which date boxes it
// offers. "This Quarter" and "Last Quarter" are rolling three-month
// windows ending with the working month and the third month before it.
namespace ovik::reports::DatePresets {

struct Range {
    QDate from, to;  // invalid: the boxes keep their dates ("Any")
    bool fromEnabled = false, toEnabled = false;
    bool fromShown = false, toShown = false;
    QString caption;  // follows the tab's caption
    bool andShown = false;
};

// The entries in list order.
const QStringList& entries();
// Nothing for a text that is no preset.
std::optional<Range> range(const QString& entry, const QDate& workingDate);

}  // namespace ovik::reports::DatePresets
