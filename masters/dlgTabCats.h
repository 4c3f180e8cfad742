#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The category dialog: adds or edits one group of a master's tree.
class dlgTabCats : public QDialog {
    Q_OBJECT
public:
    explicit dlgTabCats(QWidget* parent = nullptr);
    ~dlgTabCats() override;

    qint32 strMSTSrNo = 0;  // the group's id; for a new one 0 unless the opener reserved it
    bool flgAdd = true;

    QLineEdit* txtMSTName = nullptr;  // text: the master as shown; "Tag": its list name
    QLineEdit* txtParent = nullptr;   // text: the parent's name; "Tag": its id
    QLineEdit* txtCatName = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Form_Load();
    void cmdSave_Click();
    void cmdCancel_Click();
    void txtParent_Pick();
    bool IsDuplicate();
    bool IsValidate();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void done(int r) override;

private:
    void Form_Load2();
    int heldLevel_ = 0;
    int heldGroupSrNo_ = 0;
    qint64 reserved_ = 0;  // an id this dialog reserved, given back at closing
};

// A new category of the master mstName from a master dialog's new-group
// button: the id reserved as New on "Groups" reserves it, under that lock,
// the category dialog opened with the master's name; both given back
// whatever happens. location names the button's handler in reports;
// caption is what the dialog shows as the master (mstName when empty).
void NewGroupOf(const QString& mstName, const QString& location, const QString& caption = {});
