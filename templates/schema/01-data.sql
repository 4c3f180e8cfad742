-- Year database: the tables of the data layer.

-- Field catalogue of the record store's "TAB_" tables. fldType is compared
-- exactly: "TEXT", "PWD", "DATE", "DECIMAL", "INT", "MONEY" are stored by
-- the record store; fldMST is "FLD" for a stored field, "FOR" for a formula.
CREATE TABLE FIELDS (
  FldID int NOT NULL,
  TabName nvarchar(50) NOT NULL,
  fldName nvarchar(50) NOT NULL,
  fldCaption nvarchar(100),
  FldRequired bit NOT NULL DEFAULT 0,
  IsMultiLine bit NOT NULL DEFAULT 0,
  fldType nvarchar(20),
  fldScale int NOT NULL DEFAULT 0,
  FldLength int,
  FldPKEY bit NOT NULL DEFAULT 0,
  FldFKTab nvarchar(50),
  RowHeight int NOT NULL DEFAULT 350,
  fldMST nvarchar(3) DEFAULT 'FLD',
  Formula nvarchar(1000),
  CONSTRAINT PK_FIELDS PRIMARY KEY (FldID)
);

-- Pick-list definitions: a list row has ParentName NULL; its dependent-fill
-- row has ParentName = FldName.
CREATE TABLE LINKS (
  FormName nvarchar(50) NOT NULL,
  FldName nvarchar(100) NOT NULL,
  ParentName nvarchar(100),
  ListCaption nvarchar(100),
  Query nvarchar(4000),
  PKName nvarchar(50),
  HidePK bit DEFAULT 1,
  SelColNo int DEFAULT 1,
  CaptionList nvarchar(500),
  FldList nvarchar(500),
  ValList nvarchar(500)
);
-- A row is found by its form, field and parent: the key the upgrade adds
-- a missing row by, and the pick lists' look-up.
CREATE INDEX IX_LINKS ON LINKS (FormName, FldName, ParentName);

-- List windows: one AutoListPrp row per list, one AutoLists row per column.
CREATE TABLE AutoListPrp (
  LstName nvarchar(50) NOT NULL,
  LstIDFld nvarchar(255),
  MaxFldCount int NOT NULL DEFAULT 0,
  CONSTRAINT PK_AutoListPrp PRIMARY KEY (LstName)
);

CREATE TABLE AutoLists (
  lstName nvarchar(50) NOT NULL,
  ColName nvarchar(50) NOT NULL,
  FLDID int,
  ColCaption nvarchar(100),
  IsVisible bit NOT NULL DEFAULT 1,
  Alignment int NOT NULL DEFAULT 0,
  ColWidth int NOT NULL DEFAULT 1500,
  OrderBy int NOT NULL DEFAULT 0,
  WhereClause1 nvarchar(1000),
  WhereClause2 nvarchar(500),
  ColNo int NOT NULL DEFAULT 0,
  colType nvarchar(20),
  CONSTRAINT PK_AutoLists PRIMARY KEY (lstName, ColName)
);
-- Within a list, captions and fields are unique too: the list windows find
-- rows by caption, the criteria by field.
CREATE UNIQUE INDEX UQ_AutoLists_Caption ON AutoLists (lstName, ColCaption);
CREATE UNIQUE INDEX UQ_AutoLists_Field ON AutoLists (lstName, FLDID);

-- Record locks: one row per locked record; the unique key makes taking a
-- lock race-free. A row belongs to the session that took it (user,
-- computer, run); a row whose run has ended is stale and is taken over. The system database has the same table for its own
-- records, and data/Locks runs the same statements on either: the two must
-- stay equal.
CREATE TABLE TABLOCK (
  UserName nvarchar(50),
  TabName nvarchar(50),
  TabSrNo int,
  LockDateTime nvarchar(50),
  ComputerName nvarchar(100),
  RunId nvarchar(40)
);
CREATE UNIQUE INDEX UQ_TABLOCK ON TABLOCK (TabName, TabSrNo);

-- New ids handed out and not yet saved, so that two users never get one id.
-- Equal to the system database's: the record store reserves on either.
CREATE TABLE IDRESERVE (
  TabName nvarchar(50) NOT NULL,
  TabSrNo int NOT NULL,
  UserName nvarchar(50),
  ReservedAt datetime,
  ComputerName nvarchar(100),
  RunId nvarchar(40)
);
CREATE UNIQUE INDEX UQ_IDRESERVE ON IDRESERVE (TabName, TabSrNo);

-- One row per program run that holds rows here, on a PostgreSQL server: the
-- time of its last heartbeat in the server's clock (seconds since 1970). A
-- restart frees a live run's presence lock; its recent beat keeps its locks
-- and reserved ids from being taken over. Equal in both databases.
CREATE TABLE RUNBEAT (
  RunId nvarchar(40) NOT NULL,
  BeatAt bigint,
  CONSTRAINT PK_RUNBEAT PRIMARY KEY (RunId)
);

-- Company options: one row per option.
CREATE TABLE OPT (
  OptName nvarchar(50) NOT NULL,
  OptValue nvarchar(255),
  CONSTRAINT PK_OPT PRIMARY KEY (OptName)
);

CREATE TABLE info (
  iTitle nvarchar(50),
  iValue nvarchar(255),
  SrNo int
);
-- A row is found by its title.
CREATE INDEX IX_info ON info (iTitle);

-- The schema version of this year: the build that made it or last brought
-- it up to date, and the fingerprint of the template it was brought to. One
-- row; it travels with a template, so a year made from another has its
-- version.
CREATE TABLE SCHEMAVER (
  Version int NOT NULL,
  Stamp nvarchar(64)
);
