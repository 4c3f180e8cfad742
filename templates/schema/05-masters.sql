-- Year database: the master catalogue.

-- One row per master list: the table that holds it (without "TAB_"), its
-- caption, the menu-right id, whether it is offered, the column of its
-- table holding the category's name (none: the master has no categories)
-- and the picture key of its menu item.
CREATE TABLE MSTMST (
  lstName nvarchar(50) NOT NULL,
  TableName nvarchar(50),
  MSTCaption nvarchar(100),
  MSTIndex int,
  IsVisible bit NOT NULL DEFAULT 1,
  CatFLD nvarchar(50),
  MSTPIC nvarchar(50),
  CONSTRAINT PK_MSTMST PRIMARY KEY (lstName)
);

-- The remembered column widths of the pick lists: one row per list (the
-- asking form and control) and grid column, in twips; -1 hides the column.
CREATE TABLE FLYLIST (
  FormName nvarchar(50) NOT NULL,
  CtlName nvarchar(150) NOT NULL,
  ColNo int NOT NULL,
  ColWidth int,
  CONSTRAINT PK_FLYLIST PRIMARY KEY (FormName, CtlName, ColNo)
);

-- The category trees of the masters: one row per group, of the master
-- MSTName, under ParentID (NULL at the top), with its level, its number
-- among its siblings and its position path (the parent's path, the level
-- in 2 digits, the number in 6; a top group: its id in 6 digits).
CREATE TABLE Groups (
  TabSrNo int NOT NULL,
  MSTName nvarchar(50) NOT NULL,
  GroupName nvarchar(25) NOT NULL,
  AbsPos nvarchar(255),
  ParentID int,
  LevelNo int,
  GroupSrNo int,
  CONSTRAINT PK_Groups PRIMARY KEY (TabSrNo)
);
CREATE UNIQUE INDEX UQ_Groups_Name ON Groups (MSTName, GroupName);
CREATE INDEX IX_Groups_Tree ON Groups (MSTName, LevelNo, ParentID, GroupSrNo);
