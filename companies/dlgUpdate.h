#pragma once

#include "Updates.h"

#include <QDialog>
#include <QElapsedTimer>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Ovik Update": shows what a patch or update file says about itself and
// runs it on the open year (and the system database).
class dlgUpdate : public QDialog {
    Q_OBJECT
public:
    explicit dlgUpdate(QWidget* parent = nullptr);

    QGroupBox* frame;
    QLabel* Label1;
    QLineEdit* txtPath;
    QToolButton* cmdPath;
    QTreeWidget* lstDetails;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // The list row of that key; nullptr when it is not shown.
    QTreeWidgetItem* detailRow(const QString& key) const;
    // The file whose details the list shows.
    const ovik::companies::UpdateFile& file() const { return file_; }

public Q_SLOTS:
    void cmdPath_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void readFile(const QString& path);
    void setProgress(int n, bool now);

    ovik::companies::UpdateFile file_;
    // False until a file is read, and after a cancelled browse.
    bool chosen_ = false;
    bool running_ = false;
    bool resized_ = false;
    QElapsedTimer repaint_;
};
