-- Year database: the report catalogue and what its reports are made of.

-- One row per report. A designed report's CFPath is its own RPTID, a
-- compiled one's "OvikRS" + RPTID. A document print format is filed under a
-- form kind (Category). RptType and RptOption read as 0 when NULL, so a
-- designed report, which writes neither, is type 0 with no destination.
CREATE TABLE RPTMST (
  RPTID int NOT NULL,
  RptCaption nvarchar(100),
  Category nvarchar(20),
  CallFrom nvarchar(5),
  IsVisible bit NOT NULL DEFAULT 1,
  DefParam nvarchar(1000),
  CFPath nvarchar(255),
  TFPath nvarchar(255),
  RptName nvarchar(100),
  GridSource ntext,
  QGSource ntext,
  RptType int NULL,
  RptOption int NULL,
  CONSTRAINT PK_RPTMST PRIMARY KEY (RPTID)
);
-- The save dialog's name check; print formats may carry no name.
CREATE INDEX IX_RPTMST_RptName ON RPTMST (RptName);

-- Which report a form prints: the catalogue window's reports under
-- ("frmReports", "Rpt" + id), the payroll's pay slip under "PaySlip".
CREATE TABLE RPTLinks (
  RPTID int NOT NULL,
  FormName nvarchar(50) NOT NULL,
  LinkString nvarchar(50) NOT NULL,
  CONSTRAINT PK_RPTLinks PRIMARY KEY (FormName, LinkString)
);

-- The query of a designed report, one row per field; the statement is
-- assembled from its visible rows in FldID order.
CREATE TABLE RPTQryAR (
  RptID int NOT NULL,
  FldID int NOT NULL,
  FldGroup nvarchar(50),
  TableName nvarchar(100),
  FLDName nvarchar(100),
  FLDCaption nvarchar(100),
  OrderBy int NOT NULL DEFAULT 0,
  IsVisible bit NOT NULL DEFAULT 1,
  FromTab ntext,
  Where1 ntext,
  Where2 ntext,
  Formula ntext,
  CONSTRAINT PK_RPTQryAR PRIMARY KEY (RptID, FldID)
);

-- The parameters of a report. RptID 0 holds the definitions shared by
-- placeholder name.
CREATE TABLE RPTPRMs (
  ParamID int NOT NULL,
  RptID int NOT NULL,
  ParamType nvarchar(1),
  PrmSrNo int,
  ParamName nvarchar(50),
  Caption nvarchar(100),
  DataType nvarchar(20),
  Length int,
  Scale int,
  QSource ntext,
  MultiVals bit NOT NULL DEFAULT 0,
  IsVisible bit NOT NULL DEFAULT 1,
  IsRequired bit NOT NULL DEFAULT 0,
  CONSTRAINT PK_RPTPRMs PRIMARY KEY (ParamID)
);
CREATE INDEX IX_RPTPRMs_Rpt ON RPTPRMs (RptID, PrmSrNo);
CREATE INDEX IX_RPTPRMs_Name ON RPTPRMs (ParamName);

-- The layout of a designed report: one row per object (0 the report,
-- 1 its page settings, then each section followed by its controls).
-- LinkRptID is the report a sub-report control shows.
CREATE TABLE RPTFLDsAR (
  RptID int NOT NULL,
  FLDID int NOT NULL,
  FLDType nvarchar(20),
  FLDSrNo int,
  FLDName nvarchar(100),
  GroupName nvarchar(100),
  LinkRptID int NULL,
  CONSTRAINT PK_RPTFLDsAR PRIMARY KEY (RptID, FLDID)
);

-- One row per stored property of a layout object; a value may be a whole
-- script or rich text.
CREATE TABLE RPTFLDPropsAR (
  RPTID int NOT NULL,
  FLDID int NOT NULL,
  FLDProp nvarchar(50) NOT NULL,
  FLDPropVal ntext,
  CONSTRAINT PK_RPTFLDPropsAR PRIMARY KEY (RPTID, FLDID, FLDProp)
);

-- The picture of an image control, its file's bytes as stored.
CREATE TABLE RPTFldImgAR (
  RPTID int NOT NULL,
  FLDID int NOT NULL,
  FLDProp nvarchar(50),
  FLDPropVal image,
  PictureSize int,
  CONSTRAINT PK_RPTFldImgAR PRIMARY KEY (RPTID, FLDID)
);

-- The fields a text report of a type may use in each of its parts, as the
-- text template editor lists them.
CREATE TABLE RPTFLDsTFDef (
  ReportType nvarchar(20) NOT NULL,
  Section nvarchar(20) NOT NULL,
  FLDName nvarchar(100) NOT NULL
);
CREATE INDEX IX_RPTFLDsTFDef ON RPTFLDsTFDef (ReportType, Section, FLDName);

-- The pages of the quick-look windows, by folder ("Customer", "Supplier",
-- "Item"). A tab click finds its page by folder and caption.
CREATE TABLE FOLDMST (
  FolderName nvarchar(20) NOT NULL,
  Enabled int NOT NULL DEFAULT 1,
  Srno int NOT NULL DEFAULT 0,
  MenuCaption nvarchar(100) NOT NULL,
  MenuType nvarchar(10),
  Query ntext NULL,
  FormatString ntext NULL
);
CREATE UNIQUE INDEX UQ_FOLDMST ON FOLDMST (FolderName, MenuCaption);
