-- Year database: the terms-and-conditions templates of the quotations.

-- A terms template: its id (held by a quotation's ChargeTmplID, a
-- quotation type's DefTmplID and DocTCs.TmpID) and the name its box shows.
CREATE TABLE TCTmpMST (
  TmpID int NOT NULL,
  TmpName nvarchar(50),
  CONSTRAINT PK_TCTmpMST PRIMARY KEY (TmpID)
);

-- The terms of a template in the order of RowSrNo: the caption shown, the
-- term's name (the mark of a template row in the grid, never saved), its
-- default value and its type code, saved with the value.
CREATE TABLE TCTmps (
  TmpID int NOT NULL,
  RowSrNo int NOT NULL,
  RowCaption nvarchar(100),
  RowName nvarchar(50),
  RowDefValue nvarchar(1000),
  RowType nvarchar(25),
  CONSTRAINT PK_TCTmps PRIMARY KEY (TmpID, RowSrNo)
);
