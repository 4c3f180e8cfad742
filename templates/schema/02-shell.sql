-- Year database: the catalogues behind the main window's menus and the
-- users' menu rights.

-- Modules offered by the module chooser.
CREATE TABLE MODs (
  MODID int NOT NULL,
  ModName nvarchar(50),
  Enable bit NOT NULL DEFAULT 1,
  CONSTRAINT PK_MODs PRIMARY KEY (MODID)
);

-- Items of the Administration ('Admin') and System ('System') menus;
-- MenuName is the key by which the main window shows an item.
CREATE TABLE OTHMST (
  MenuID int NOT NULL,
  MenuName nvarchar(50) NOT NULL,
  MenuCaption nvarchar(100),
  Enable bit NOT NULL DEFAULT 1,
  ParentMenu nvarchar(10),
  CONSTRAINT PK_OTHMST PRIMARY KEY (MenuID)
);

-- Menu rights: a module row (MODID 0, MenuType 0, MenuNo = the module) or
-- a menu row (MenuType 1 Administration, 2 Masters, 3 System, 4 Documents,
-- 5 Reports; MenuNo = the item's id in its catalogue). GrantCode holds
-- New, Edit, Delete as "1"/"0"; an item with any "1" is granted.
CREATE TABLE MODUSRS (
  UserID int NOT NULL,
  MODID int NOT NULL,
  MenuType int NOT NULL,
  MenuNo int NOT NULL,
  GrantCode nvarchar(3)
);
CREATE INDEX IX_MODUSRS ON MODUSRS (UserID, MODID, MenuType);
