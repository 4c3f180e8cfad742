#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// The one path of every plain-text print: the text is written whole to a
// print file, then handed to the printer the settings name.
namespace ovik::reports {

// Starts a program without a shell and without waiting; false when it did
// not start. Tests put a recorder in its place.
using TextPrintLauncher = std::function<bool(const QString& program, const QStringList& arguments)>;
// Returns the previous launcher; an empty one restores the real start.
TextPrintLauncher setTextPrintLauncher(TextPrintLauncher launcher);

// The folder print files go to: the setting "TextPrint/Folder", else the
// program folder's "DOSPRINT".
QString textPrintFolder();

// Print files and text templates are single-byte text in the encoding of
// the setting "TextPrint/Encoding" (default ISO-8859-1); a character the
// encoding cannot hold is written as "?". Raises on an encoding it does not
// know.
QByteArray encodeTextPrint(const QString& text);
QString decodeTextPrint(const QByteArray& bytes);

// The lines of a plain text: a line ends at CR LF, at a lone CR or at a
// lone LF; the end of the last line starts no further line.
QStringList splitTextLines(const QString& text);

// Writes text to fileName in the print folder (replacing a file of that
// name), line ends and form feeds as given; the file's path. Raises when
// the folder or the file cannot be made.
QString writeTextPrintFile(const QString& fileName, const QString& text);

// Writes the file as writeTextPrintFile does, then, the first that is set:
// "TextPrint/Queue" (lp -d <queue> -o raw <file>), "TextPrint/Command" (the
// program and its arguments, the file's path appended), "TextPrint/Printer"
// (a printer by name, "*" the default one, or "pdf:" and a path). With none
// set, the file is the output. A failure is reported under location and
// gives false; nothing starts after a failed write.
bool PrintTextFile(const QString& fileName, const QString& text, const QString& location);

}  // namespace ovik::reports
