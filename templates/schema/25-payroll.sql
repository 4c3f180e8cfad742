-- Year database: the payroll masters.

-- Salary heads: ApplLevel 'EMPLOYEE' heads are linked per employee
-- (EMPSalHeads), 'GRADE' heads per grade.
CREATE TABLE TAB_SalHeads (
  TabSrNo int NOT NULL,
  Code nvarchar(20),
  HeadName nvarchar(50),
  HeadType nvarchar(25),
  ApplLevel nvarchar(25),
  CONSTRAINT PK_TAB_SalHeads PRIMARY KEY (TabSrNo)
);

-- Grades, matched by name with TAB_Employees.Grade.
CREATE TABLE TAB_Grades (
  TabSrNo int NOT NULL,
  GradeName nvarchar(50),
  CONSTRAINT PK_TAB_Grades PRIMARY KEY (TabSrNo)
);
