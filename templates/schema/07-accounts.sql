-- Year database: the ledger accounts.

-- One row per ledger account (the id other tables keep as AccID, SAccID,
-- PAccID): its code and name, account and ledger type, whether the system
-- made it, its status and the name of its group.
CREATE TABLE TAB_AccMst (
  TabSrNo int NOT NULL,
  Code nvarchar(20),
  Name nvarchar(100),
  AccountType nvarchar(25),
  LedgerType nvarchar(25),
  IsSystemAccount nvarchar(1),
  Status nvarchar(10),
  AccGroup nvarchar(50),
  CONSTRAINT PK_TAB_AccMst PRIMARY KEY (TabSrNo)
);
-- Codes and names are looked up whole, letter case aside.
CREATE INDEX IX_AccMst_Code ON TAB_AccMst (Code);
CREATE INDEX IX_AccMst_Name ON TAB_AccMst (Name);

-- The ledger postings: one row per line a document or voucher posts to an
-- account (AccID = TAB_AccMst.TabSrNo), "Dr" or "Cr"; an account's opening
-- balance is its one row with DocSName 'OPBAL' and DocID 0.
CREATE TABLE ACCPST (
  DocSName nvarchar(10) NOT NULL,
  DocID int NOT NULL DEFAULT 0,
  SrNo int NOT NULL DEFAULT 0,
  ChargeType nvarchar(5),
  NarrID int NOT NULL DEFAULT 0,
  Narration nvarchar(255),
  RecnlFlg int NOT NULL DEFAULT 0,
  Remark nvarchar(255),
  Amount decimal(19,4) NOT NULL DEFAULT 0,
  AccID int NOT NULL DEFAULT 0,
  AccSign nvarchar(2),
  RegColName nvarchar(50),
  RegSign nvarchar(1)
);
CREATE INDEX IX_ACCPST_Doc ON ACCPST (DocSName, DocID);
CREATE INDEX IX_ACCPST_Acc ON ACCPST (AccID);

-- Stock locations (LocID of stock lines, DOCMST.DefLocID): name, group by
-- name and address.
CREATE TABLE TAB_Locations (
  TabSrNo int NOT NULL,
  LocName nvarchar(50),
  LocAddress nvarchar(1000),
  LocGroup nvarchar(25),
  CONSTRAINT PK_TAB_Locations PRIMARY KEY (TabSrNo)
);
CREATE UNIQUE INDEX UQ_Locations_Name ON TAB_Locations (LocName);
