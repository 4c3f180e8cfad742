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
