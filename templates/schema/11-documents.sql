-- Year database: the document tables.

-- Ledger postings: one row per account line of a document, a voucher or an
-- opening balance (DocSName 'OPBAL', DocID 0, SrNo 0). Not unique: opening
-- balances share their key columns.
CREATE TABLE ACCPST (
  DocSName nvarchar(10) NOT NULL,
  DocID int NOT NULL DEFAULT 0,
  SrNo int NOT NULL DEFAULT 0,
  ChargeType nvarchar(1) NOT NULL DEFAULT '',
  NarrID int NOT NULL DEFAULT 0,
  Narration nvarchar(255),
  Amount decimal(19,4) NOT NULL DEFAULT 0,
  AccID int NOT NULL,
  AccSign nvarchar(2) NOT NULL,
  RecnlFlg nvarchar(10),
  Remark nvarchar(255),
  RegColName nvarchar(50),
  RegSign nvarchar(1)
);
CREATE INDEX IX_ACCPST_Doc ON ACCPST (DocID, ChargeType, SrNo);
CREATE INDEX IX_ACCPST_AccDoc ON ACCPST (AccID, DocID, AccSign, Amount);
CREATE INDEX IX_ACCPST_AccSign ON ACCPST (AccID, AccSign, Amount);

-- The columns of the line grids: column ColSrNo (in order, the first the
-- serial column) of grid DocSName (a document type or a fixed grid name).
CREATE TABLE COLProp (
  DocSName nvarchar(25) NOT NULL,
  ColSrNo int NOT NULL,
  ColCaption nvarchar(50),
  ColWidth int,
  ColName nvarchar(50),
  ColAlignment int,
  ColDataType nvarchar(25),
  ColDataLength nvarchar(25),
  ColPrecision int,
  ColFormula nvarchar(255),
  ColLocked int,
  CONSTRAINT PK_COLProp PRIMARY KEY (DocSName, ColSrNo)
);

