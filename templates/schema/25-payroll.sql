-- Year database: the payroll masters.

-- Salary heads: ApplLevel 'EMPLOYEE' heads are linked per employee
-- (EMPSalHeads), 'GRADE' heads per grade. HeadSName is the token of the
-- head in formulas ("[BASIC]"); CalcFormula the payroll formula of a
-- FORMULA head, SQL with day, head and slab tokens.
CREATE TABLE TAB_SalHeads (
  TabSrNo int NOT NULL,
  Code nvarchar(20),
  HeadName nvarchar(50),
  HeadType nvarchar(25),
  ApplLevel nvarchar(25),
  HeadSName nvarchar(15),
  CalcFormula ntext,
  CONSTRAINT PK_TAB_SalHeads PRIMARY KEY (TabSrNo)
);

-- Grades, matched by name with TAB_Employees.Grade.
CREATE TABLE TAB_Grades (
  TabSrNo int NOT NULL,
  GradeName nvarchar(50),
  CONSTRAINT PK_TAB_Grades PRIMARY KEY (TabSrNo)
);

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
