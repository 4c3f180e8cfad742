-- Year database: the tables of the item, unit and price-category dialogs.

-- Items and narrations: one row per item (NarrType 'I') or narration
-- ('N'); the item's group by name (Groups.GroupName), its register columns
-- by name and its sales and purchase accounts by TAB_AccMst id (0: none).
-- A name is unique over both kinds.
CREATE TABLE TAB_NarrMst (
  TabSrNo int NOT NULL,
  Code nvarchar(20),
  ItemName nvarchar(40),
  NarrDesc nvarchar(255),
  ItemCat nvarchar(25),
  SRegCol nvarchar(50),
  PRegCol nvarchar(50),
  NarrType nvarchar(1),
  Status nvarchar(10),
  SAccID int,
  PAccID int,
  CONSTRAINT PK_TAB_NarrMst PRIMARY KEY (TabSrNo)
);
CREATE UNIQUE INDEX UQ_NarrMst_ItemName ON TAB_NarrMst (ItemName);
CREATE INDEX IX_NarrMst_Code ON TAB_NarrMst (Code);
-- The price matrix pages through the items by name and id.
CREATE INDEX IX_NarrMst_NameId ON TAB_NarrMst (ItemName, TabSrNo);

-- The stock data of an item: one row per item (ItemID = TabSrNo = the
-- item's id), its stock unit by name and its minimum quantity.
CREATE TABLE TAB_ItemMST (
  TabSrNo int NOT NULL,
  ItemID int NOT NULL,
  Stockunit nvarchar(25),
  MinimumQty decimal(19,4),
  CONSTRAINT PK_TAB_ItemMST PRIMARY KEY (TabSrNo)
);
CREATE UNIQUE INDEX UQ_ItemMST_ItemID ON TAB_ItemMST (ItemID);

-- An item's rate per price category and unit; DefaultFlag 'Y' marks the
-- unit documents take by default for the item and category.
CREATE TABLE ITEMRates (
  ItemID int NOT NULL,
  PrcCatID int NOT NULL,
  UnitName nvarchar(25) NOT NULL,
  Rate decimal(19,4) NOT NULL DEFAULT 0,
  DefaultFlag nvarchar(25),
  CONSTRAINT PK_ITEMRates PRIMARY KEY (ItemID, PrcCatID, UnitName)
);
CREATE INDEX IX_ITEMRates_Unit ON ITEMRates (UnitName);
-- The price matrix reads an item's rates unit by unit, from the index alone.
CREATE INDEX IX_ITEMRates_ItemUnit ON ITEMRates (ItemID, UnitName, PrcCatID, Rate);

-- Units of measure, referred to everywhere by UnitName: one unit equals
-- ConvFactor units of BaseUnitName (none: empty, factor 0).
CREATE TABLE TAB_Units (
  TabSrNo int NOT NULL,
  UnitName nvarchar(25) NOT NULL,
  UnitDispName nvarchar(50),
  UnitType nvarchar(25),
  UnitDim nvarchar(25),
  BaseUnitName nvarchar(25),
  ConvFactor decimal(19,4),
  CONSTRAINT PK_TAB_Units PRIMARY KEY (TabSrNo)
);
CREATE UNIQUE INDEX UQ_Units_UnitName ON TAB_Units (UnitName);
CREATE INDEX IX_Units_Base ON TAB_Units (BaseUnitName);

-- The named price lists: PartyType 'C' customer, 'S' supplier, 'B' bill
-- of materials; listed by SrNo (then PrcCatID) within a type; a name is
-- unique within its type.
CREATE TABLE PrcCats (
  PrcCatID int NOT NULL,
  PartyType nvarchar(1) NOT NULL,
  SrNo int,
  PrcCatName nvarchar(25) NOT NULL,
  CONSTRAINT PK_PrcCats PRIMARY KEY (PrcCatID)
);
CREATE UNIQUE INDEX UQ_PrcCats_Name ON PrcCats (PartyType, PrcCatName);

-- An item's suppliers in priority order (PSrNo 1 first, gaps allowed); a
-- supplier may stand at two places.
CREATE TABLE SPPriority (
  ItemID int NOT NULL,
  PartyID int NOT NULL,
  PSrNo int NOT NULL,
  CONSTRAINT PK_SPPriority PRIMARY KEY (ItemID, PSrNo)
);

-- The columns of the tax registers: column SrNo of register TaxType.
CREATE TABLE TaxRegisterCols (
  TaxType nvarchar(25) NOT NULL,
  SrNo int NOT NULL,
  ColName nvarchar(25),
  SystemCol int NOT NULL DEFAULT 0,
  ColumnLink nvarchar(50),
  CONSTRAINT PK_TaxRegisterCols PRIMARY KEY (TaxType, SrNo)
);

-- How quantities convert between units: a quantity in BUnit times
-- CFactor is the quantity in CUnit. Every unit to itself; a unit with a
-- base and a factor above 0 to its base and back.
CREATE VIEW V_UnitRel AS
SELECT UnitName AS BUnit, UnitName AS CUnit, 1.0 AS CFactor FROM TAB_Units
UNION ALL
SELECT UnitName, BaseUnitName, ConvFactor FROM TAB_Units
 WHERE BaseUnitName IS NOT NULL AND BaseUnitName <> '' AND ConvFactor > 0
UNION ALL
SELECT BaseUnitName, UnitName, 1.0 / ConvFactor FROM TAB_Units
 WHERE BaseUnitName IS NOT NULL AND BaseUnitName <> '' AND ConvFactor > 0;

-- Customers (PartyType 'C') and suppliers ('S'): the party's group by name
-- (Groups.GroupName), its price list by PrcCatID (0: none), its ledger
-- account by TAB_AccMst id (AccID; 0 and LedgerAcc 'N' for a cash party).
-- A name is unique within a kind; custom fields add their own columns.
CREATE TABLE TAB_Parties (
  TabSrNo int NOT NULL,
  PartyCode nvarchar(15),
  PartyType nvarchar(1) NOT NULL,
  Name nvarchar(50) NOT NULL,
  PartyGroup nvarchar(50),
  PrcCatID int NOT NULL DEFAULT 0,
  ConPerson nvarchar(25),
  BAddress nvarchar(255),
  SAddress nvarchar(255),
  TelNo nvarchar(50),
  FAXNo nvarchar(25),
  Email nvarchar(50),
  WebURL nvarchar(100),
  CSTNo nvarchar(50),
  SSTNo nvarchar(50),
  PANNo nvarchar(50),
  TANNo nvarchar(50),
  ECCNo nvarchar(50),
  CreditLimit decimal(19,4) NOT NULL DEFAULT 0,
  CreditDays decimal(19,4) NOT NULL DEFAULT 0,
  Other nvarchar(4000),
  Status nvarchar(10),
  AccID int NOT NULL DEFAULT 0,
  LedgerAcc nvarchar(1) NOT NULL DEFAULT 'N',
  CONSTRAINT PK_TAB_Parties PRIMARY KEY (TabSrNo)
);
CREATE UNIQUE INDEX UQ_Parties_Name ON TAB_Parties (PartyType, Name);
CREATE INDEX IX_Parties_Code ON TAB_Parties (PartyType, PartyCode);
CREATE INDEX IX_Parties_AccID ON TAB_Parties (AccID);

-- Employees: branch, department, section and designation by name, the
-- grade by TAB_Grades.GradeName; ResignDate NULL while employed. A name
-- is unique; two employees may share a code.
CREATE TABLE TAB_Employees (
  TabSrNo int NOT NULL,
  EmpCode nvarchar(50),
  EmpName nvarchar(50) NOT NULL,
  Address nvarchar(255),
  Branch nvarchar(50),
  Department nvarchar(50),
  EmpSection nvarchar(50),
  Designation nvarchar(50),
  Grade nvarchar(50),
  JoinDate date,
  ResignDate date,
  CONSTRAINT PK_TAB_Employees PRIMARY KEY (TabSrNo)
);
CREATE UNIQUE INDEX UQ_Employees_EmpName ON TAB_Employees (EmpName);

-- The salary heads (TAB_SalHeads, level 'EMPLOYEE') linked to an employee.
CREATE TABLE EMPSalHeads (
  EmpID int NOT NULL,
  SalHeadID int NOT NULL,
  CONSTRAINT PK_EMPSalHeads PRIMARY KEY (EmpID, SalHeadID)
);
CREATE INDEX IX_EMPSalHeads_Head ON EMPSalHeads (SalHeadID);
