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
-- Codes and names are looked up whole, letter case aside. A name is one
-- account's only, so two users saving one new name cannot both win.
CREATE INDEX IX_AccMst_Code ON TAB_AccMst (Code);
CREATE UNIQUE INDEX UQ_AccMst_Name ON TAB_AccMst (Name);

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

-- The vehicles of the fuel-sale invoices and the MDN numbers of the meter
-- sales: the number (upper-case, unique), its owning party
-- (TAB_Parties.TabSrNo, 0 for none) and its type.
CREATE TABLE TAB_Vehicles (
  TabSrNo int NOT NULL,
  VehicleNo nvarchar(25),
  OwnerID int NOT NULL DEFAULT 0,
  VehicleType nvarchar(25),
  CONSTRAINT PK_TAB_Vehicles PRIMARY KEY (TabSrNo)
);
CREATE UNIQUE INDEX UQ_Vehicles_No ON TAB_Vehicles (VehicleNo);
CREATE INDEX IX_Vehicles_Owner ON TAB_Vehicles (OwnerID);

CREATE TABLE TAB_MDNs (
  TabSrNo int NOT NULL,
  MDNNo nvarchar(25),
  OwnerID int NOT NULL DEFAULT 0,
  MDNType nvarchar(25),
  CONSTRAINT PK_TAB_MDNs PRIMARY KEY (TabSrNo)
);
CREATE UNIQUE INDEX UQ_MDNs_No ON TAB_MDNs (MDNNo);
CREATE INDEX IX_MDNs_Owner ON TAB_MDNs (OwnerID);
