-- Year database: document types.

CREATE TABLE DOCMST (
  DocID int NOT NULL,
  TXNType nvarchar(10),
  FormType nvarchar(10),
  DocSName nvarchar(10) NOT NULL,
  DocName nvarchar(50),
  DocAnCatPrompt bit NOT NULL DEFAULT 0,
  DefPartyID int NOT NULL DEFAULT 0,
  DefAccID int NOT NULL DEFAULT 0,
  DefTmplID int NOT NULL DEFAULT 0,
  DefLocID int NOT NULL DEFAULT 0,
  DocHAccCode nvarchar(255),
  DocDAccCode nvarchar(255),
  DocRptID int NOT NULL DEFAULT 0,
  DocRptPrmName nvarchar(1000),
  DocInvSign nvarchar(10),
  DocAccSign nvarchar(10),
  DocNoPrefixType nvarchar(10),
  DocNoType nvarchar(10),
  DocNoSuffixType nvarchar(10),
  DocNoPrefix nvarchar(10),
  DocNoSuffix nvarchar(10),
  DocNoStart int,
  DocNoSepChar nvarchar(1),
  DocNoRenumber nvarchar(10),
  DocEnable bit NOT NULL DEFAULT 1,
  CONSTRAINT PK_DOCMST PRIMARY KEY (DocID)
);
CREATE UNIQUE INDEX UQ_DOCMST_SName ON DOCMST (DocSName);
CREATE UNIQUE INDEX UQ_DOCMST_Name ON DOCMST (DocName);

-- The ledger types accounts are given by name (TAB_AccMst.LedgerType),
-- with the side of the balance sheet accounts of the type stand on.
CREATE TABLE LedgerTypes (
  LedgerType nvarchar(25) NOT NULL,
  AccountType nvarchar(25) NOT NULL,
  CONSTRAINT PK_LedgerTypes PRIMARY KEY (LedgerType)
);

-- Document categories, in the browser's order. A row without SName is
-- shown by name and gives no code.
CREATE TABLE DOCHeads (
  HeadSrNo int NOT NULL,
  SName nvarchar(10),
  Name nvarchar(50),
  Enable bit NOT NULL DEFAULT 1,
  ImageID int NOT NULL DEFAULT 0,
  CONSTRAINT PK_DOCHeads PRIMARY KEY (HeadSrNo)
);
CREATE UNIQUE INDEX UQ_DOCHeads_SName ON DOCHeads (SName);

-- Entry-form kinds of each category; FormType of DOCMST holds SName.
CREATE TABLE FRMs (
  FormSrNo int NOT NULL,
  Name nvarchar(50),
  TXNType nvarchar(10),
  SName nvarchar(10),
  CONSTRAINT PK_FRMs PRIMARY KEY (FormSrNo)
);
CREATE UNIQUE INDEX UQ_FRMs_SName ON FRMs (SName);

-- Fixed value lists of the sign pickers ("INVSIGN", "ACCSIGN").
CREATE TABLE FIXEDVALS (
  ValueID int NOT NULL,
  ValueName nvarchar(25) NOT NULL,
  Value nvarchar(25) NOT NULL,
  CONSTRAINT PK_FIXEDVALS PRIMARY KEY (ValueID)
);
