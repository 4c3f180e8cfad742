-- Year database: the field sets of the custom-field grid.

-- One row per field shown in a field set (frmName, IncludeString), joined to
-- FIELDS on fldID and shown in ColNo order, 1, 2, 3 ... without gaps.
CREATE TABLE AutoForms (
  frmName nvarchar(50) NOT NULL,
  IncludeString nvarchar(50) NOT NULL DEFAULT '',
  fldID int NOT NULL,
  ColNo int NOT NULL,
  CONSTRAINT PK_AutoForms PRIMARY KEY (frmName, IncludeString, fldID)
);
CREATE UNIQUE INDEX UQ_AutoForms_ColNo ON AutoForms (frmName, IncludeString, ColNo);
