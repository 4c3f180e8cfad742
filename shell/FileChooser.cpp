#include "FileChooser.h"

#include <QFileDialog>

namespace ovik::shell {

namespace {
FileChooser& chooser()
{
    static FileChooser c;
    return c;
}
}  // namespace

FileChooser setOpenFileChooser(FileChooser c)
{
    FileChooser old = chooser();
    chooser() = std::move(c);
    return old;
}

QString chooseOpenFile(const FileRequest& r)
{
    if (chooser()) return chooser()(r);
    QString selected = r.selectedFilter;
    return QFileDialog::getOpenFileName(r.parent, r.title, r.folder, r.filters.join(QStringLiteral(";;")), &selected);
}

}  // namespace ovik::shell
