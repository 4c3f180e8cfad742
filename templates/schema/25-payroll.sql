-- Year database: the payroll masters.

-- Salary heads: ApplLevel 'EMPLOYEE' heads are linked per employee
-- (EMPSalHeads), 'GRADE' heads per grade. HeadSName is the token of the
-- head in formulas ("[BASIC]"), so it is unique like the name (text
-- columns compare without regard to case); CalcFormula the payroll
-- formula of a FORMULA head (SQL with day, head and slab tokens) or the
-- amount of a FIXED one. SrNo orders the columns of a new payroll sheet;
-- LWPAppl "Y" prorates the head for leave without pay.
CREATE TABLE TAB_SalHeads (
  TabSrNo int NOT NULL,
  Code nvarchar(20),
  HeadName nvarchar(50),
  HeadType nvarchar(25),
  ApplLevel nvarchar(25),
  HeadSName nvarchar(15),
  CalcMethod nvarchar(25),
  CalcFormula ntext,
  SrNo int NOT NULL DEFAULT 0,
  PayMode nvarchar(25),
  LWPAppl nvarchar(5),
  CONSTRAINT PK_TAB_SalHeads PRIMARY KEY (TabSrNo)
);
CREATE UNIQUE INDEX UQ_SalHeads_HeadName ON TAB_SalHeads (HeadName);
CREATE UNIQUE INDEX UQ_SalHeads_HeadSName ON TAB_SalHeads (HeadSName);
CREATE INDEX IX_SalHeads_SrNo ON TAB_SalHeads (SrNo);

-- Grades, matched by name with TAB_Employees.Grade (so the name is unique).
CREATE TABLE TAB_Grades (
  TabSrNo int NOT NULL,
  Code nvarchar(15),
  GradeName nvarchar(50),
  GradeSName nvarchar(15),
  PayScale nvarchar(50),
  CONSTRAINT PK_TAB_Grades PRIMARY KEY (TabSrNo)
);
CREATE UNIQUE INDEX UQ_Grades_GradeName ON TAB_Grades (GradeName);

-- The salary heads (level 'GRADE') given to every employee of a grade.
CREATE TABLE GRSalHeads (
  GradeID int NOT NULL,
  SalHeadID int NOT NULL,
  CONSTRAINT PK_GRSalHeads PRIMARY KEY (GradeID, SalHeadID)
);
CREATE INDEX IX_GRSalHeads_Head ON GRSalHeads (SalHeadID);

-- Slabs: a named, ordered list of conditions with a value each. Formulas
-- name a slab by its short name in braces ("{PT}"), so the short name is
-- unique (text columns compare without regard to case).
CREATE TABLE SLABMST (
  SlabID int NOT NULL,
  SlabName nvarchar(50),
  SlabSName nvarchar(50) NOT NULL,
  CONSTRAINT PK_SLABMST PRIMARY KEY (SlabID)
);
CREATE UNIQUE INDEX UQ_SLABMST_SName ON SLABMST (SlabSName);

-- The rows of a slab, tried in RowNo order: the first whose Condition (a payroll
-- condition) holds gives RValue.
CREATE TABLE SLABDET (
  SlabID int NOT NULL,
  RowNo int NOT NULL,
  Condition nvarchar(255),
  RValue decimal(19,4) NOT NULL DEFAULT 0,
  CONSTRAINT PK_SLABDET PRIMARY KEY (SlabID, RowNo)
);

-- A payroll month: PayFor is the month's first day (one payroll a month);
-- CloseFlag "Y" shows it read-only.
CREATE TABLE PayMST (
  PayID int NOT NULL,
  CloseFlag nvarchar(1) NOT NULL DEFAULT 'N',
  PayFor date NOT NULL,
  DaysInMonth int,
  WeeklyOffs decimal(9,2),
  PaidHolidays decimal(9,2),
  CONSTRAINT PK_PayMST PRIMARY KEY (PayID)
);
CREATE UNIQUE INDEX UQ_PayMST_PayFor ON PayMST (PayFor);

-- An employee's row of a month, the employee's texts as they were at save.
CREATE TABLE PayHED (
  PayID int NOT NULL,
  EmpID int NOT NULL,
  EmpName nvarchar(50),
  EmpCode nvarchar(50),
  Address nvarchar(255),
  Branch nvarchar(50),
  Department nvarchar(50),
  EmpSection nvarchar(50),
  Designation nvarchar(50),
  Grade nvarchar(50),
  DaysPresent int,
  LWP int,
  Leaves int,
  CONSTRAINT PK_PayHED PRIMARY KEY (PayID, EmpID)
);

-- One head amount of an employee's month, SrNo the sheet's column order;
-- the head's name, short name and type as they were at save. Amount is
-- what the sheet showed, FullAmount the amount before proration.
CREATE TABLE PayDET (
  PayID int NOT NULL,
  EmpID int NOT NULL,
  SrNo int NOT NULL,
  SalHeadID int NOT NULL,
  HeadName nvarchar(50),
  HeadSName nvarchar(15),
  HeadType nvarchar(25),
  Amount decimal(19,2) NOT NULL DEFAULT 0,
  FullAmount decimal(19,6),
  CONSTRAINT PK_PayDET PRIMARY KEY (PayID, EmpID, SrNo)
);
CREATE INDEX IX_PayDET_Head ON PayDET (SalHeadID);
