-- The system database: companies, their financial years, users, the years
-- each user may open, record locks of user records, and the sign-in log.

-- One row per company. The year database's COMP is another table of that
-- name: the one row of the company's details in the year.
CREATE TABLE COMP (
  CompSName nvarchar(5) NOT NULL,
  CompName nvarchar(50) NOT NULL
);

CREATE TABLE COMPFY (
  FYID int NOT NULL,
  CompSName nvarchar(5) NOT NULL,
  FYFrom datetime NOT NULL,
  FYTo datetime NOT NULL,
  Hidden bit NOT NULL,
  ServerName nvarchar(50) NOT NULL,
  SUID int NOT NULL,
  FYDefault bit NOT NULL,
  Deleted bit NOT NULL,
  CONSTRAINT PK_COMPFY PRIMARY KEY (FYID)
);

CREATE TABLE COMPUSRS (
  FYID int NOT NULL,
  UserID int NOT NULL,
  DefComp bit NOT NULL
);

-- Password holds a salted hash, never the password itself. Sign-in reads
-- this table only; the year database's USRS is the year's copy, written when
-- the year is made, with no key and Password left empty.
CREATE TABLE USRS (
  UserID int NOT NULL,
  UserName nvarchar(50),
  Password nvarchar(128),
  CompGrant nvarchar(10),
  Version int,
  CONSTRAINT PK_USRS PRIMARY KEY (UserID)
);
-- One user per name, compared without regard to case as text columns are.
CREATE UNIQUE INDEX UQ_USRS_UserName ON USRS (UserName);

-- One lock per record: the unique key makes taking a lock race-free. A row
-- belongs to the session that took it (user, computer, run: the user log's
-- key); a row whose run has ended is stale and is taken over. The
-- year database has the same table for its records, and data/Locks runs the
-- same statements on either: the two must stay equal.
CREATE TABLE TABLOCK (
  UserName nvarchar(50),
  TabName nvarchar(50),
  TabSrNo int,
  LockDateTime nvarchar(50),
  ComputerName nvarchar(100),
  RunId nvarchar(40)
);
CREATE UNIQUE INDEX UQ_TABLOCK ON TABLOCK (TabName, TabSrNo);

-- One row per signed-in session: user, computer and the program run.
CREATE TABLE USRLOG (
  UserID int,
  UserName nvarchar(50),
  ComputerName nvarchar(100),
  LoginTime datetime,
  RunId nvarchar(40)
);

-- New ids handed out and not yet saved, so that two users never get one id.
-- Equal to the year database's: the record store reserves on either.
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

-- The schema version of this database: the build that last brought it up
-- to date, and the fingerprint of the schema it was brought to. One row.
CREATE TABLE SCHEMAVER (
  Version int NOT NULL,
  Stamp nvarchar(64)
);
