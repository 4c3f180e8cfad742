#pragma once

#include "MasterDialogBase.h"

class QLineEdit;

// The category dialog: adds or edits one group of a master's tree.
class dlgTabCats : public MasterDialogBase {
    Q_OBJECT
public:
    explicit dlgTabCats(QWidget* parent = nullptr);
    ~dlgTabCats() override;

    // strMSTSrNo: the group's id; for a new one 0 unless the opener reserved it

    QLineEdit* txtMSTName = nullptr;  // text: the master as shown; "Tag": its list name
    QLineEdit* txtParent = nullptr;   // text: the parent's name; "Tag": its id
    QLineEdit* txtCatName = nullptr;

    void txtParent_Pick();
    bool IsDuplicate() override;
    bool IsValidate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void done(int r) override;
    void Form_Load2() override;
    void clearBoxes() override {}
    void leaveBeforeSave() override;
    void saveRecord() override;

private:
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
// The same from a master dialog's "New Group": refused without the Add
// right of the Groups window.
void NewGroupFromDialog(const QString& mstName, const QString& location);
