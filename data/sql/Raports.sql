-- The local report database (cnReports): what one workstation keeps for
-- its reports, the same whichever server holds the company's data.

-- The entries of the report parameters dialog, per report and parameter.
-- RowNo is the order they were written in, which every read follows.
CREATE TABLE CHKLST (
  RptID int NOT NULL,
  ParamName nvarchar(50),
  DataType nvarchar(20),
  CtlName nvarchar(10),
  CtlKey int,
  ParamVal nvarchar(255),
  Condition nvarchar(50),
  ParamType nvarchar(1),
  RowNo int NOT NULL
);
CREATE INDEX IX_CHKLST ON CHKLST (RptID, ParamName, RowNo);

-- The meter-sale invoice staged for a report laid out on it: one invoice
-- at a time, its header row here (readings, time and subject number from
-- the invoice's own readings row), emptied at every staging.
CREATE TABLE DocHeader (
  DocID nvarchar(20),
  DocNo nvarchar(20),
  DOCDate nvarchar(10),
  Name nvarchar(100),
  BAddress nvarchar(255),
  PrevReading nvarchar(25),
  CurrReading nvarchar(25),
  InvTime nvarchar(20),
  VehicleNo nvarchar(25),
  Average decimal(19,4),
  Location nvarchar(50)
);

-- The staged invoice's printed lines: its item lines in line order (SrNo
-- 1, 2, ...), then a "Less Discount" row per discount charge (no SrNo).
CREATE TABLE DocDetail (
  DocID nvarchar(20),
  SrNo int,
  Narration nvarchar(255),
  Quantity decimal(19,4),
  Rate decimal(19,4),
  Amount decimal(19,4)
);