-- Document headers: one row per document or voucher; TABSrNo is the
-- document id every other document table carries as DocID. DocNo is text:
-- the forms with one number box keep the whole number ("PR15") in it. No
-- prefix or suffix is written as an empty text, not NULL: the unique number
-- index matches no NULL on either backend.
CREATE TABLE TAB_DOCHdr (
  TABSrNo int NOT NULL,
  DocSName nvarchar(10) NOT NULL,
  DocNoPrefix nvarchar(10) DEFAULT '',
  DocNo nvarchar(20),
  DocNoSuffix nvarchar(10) DEFAULT '',
  DocNoSepChar nvarchar(1),
  DocDate datetime,
  Version int,
  ChargeTmplID int,
  ACCID int,
  PartyID int,
  PartyType nvarchar(10),
  DocPrcCatID int,
  ConsineeID int,
  ConsineeName nvarchar(100),
  ConsineeAddress nvarchar(255),
  PaymentTerms nvarchar(255),
  DeliveryTerms nvarchar(255),
  DeliveredThru nvarchar(100),
  Destination nvarchar(100),
  DueDate datetime,
  RefDate datetime,
  RefNo nvarchar(50),
  WAmount nvarchar(500),
  CONSTRAINT PK_TAB_DOCHdr PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_DOCHdr_No ON TAB_DOCHdr (DocSName, DocNoPrefix, DocNo, DocNoSuffix);
CREATE INDEX IX_TAB_DOCHdr_TypeDate ON TAB_DOCHdr (DocSName, DocDate);
CREATE INDEX IX_TAB_DOCHdr_Date ON TAB_DOCHdr (DocDate);
CREATE INDEX IX_TAB_DOCHdr_PartyDate ON TAB_DOCHdr (PartyID, DocDate);

-- Stock lines: one row per line of a document, and the opening stock
-- (DocSName 'OPSTK', DocID 0). Not unique: opening stock and the kinds with
-- two grids repeat SrNo.
CREATE TABLE ColVals (
  DocSName nvarchar(10) NOT NULL,
  DocID int NOT NULL DEFAULT 0,
  SrNo int NOT NULL DEFAULT 0,
  ItemID int NOT NULL DEFAULT 0,
  Narration nvarchar(255),
  Batch nvarchar(50),
  Quantity decimal(19,4) NOT NULL DEFAULT 0,
  Unit nvarchar(25),
  Rate decimal(19,4) NOT NULL DEFAULT 0,
  InvSign nvarchar(10),
  LocID int NOT NULL DEFAULT 0,
  Remark nvarchar(255)
);
CREATE INDEX IX_ColVals_Doc ON ColVals (DocID, DocSName, SrNo);
CREATE INDEX IX_ColVals_ItemDoc ON ColVals (ItemID, DocID, InvSign, Quantity, LocID);
CREATE INDEX IX_ColVals_ItemLoc ON ColVals (ItemID, LocID, InvSign, Quantity);

-- Charge rows of a document: its charge grid as saved.
CREATE TABLE DocCharges (
  DocID int NOT NULL,
  TmplID int,
  RowSrNo int NOT NULL,
  ChargeRate decimal(19,4),
  RowType nvarchar(25),
  ChargeValue decimal(19,4),
  RegColName nvarchar(50),
  RegSign nvarchar(1),
  RoundOff nvarchar(10),
  WChargeValue nvarchar(500),
  CONSTRAINT PK_DocCharges PRIMARY KEY (DocID, RowSrNo)
);

-- Terms and conditions of a quotation, one row per row of its terms grid.
CREATE TABLE DocTCs (
  DocID int NOT NULL,
  TmpID int,
  RowSrNo int NOT NULL,
  RowType nvarchar(25),
  RowValue nvarchar(1000),
  CONSTRAINT PK_DocTCs PRIMARY KEY (DocID, RowSrNo)
);

-- The document headers as lists, the numbering and the reports read them:
-- the header's columns, its type's settings and category, and the full
-- number with the separator between the parts that are there. DDocDate and
-- DDueDate are the dates (DDueDate NULL without a due date). DocPrintSys and
-- DocRptPrmValue are kept by no table: NULL under their names, so that the
-- reports' queries run. No column may share a name with ACCPST, TAB_AccMst
-- or the report views (DocID, Amount, Name, Status ...): the reports name
-- them unqualified across those.
CREATE VIEW DOCs AS
SELECT H.TABSrNo AS TabSrNo, H.DocSName AS DocSName, M.TXNType AS TXNType, M.DocName AS DocName,
       H.DocNoPrefix AS DocNoPrefix, H.DocNo AS DocNo, H.DocNoSuffix AS DocNoSuffix,
       H.DocNoSepChar AS DocNoSepChar, M.DocNoStart AS DocNoStart,
       M.DocNoSuffixType AS DocNoSuffixType, M.DocNoPrefixType AS DocNoPrefixType,
       H.DocDate AS DocDate, H.DocDate AS DDocDate, H.DueDate AS DueDate, H.DueDate AS DDueDate,
       H.PartyType AS PartyType, H.PartyID AS PartyID, H.ACCID AS ACCID,
       H.ChargeTmplID AS ChargeTmplID, H.DocPrcCatID AS DocPrcCatID,
       H.ConsineeName AS ConsineeName, H.ConsineeAddress AS ConsineeAddress,
       H.DeliveryTerms AS DeliveryTerms, H.PaymentTerms AS PaymentTerms,
       H.DeliveredThru AS DeliveredThru, H.Destination AS Destination,
       H.Version AS Version, H.WAmount AS WAmount,
       M.DocNoType AS DocNoType, M.DocNoRenumber AS DocNoRenumber, M.DocInvSign AS DocInvSign,
       M.DefTmplID AS DefTmplID, M.DocAnCatPrompt AS DocAnCatPrompt,
       CAST(NULL AS varchar(50)) AS DocPrintSys, M.DocRptID AS DocRptID, M.DocRptPrmName AS DocRptPrmName,
       CAST(NULL AS varchar(1000)) AS DocRptPrmValue, M.DocEnable AS DocEnable, M.DefAccID AS DefAccID,
       COALESCE(H.DocNoPrefix, '')
       || CASE WHEN COALESCE(H.DocNoPrefix, '') <> '' AND COALESCE(H.DocNo, '') <> '' THEN COALESCE(H.DocNoSepChar, '') ELSE '' END
       || COALESCE(H.DocNo, '')
       || CASE WHEN COALESCE(H.DocNoSuffix, '') <> '' AND COALESCE(H.DocNoPrefix, '') || COALESCE(H.DocNo, '') <> ''
               THEN COALESCE(H.DocNoSepChar, '') ELSE '' END
       || COALESCE(H.DocNoSuffix, '') AS FDocNo
FROM TAB_DOCHdr H LEFT JOIN DOCMST M ON M.DocSName = H.DocSName;

-- The extension rows of the trading documents: one row per document in the
-- table of its form kind, with the kind's own header fields; the custom
-- fields of the kind are further columns of it. TABSrNo is the row's own
-- id, DocID the document's.
CREATE TABLE TAB_II (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  PONo nvarchar(50),
  PODate datetime,
  ChallanNo nvarchar(50),
  ChallanDate datetime,
  CONSTRAINT PK_TAB_II PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_II_DocID ON TAB_II (DocID);
CREATE TABLE TAB_IR (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  PONo nvarchar(50),
  PODate datetime,
  ChallanNo nvarchar(50),
  ChallanDate datetime,
  CONSTRAINT PK_TAB_IR PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_IR_DocID ON TAB_IR (DocID);
CREATE TABLE TAB_EII (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  PONo nvarchar(50),
  PODate datetime,
  ChallanNo nvarchar(50),
  ChallanDate datetime,
  PartyCode nvarchar(25),
  CommodityName nvarchar(255),
  TariffHeadingNo nvarchar(255),
  OrderConfimationRef nvarchar(50),
  ModeOfTransport nvarchar(50),
  RRGCNo nvarchar(25),
  Insurance nvarchar(25),
  BEDInWords nvarchar(500),
  IssueDate datetime,
  IssueTime nvarchar(8),
  RemovalDate datetime,
  RemovalTime nvarchar(8),
  NotificationNo nvarchar(50),
  CONSTRAINT PK_TAB_EII PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_EII_DocID ON TAB_EII (DocID);
-- The readings rows of the meter-sale invoices: the readings, time, mode,
-- numbers and location name as the boxes hold them (texts), the average a
-- number. A subject's earlier sales are found by its number and the id.
CREATE TABLE TAB_PPSP (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  PrevReading nvarchar(25),
  CurrReading nvarchar(25),
  InvTime nvarchar(20),
  TransMode nvarchar(25),
  VehicleNo nvarchar(25),
  Location nvarchar(50),
  Average decimal(19,4),
  CONSTRAINT PK_TAB_PPSP PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_PPSP_DocID ON TAB_PPSP (DocID);
CREATE INDEX IX_TAB_PPSP_Vehicle ON TAB_PPSP (VehicleNo, DocID);
CREATE TABLE TAB_SPSP (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  PrevReading nvarchar(25),
  CurrReading nvarchar(25),
  InvTime nvarchar(20),
  TransMode nvarchar(25),
  MDNNo nvarchar(25),
  CONSTRAINT PK_TAB_SPSP PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_SPSP_DocID ON TAB_SPSP (DocID);
CREATE INDEX IX_TAB_SPSP_MDN ON TAB_SPSP (MDNNo, DocID);
CREATE TABLE TAB_QI (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  RefNo nvarchar(50),
  RefDate datetime,
  CONSTRAINT PK_TAB_QI PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_QI_DocID ON TAB_QI (DocID);
CREATE TABLE TAB_QR (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  RefNo nvarchar(50),
  RefDate datetime,
  CONSTRAINT PK_TAB_QR PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_QR_DocID ON TAB_QR (DocID);
CREATE TABLE TAB_POI (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  RefNo nvarchar(50),
  RefDate datetime,
  CONSTRAINT PK_TAB_POI PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_POI_DocID ON TAB_POI (DocID);
CREATE TABLE TAB_POR (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  RefNo nvarchar(50),
  RefDate datetime,
  CONSTRAINT PK_TAB_POR PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_POR_DocID ON TAB_POR (DocID);
CREATE TABLE TAB_CBI (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  PONo nvarchar(50),
  PODate datetime,
  PartyCode nvarchar(50),
  CONSTRAINT PK_TAB_CBI PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_CBI_DocID ON TAB_CBI (DocID);
CREATE TABLE TAB_CBR (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  PONo nvarchar(50),
  PODate datetime,
  PartyCode nvarchar(50),
  CONSTRAINT PK_TAB_CBR PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_CBR_DocID ON TAB_CBR (DocID);
CREATE TABLE TAB_CNBI (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  PONo nvarchar(50),
  PODate datetime,
  PartyCode nvarchar(50),
  CONSTRAINT PK_TAB_CNBI PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_CNBI_DocID ON TAB_CNBI (DocID);
CREATE TABLE TAB_CNBR (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  PONo nvarchar(50),
  PODate datetime,
  PartyCode nvarchar(50),
  CONSTRAINT PK_TAB_CNBR PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_CNBR_DocID ON TAB_CNBR (DocID);
CREATE TABLE TAB_SR (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  PONo nvarchar(50),
  PODate datetime,
  PartyCode nvarchar(50),
  CONSTRAINT PK_TAB_SR PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_SR_DocID ON TAB_SR (DocID);
CREATE TABLE TAB_PR (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  PONo nvarchar(50),
  PODate datetime,
  PartyCode nvarchar(50),
  CONSTRAINT PK_TAB_PR PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_PR_DocID ON TAB_PR (DocID);
CREATE TABLE TAB_IPR (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  BOMID int,
  ItemID int,
  Quantity decimal(19,4),
  Unit nvarchar(25),
  CONSTRAINT PK_TAB_IPR PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_IPR_DocID ON TAB_IPR (DocID);
CREATE TABLE TAB_IUN (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  BOMID int,
  ItemID int,
  Quantity decimal(19,4),
  Unit nvarchar(25),
  CONSTRAINT PK_TAB_IUN PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_IUN_DocID ON TAB_IUN (DocID);
CREATE TABLE TAB_SJV (
  TABSrNo int NOT NULL,
  DocID int NOT NULL,
  BOMNo int,
  ItemID int,
  Quantity decimal(19,4),
  Unit nvarchar(25),
  CONSTRAINT PK_TAB_SJV PRIMARY KEY (TABSrNo)
);
CREATE UNIQUE INDEX UQ_TAB_SJV_DocID ON TAB_SJV (DocID);
