#pragma once

#include <QVariantMap>
#include <QWidget>

class QGroupBox;
class QPushButton;
class QTableWidget;

// The users list: a child window of the main window that opens the rights
// editor for a new or an existing user, and removes users.
class frmUsers : public QWidget {
    Q_OBJECT
public:
    explicit frmUsers(QWidget* parent = nullptr);
    ~frmUsers() override;

    void Form_Load2();
    void SetListData();
    // The open list, if any.
    static frmUsers* current();
    // Loads the list the first time; later only brings it forward.
    static void open(const QVariantMap& args = {});

    QGroupBox* frMain;
    QTableWidget* ListVals;
    QGroupBox* frControls;
    QPushButton* cmdNew;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;
    QPushButton* cmdHelp;

public Q_SLOTS:
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The id and name of the current row; id 0 when the list is empty.
    qint32 currentId(QString* name = nullptr) const;
    bool mayManageUsers() const;
};

namespace ovik::companies {
// Makes the users list and the rights editor known to the shell.
void registerUserWindows();
}
