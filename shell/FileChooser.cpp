/*
 * Asks for a file to open, a file to save or a folder, through an installed chooser if there is
 * one and a Qt dialog otherwise. The three choosers are separate static locals, empty until set,
 * and each setter hands back the former one so that the caller can restore it.
 */
#include "FileChooser.h"

#include <QFileDialog>

namespace ovik::shell {

namespace {
FileChooser& chooser()
{
    static FileChooser c;
    return c;
}
FileChooser& saveChooser()
{
    static FileChooser c;
    return c;
}
FileChooser& folderChooser()
{
    static FileChooser c;
    return c;
}
}  // namespace

FileChooser setOpenFileChooser(FileChooser c)
{
    FileChooser old = chooser();
    // Setting an empty chooser brings the Qt dialog back.
    chooser() = std::move(c);
    return old;
}

QString chooseOpenFile(const FileRequest& r)
{
    if (chooser()) return chooser()(r);
    QString selected = r.selectedFilter;
    return QFileDialog::getOpenFileName(r.parent, r.title, r.folder, r.filters.join(QStringLiteral(";;")), &selected);
}

FileChooser setSaveFileChooser(FileChooser c)
{
    FileChooser old = saveChooser();
    saveChooser() = std::move(c);
    return old;
}

QString chooseSaveFile(const FileRequest& r)
{
    if (saveChooser()) return saveChooser()(r);
    // The static getSaveFileName() takes no default suffix, so a dialog object is set up instead.
    QFileDialog dlg(r.parent, r.title, r.folder, r.filters.join(QStringLiteral(";;")));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(r.defaultSuffix);
    if (!r.selectedFilter.isEmpty()) dlg.selectNameFilter(r.selectedFilter);
    if (!r.fileName.isEmpty()) dlg.selectFile(r.fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().constFirst();
}

FileChooser setFolderChooser(FileChooser c)
{
    FileChooser old = folderChooser();
    folderChooser() = std::move(c);
    return old;
}

QString chooseFolder(const FileRequest& r)
{
    if (folderChooser()) return folderChooser()(r);
    return QFileDialog::getExistingDirectory(r.parent, r.title, r.folder, QFileDialog::ShowDirsOnly);
}

}  // namespace ovik::shell
