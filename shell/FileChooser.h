#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace ovik::shell {

// What an open-file dialog is asked: its title, start folder, filters
// ("Patch (*.pat)") and the filter shown first.
struct FileRequest {
    QWidget* parent = nullptr;
    QString title;
    QString folder;
    QStringList filters;
    QString selectedFilter;
    QString fileName;       // save dialogs: the name offered
    QString defaultSuffix;  // save dialogs: added to a name typed without one
};

// The open-file dialogs go through here, so that tests can answer them.
// The chooser returns the chosen path, or an empty text when cancelled.
using FileChooser = std::function<QString(const FileRequest&)>;
FileChooser setOpenFileChooser(FileChooser chooser);  // returns the previous one
QString chooseOpenFile(const FileRequest& request);
// The save-file dialogs alike; the chooser returns the chosen path or "".
FileChooser setSaveFileChooser(FileChooser chooser);
QString chooseSaveFile(const FileRequest& request);
// The folder dialogs alike (title and start folder of the request); the
// chooser returns the chosen folder or "".
FileChooser setFolderChooser(FileChooser chooser);
QString chooseFolder(const FileRequest& request);

}  // namespace ovik::shell
