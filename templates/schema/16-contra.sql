-- Year database: the tables of the contra vouchers (cash deposit, cash
-- withdrawal, cash transfer, bank transfer).

-- The extension rows of the contra vouchers: one row per voucher in the
-- table of its kind, found by DocID; the kind's custom fields are further
-- columns of it. A cash voucher's row is keyed by its document id, a bank
-- transfer's by an id of its own.
CREATE TABLE TAB_CD (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  CONSTRAINT PK_TAB_CD PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_CD_DocID ON TAB_CD (DocID);
CREATE TABLE TAB_CW (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  CONSTRAINT PK_TAB_CW PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_CW_DocID ON TAB_CW (DocID);
CREATE TABLE TAB_CT (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  CONSTRAINT PK_TAB_CT PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_CT_DocID ON TAB_CT (DocID);
CREATE TABLE TAB_BT (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  CONSTRAINT PK_TAB_BT PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_BT_DocID ON TAB_BT (DocID);

-- The bank details of a bank account (AccountID: TAB_AccMst.TabSrNo),
-- shown on the contra vouchers whose header account it is; the first row
-- of an account counts.
CREATE TABLE TAB_Banks (
  AccountID int NOT NULL,
  BankName nvarchar(100),
  Branch nvarchar(100),
  AccountNo nvarchar(50)
);
CREATE INDEX IX_TAB_Banks_Account ON TAB_Banks (AccountID);
