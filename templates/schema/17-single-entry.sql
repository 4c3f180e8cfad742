-- Year database: the tables of the single-entry receipts and payments.

-- The extension rows of the one-line receipts and payments: one row per
-- voucher, found by DocID; a kind's custom fields are further columns of
-- it. TABSrNo is the row's own id, the key of those custom fields.
CREATE TABLE TAB_RCTS (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  CONSTRAINT PK_TAB_RCTS PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_RCTS_DocID ON TAB_RCTS (DocID);
CREATE TABLE TAB_PAYS (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  CONSTRAINT PK_TAB_PAYS PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_PAYS_DocID ON TAB_PAYS (DocID);
