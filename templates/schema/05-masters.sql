-- Year database: the master catalogue.

-- One row per master list: the table that holds it (without "TAB_"), its
-- caption, the menu-right id, whether it is offered, and the column of its
-- table holding the category's name (none: the master has no categories).
CREATE TABLE MSTMST (
  lstName nvarchar(50) NOT NULL,
  TableName nvarchar(50),
  MSTCaption nvarchar(100),
  MSTIndex int,
  IsVisible bit NOT NULL DEFAULT 1,
  CatFLD nvarchar(50),
  CONSTRAINT PK_MSTMST PRIMARY KEY (lstName)
);
