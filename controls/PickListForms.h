#pragma once

#include "PickList.h"

#include <QString>

class QObject;
class QWidget;

// The form side of the pick lists: the chosen text into the asking
// control, the dependent fill into the form's controls and field grids.
namespace ovik {

// How the field grid's cells are reached: row 0 holds the first field,
// column 1 its field name, column 10 its value.
class FieldGridAccess {
public:
    virtual ~FieldGridAccess() = default;
    virtual int Rows() const = 0;
    virtual QString TextMatrix(int row, int col) const = 0;
    virtual void setTextMatrix(int row, int col, const QString& text) = 0;
};

// A field grid without rows: for a document opened without its form.
class NoFieldRows : public FieldGridAccess {
public:
    int Rows() const override { return 0; }
    QString TextMatrix(int, int) const override { return {}; }
    void setTextMatrix(int, int, const QString&) override {}
};

}  // namespace ovik

namespace modData {

// Opens the pick list with these settings and waits. When a row was chosen
// (key and text both non-empty), Control's text becomes the chosen text.
void SetList(const QString& FormName, const QString& FieldName, const QString& ExtraFieldName,
             const QString& Query, const QString& KeyName, bool HideKey, const QString& StartValue,
             qint32 SelColNo, QObject* Control, const QString& CaptionList, const QString& ListCaption);

// Opens the list that LINKS defines for Control on Form (field name: the
// control's name + the trimmed suffix). ParamValue is a value for every
// "$P$" of the query, passed raw: it goes in as a text, never as SQL. No
// definition: both results "" and nothing shown. After a choice, the
// form's dependent controls are filled.
void SetListEx(QWidget* Form, QObject* Control, const QString& KeySuffix = {}, const QString& ParamValue = {},
               const QString& DefaultQuery = {}, const QString& DefaultValue = {},
               const QString& DefaultCaption = {});
// The same with a condition of data/ (DocAccountCondition) for "$P$".
void SetListEx(QWidget* Form, QObject* Control, const QString& KeySuffix, const ovik::ListCondition& Condition,
               const QString& DefaultQuery = {}, const QString& DefaultValue = {},
               const QString& DefaultCaption = {});

// The dependent fill: runs the query of Form's LINKS row (FieldName,
// ParentName) with "$P$" replaced by Key and puts the first row's columns
// into the controls the row names.
void FillSec(QWidget* Form, const QString& FieldName, const QString& ParentName, const QString& Key);

// Puts Value into the first control of Form named ControlName (a text box
// or a date picker), or into the value cell of a field grid's row of that
// field.
void FindInForm(QWidget* Form, const QString& ControlName, const QString& Value);

}  // namespace modData
