-- Year database: charge templates, charge types and the excise tables.

-- The header of a charge template (the master "Charges", written through
-- the record store): its name, "ACTIVE" or "INACTIVE", and the accounts
-- (TAB_AccMst.TabSrNo, 0 for none) that take the round-off difference of
-- sales and of purchase documents.
CREATE TABLE TAB_Charges (
  TabSrNo int NOT NULL,
  TemplateName nvarchar(50),
  TmplStatus nvarchar(10),
  SaleRoundOffAcc int NOT NULL DEFAULT 0,
  PurRoundOffAcc int NOT NULL DEFAULT 0,
  CONSTRAINT PK_TAB_Charges PRIMARY KEY (TabSrNo)
);
CREATE UNIQUE INDEX UQ_Charges_Name ON TAB_Charges (TemplateName);

-- The rows of the charge templates: row RowSrNo (1, 2, 3 ... without gaps,
-- the position documents address it by) of template TmplID. The name is
-- the row's token in formulas; type, method, default rate, rounding (a
-- letter U, N or D, or none, and the step's power), the formula, the
-- register columns and accounts of either side. An empty box is stored as
-- 0 or '', never NULL.
CREATE TABLE ChargeTmpls (
  TmplID int NOT NULL,
  RowSrNo int NOT NULL,
  RowName nvarchar(50) NOT NULL DEFAULT '',
  RowCaption nvarchar(50) NOT NULL DEFAULT '',
  RowType nvarchar(25) NOT NULL DEFAULT '',
  RowMethod nvarchar(25) NOT NULL DEFAULT '',
  RowRate decimal(19,4) NOT NULL DEFAULT 0,
  RowRoundOffTo nvarchar(1) NOT NULL DEFAULT '',
  RowRoundOffValue decimal(19,4) NOT NULL DEFAULT 0,
  RowFormula ntext NOT NULL DEFAULT '',
  RowSRCol nvarchar(25),
  RowPRCol nvarchar(25),
  RowSAccID int NOT NULL DEFAULT 0,
  RowPAccID int NOT NULL DEFAULT 0,
  CONSTRAINT PK_ChargeTmpls PRIMARY KEY (TmplID, RowSrNo)
);

-- The charge types (the master "ChargeTypes"): a unique name, its operator
-- and its group, as the pick lists show them.
CREATE TABLE TAB_ChargeTypes (
  TabSrNo int NOT NULL,
  ChargeName nvarchar(25),
  Operator nvarchar(25),
  ChargeGroup nvarchar(25),
  CONSTRAINT PK_TAB_ChargeTypes PRIMARY KEY (TabSrNo)
);
CREATE UNIQUE INDEX UQ_ChargeTypes_Name ON TAB_ChargeTypes (ChargeName);

-- Excise tariff heads: the commodity and its tariff head number. Shown,
-- never written by the program.
CREATE TABLE TAB_TariffHeads (
  TabSrNo int NOT NULL,
  CommodityName nvarchar(100),
  TariffHeadNo nvarchar(25),
  CONSTRAINT PK_TAB_TariffHeads PRIMARY KEY (TabSrNo)
);

-- Excise slabs: the notification, its date and the date it takes effect.
-- Shown, never written by the program.
CREATE TABLE TAB_ExciseHED (
  TabSrNo int NOT NULL,
  NotificationNo nvarchar(50),
  NotificationDate datetime,
  EffectiveFrom datetime,
  CONSTRAINT PK_TAB_ExciseHED PRIMARY KEY (TabSrNo)
);
