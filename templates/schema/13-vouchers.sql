-- Year database: the vouchers' tables.

-- Cheques of vouchers: one row per cheque, tied to a document (DocID) and
-- its posting line (SrNo).
CREATE TABLE Cheques (
  ChequeID int NOT NULL,
  DocID int NOT NULL,
  SrNo int NOT NULL DEFAULT 0,
  ChequeNo nvarchar(50),
  ChequeDate datetime,
  BankName nvarchar(100),
  Branch nvarchar(100),
  Amount decimal(19,4) NOT NULL DEFAULT 0,
  DrawnOn nvarchar(100),
  InvSign nvarchar(3),
  CONSTRAINT PK_Cheques PRIMARY KEY (ChequeID)
);
CREATE INDEX IX_Cheques_Doc ON Cheques (DocID, SrNo);

-- The extension rows of the vouchers: one row per voucher in the table of
-- its kind, found by DocID; the kind's custom fields are further columns of
-- it. TABSrNo is the row's own id.
CREATE TABLE TAB_PAY (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  CONSTRAINT PK_TAB_PAY PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_PAY_DocID ON TAB_PAY (DocID);
CREATE TABLE TAB_RCT (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  CONSTRAINT PK_TAB_RCT PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_RCT_DocID ON TAB_RCT (DocID);
CREATE TABLE TAB_CrN (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  CONSTRAINT PK_TAB_CrN PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_CrN_DocID ON TAB_CrN (DocID);
CREATE TABLE TAB_DrN (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  CONSTRAINT PK_TAB_DrN PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_DrN_DocID ON TAB_DrN (DocID);
CREATE TABLE TAB_JV (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  CONSTRAINT PK_TAB_JV PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_JV_DocID ON TAB_JV (DocID);
