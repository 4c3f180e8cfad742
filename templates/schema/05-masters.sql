-- Year database: the master catalogue.

-- One row per master list: the table that holds it (without "TAB_"), its
-- caption, the menu-right id and whether it is offered.
CREATE TABLE MSTMST (
  lstName nvarchar(50) NOT NULL,
  TableName nvarchar(50),
  MSTCaption nvarchar(100),
  MSTIndex int,
  IsVisible bit NOT NULL DEFAULT 1,
  CONSTRAINT PK_MSTMST PRIMARY KEY (lstName)
);
