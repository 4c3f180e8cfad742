-- Year database: analysis categories and the documents' values of them.

-- One row per category. AnCatLevel "HEADER" or "DETAIL"; AnCatValueType
-- one of the eleven value types; AnCatMandetoy 1 when a value is required
-- (shown only); AnCatTXNType the document heads' codes it applies to, each
-- closed by ";" after a leading ";" (";II;QI;"). Names are unique; the
-- saves also refuse one that differs only in letter case.
CREATE TABLE AnCatMst (
  AnCatID int NOT NULL,
  AnCatName nvarchar(25) NOT NULL,
  AnCatSrNo int,
  AnCatLevel nvarchar(10),
  AnCatValueType nvarchar(30),
  AnCatAskAt nvarchar(10),
  AnCatMandetoy int,
  AnCatTXNType nvarchar(1000),
  AnCatParentID int,
  CONSTRAINT PK_AnCatMst PRIMARY KEY (AnCatID)
);
CREATE UNIQUE INDEX UQ_AnCatMst_Name ON AnCatMst (AnCatName);

-- The fixed values of "FIXED" categories; ValueID is unique over all
-- categories, ValueSrNo the value's row in the category dialog.
CREATE TABLE AnCatVals (
  ValueID int NOT NULL,
  AnCatID int NOT NULL,
  ValueName nvarchar(255),
  ValueSrNo int,
  CONSTRAINT PK_AnCatVals PRIMARY KEY (ValueID)
);
CREATE INDEX IX_AnCatVals_AnCatID ON AnCatVals (AnCatID);

-- A document's value of a category, one row per document and category:
-- ValueID the chosen row of the table the value type names (0: none
-- chosen; NULL for "ANY"), Value the free text of "ANY".
CREATE TABLE AnCatsDoc (
  DocID int NOT NULL,
  AnCatID int NOT NULL,
  ValueID int,
  Value nvarchar(255),
  DocLevel nvarchar(20),
  ColNo int,
  CONSTRAINT PK_AnCatsDoc PRIMARY KEY (DocID, AnCatID)
);
CREATE INDEX IX_AnCatsDoc_ValueID ON AnCatsDoc (ValueID);
