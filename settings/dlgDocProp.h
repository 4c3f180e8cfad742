/*
 * Declares the dialog that edits one document type. The opener passes its input through public
 * members: it sets strMSTSrNo and flgAdd, calls Form_Load and then runs the dialog, as runEditor
 * does for the document list. Form_Load has to come after the two members, because they tell it
 * what to load.
 */
#pragma once

#include "DocTypeEditor.h"

#include <QDialog>
#include <QList>

class PickBox;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;

// "Document Proprties": creates a document type or changes its settings.
class dlgDocProp : public QDialog {
    Q_OBJECT
public:
    explicit dlgDocProp(QWidget* parent = nullptr);
    ~dlgDocProp() override;

    qint32 strMSTSrNo = 0;  // the type's DocID; a save of a new type sets it
    // Goes together with strMSTSrNo: the document list sends 0 with true for a new type, and the
    // row's DocID with false for an edit.
    bool flgAdd = true;

    // The widget pointers are null until the controls are built, so code that runs before that has
    // to keep off them.
    QLineEdit* txtDocName = nullptr;
    QLineEdit* txtDocSName = nullptr;
    QCheckBox* chkPromptAnCat = nullptr;
    QTabBar* TabHead = nullptr;
    QList<QFrame*> frDetails;
    PickBox* txtTXNType = nullptr;
    PickBox* txtFormType = nullptr;
    QCheckBox* chkInv = nullptr;
    QLabel* lblInvSign = nullptr;
    PickBox* txtInvSign = nullptr;
    QCheckBox* chkAcc = nullptr;
    QLabel* lblAccSign = nullptr;
    PickBox* txtAccSign = nullptr;
    PickBox* txtDefParty = nullptr;
    PickBox* txtDefAcc = nullptr;
    PickBox* txtDefTemplate = nullptr;
    PickBox* txtDefLoc = nullptr;
    PickBox* txtPrnFormat = nullptr;
    QCheckBox* chkPrefixType = nullptr;
    QLineEdit* txtDocNoPrefix = nullptr;
    QCheckBox* chkDocNoType = nullptr;
    QLineEdit* txtDocNoStart = nullptr;
    QCheckBox* chkSuffixType = nullptr;
    QLineEdit* txtDocNoSuffix = nullptr;
    QLineEdit* txtDocNoSepChar = nullptr;
    QLineEdit* txtDocNoRenumber = nullptr;
    QListWidget* lstHAccCode = nullptr;
    QListWidget* lstDAccCode = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Loads the type the members name (the opener calls it once they are set).
    void Form_Load();

    bool IsDuplicate();
    bool IsValidate();
    void initCtls();
    void SetAccCode(const QString& DocAccountString, const QString& strListType);
    void CheckHAccEle(const QString& strEleName);
    void CheckDAccEle(const QString& strEleName);
    QString GetHAccCode() const;
    QString GetDAccCode() const;

    void TabHead_BeforeClick();
    void TabHead_Click(int index);  // counted from 1
    void cmdSave_Click();
    void cmdCancel_Click();
    void chkInv_Click();
    void chkAcc_Click();

private:
    void loadType();
    void pickFor(PickBox* box, ovik::settings::EditorList list, const QString& handler);
    // Returned by value, so a caller needs the full type from DocTypeEditor.h and not just a
    // forward declaration.
    ovik::settings::DocTypeDetails details() const;
    int leavingPage_ = 0;
};
