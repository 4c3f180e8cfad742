-- Year database: bills of material (a finished item, the quantity a run
-- makes, and the lines of that run).

-- One row per bill. ItemID the finished item (TAB_NarrMst.TabSrNo, 0 when
-- none); Version 1 on insert, raised by every later save; BOMTaxTmplID 0,
-- never read. Names are unique, letter case aside (the column's collation).
CREATE TABLE TAB_BOMMST (
  TabSrNo int NOT NULL,
  BOMName nvarchar(50) NOT NULL,
  BOMDate date,
  ItemID int NOT NULL DEFAULT 0,
  Quantity decimal(19,4) NOT NULL DEFAULT 0,
  Unit nvarchar(25),
  Version int NOT NULL DEFAULT 1,
  BOMStatus nvarchar(25),
  BOMTaxTmplID int NOT NULL DEFAULT 0,
  BOMRemark nvarchar(255),
  CONSTRAINT PK_TAB_BOMMST PRIMARY KEY (TabSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_BOMMST_Name ON TAB_BOMMST (BOMName);
CREATE INDEX IX_TAB_BOMMST_ItemID ON TAB_BOMMST (ItemID);

-- One row per line of a bill. InvSign "OUT" an item the run consumes, "IN"
-- a by-product; DetSrNo the line's position among its bill's lines of the
-- same sign (gaps stay); Narration the item's name when saved. The line
-- dialog leaves Wastage and Rate 0 (its cost is carried by its process
-- rows); the two-grid dialog types them into the line.
CREATE TABLE TAB_BOMDET (
  TabSrNo int NOT NULL,
  BOMID int NOT NULL,
  InvSign nvarchar(5) NOT NULL,
  DetSrNo int NOT NULL,
  ItemID int NOT NULL DEFAULT 0,
  Narration nvarchar(255),
  Wastage decimal(19,4) NOT NULL DEFAULT 0,
  Quantity decimal(19,4) NOT NULL DEFAULT 0,
  Unit nvarchar(25),
  Rate decimal(19,4) NOT NULL DEFAULT 0,
  Remark nvarchar(255),
  CONSTRAINT PK_TAB_BOMDET PRIMARY KEY (TabSrNo)
);
CREATE INDEX IX_TAB_BOMDET_Bill ON TAB_BOMDET (BOMID, InvSign, DetSrNo);
CREATE INDEX IX_TAB_BOMDET_ItemID ON TAB_BOMDET (ItemID);

-- One row per process (PrcCats.PrcCatID) of a line: its quantity, unit and
-- rate; a line's amount is the sum of Quantity * Rate of its rows.
CREATE TABLE TAB_BOMDetRates (
  TabSrNo int NOT NULL,
  BOMID int NOT NULL,
  BOMDetID int NOT NULL,
  PRCCATID int NOT NULL,
  Quantity decimal(19,4) NOT NULL DEFAULT 0,
  Unit nvarchar(25),
  Rate decimal(19,4) NOT NULL DEFAULT 0,
  Wastage decimal(19,4) NOT NULL DEFAULT 0,
  CONSTRAINT PK_TAB_BOMDetRates PRIMARY KEY (TabSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_BOMDetRates_Line ON TAB_BOMDetRates (BOMID, BOMDetID, PRCCATID);

-- One row that every save of a bill or a line locks first, so that two
-- users' saves that could close a cycle between them run one after the
-- other (SQLite's write transactions are serialised already).
CREATE TABLE TAB_BOMGuard (
  GuardID int NOT NULL,
  CONSTRAINT PK_TAB_BOMGuard PRIMARY KEY (GuardID)
);

-- One row per costing: a named valuation of one bill (BomID, the bill's
-- TabSrNo). Names are unique, letter case aside.
CREATE TABLE COSTMST (
  CostID int NOT NULL,
  CostName nvarchar(50) NOT NULL,
  BomID int NOT NULL DEFAULT 0,
  CONSTRAINT PK_COSTMST PRIMARY KEY (CostID)
);
CREATE UNIQUE INDEX UQ_COSTMST_Name ON COSTMST (CostName);
CREATE INDEX IX_COSTMST_BomID ON COSTMST (BomID);

-- The amounts of a costing: one row per line of its bill (BOMDetID, with
-- its item and stock sign) and price category (PrcCatID, with the name it
-- had when saved). Rewritten whole by every save of the costing.
CREATE TABLE CostDET (
  CostID int NOT NULL,
  ItemID int NOT NULL DEFAULT 0,
  InvSign nvarchar(5) NOT NULL,
  ProcName nvarchar(25),
  Amount decimal(19,4) NOT NULL DEFAULT 0,
  BOMDetID int NOT NULL DEFAULT 0,
  PrcCatID int NOT NULL DEFAULT 0
);
CREATE INDEX IX_CostDET_Line ON CostDET (CostID, BOMDetID, PrcCatID);
