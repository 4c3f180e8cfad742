-- Year database: the document tables.

-- Ledger postings: one row per account line of a document, a voucher or an
-- opening balance (DocSName 'OPBAL', DocID 0, SrNo 0). Not unique: opening
-- balances share their key columns.
CREATE TABLE ACCPST (
  DocSName nvarchar(10) NOT NULL,
  DocID int NOT NULL DEFAULT 0,
  SrNo int NOT NULL DEFAULT 0,
  ChargeType nvarchar(1) NOT NULL DEFAULT '',
  NarrID int NOT NULL DEFAULT 0,
  Narration nvarchar(255),
  Amount decimal(19,4) NOT NULL DEFAULT 0,
  AccID int NOT NULL,
  AccSign nvarchar(2) NOT NULL,
  RecnlFlg nvarchar(10),
  Remark nvarchar(255),
  RegColName nvarchar(50),
  RegSign nvarchar(1)
);
CREATE INDEX IX_ACCPST_Doc ON ACCPST (DocID, ChargeType, SrNo);
CREATE INDEX IX_ACCPST_AccDoc ON ACCPST (AccID, DocID, AccSign, Amount);
CREATE INDEX IX_ACCPST_AccSign ON ACCPST (AccID, AccSign, Amount);

-- The columns of the line grids: column ColSrNo (in order, the first the
-- serial column) of grid DocSName (a document type or a fixed grid name).
CREATE TABLE COLProp (
  DocSName nvarchar(25) NOT NULL,
  ColSrNo int NOT NULL,
  ColCaption nvarchar(50),
  ColWidth int,
  ColName nvarchar(50),
  ColAlignment int,
  ColDataType nvarchar(25),
  ColDataLength nvarchar(25),
  ColPrecision int,
  ColFormula nvarchar(255),
  ColLocked int,
  CONSTRAINT PK_COLProp PRIMARY KEY (DocSName, ColSrNo)
);
