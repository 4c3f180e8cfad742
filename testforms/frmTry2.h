#pragma once

#include <QWidget>

class DateBox;
class DocNo;
class ItemGrid;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;

// "Try": a developer's window trying out the program's own controls (the
// document-number box, the date box) beside a rich text box and a grid; the
// rich text is read from and saved to one file.
class frmTry2 : public QWidget {
    Q_OBJECT
public:
    explicit frmTry2(QWidget* parent = nullptr);

    // "reports/tmp.Ovik2" under the program's folder.
    static QString richTextFile();

    QLineEdit* Text1 = nullptr;
    DocNo* DocNo1 = nullptr;
    QPushButton* Command1 = nullptr;  // a picture button, no handler
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QTextEdit* rt = nullptr;
    DateBox* DateBox1 = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QTableWidget* ListVals = nullptr;  // 50 x 50, row 0 fixed
    ItemGrid* IGS = nullptr;

    void Form_Load();
    void Command2_Click();  // bold on the selection, or off when all of it is bold
    void Command3_Click();  // the same with underline
    void Command4_Click();  // the next "$SrNo$" becomes "000000"; the file saved
    void DTPicker1_Click() {}
    // On ListVals: past the last column to the next row, before the first
    // to the previous one.
    void SetNextRow();
    void SetPrevRow();
    void ShowTxts(int col);

private:
    void loadFile();
    void saveFile();
};
