-- The modules a new year offers.
INSERT INTO MODs (MODID, ModName, Enable) VALUES (1, 'Accounts', 1);
INSERT INTO MODs (MODID, ModName, Enable) VALUES (2, 'Inventory', 1);
INSERT INTO MODs (MODID, ModName, Enable) VALUES (3, 'Payroll', 1);

-- The commands of the Administration and System menus, by the keys the
-- main window shows them under.
INSERT INTO OTHMST (MenuID, MenuName, MenuCaption, Enable, ParentMenu) VALUES (1, 'Groups', 'Groups', 1, 'Admin');
INSERT INTO OTHMST (MenuID, MenuName, MenuCaption, Enable, ParentMenu) VALUES (2, 'ChargeTypes', 'Charge Types', 1, 'Admin');
INSERT INTO OTHMST (MenuID, MenuName, MenuCaption, Enable, ParentMenu) VALUES (3, 'ExciseSlabs', 'Excise Slabs', 1, 'Admin');
INSERT INTO OTHMST (MenuID, MenuName, MenuCaption, Enable, ParentMenu) VALUES (4, 'AdjustOpDocs', 'Adjust Opening Debits/Credits', 1, 'Admin');
INSERT INTO OTHMST (MenuID, MenuName, MenuCaption, Enable, ParentMenu) VALUES (5, 'OpeningStock', 'Adjust Opening Stock', 1, 'Admin');
INSERT INTO OTHMST (MenuID, MenuName, MenuCaption, Enable, ParentMenu) VALUES (6, 'AnLinks', 'Analysis Categories', 1, 'Admin');
INSERT INTO OTHMST (MenuID, MenuName, MenuCaption, Enable, ParentMenu) VALUES (7, 'PriceMatrix', 'Price Matrix', 1, 'System');
INSERT INTO OTHMST (MenuID, MenuName, MenuCaption, Enable, ParentMenu) VALUES (8, 'PriceCategories', 'Price Categories', 1, 'System');
INSERT INTO OTHMST (MenuID, MenuName, MenuCaption, Enable, ParentMenu) VALUES (9, 'DocSettings', 'Document Settings', 1, 'System');
INSERT INTO OTHMST (MenuID, MenuName, MenuCaption, Enable, ParentMenu) VALUES (10, 'BOM', 'Bill of Material', 1, 'System');
INSERT INTO OTHMST (MenuID, MenuName, MenuCaption, Enable, ParentMenu) VALUES (11, 'Costing', 'Costing', 1, 'System');
INSERT INTO OTHMST (MenuID, MenuName, MenuCaption, Enable, ParentMenu) VALUES (12, 'Slabs', 'Slabs', 1, 'System');
INSERT INTO OTHMST (MenuID, MenuName, MenuCaption, Enable, ParentMenu) VALUES (13, 'Payroll', 'Process Payroll', 1, 'System');
INSERT INTO OTHMST (MenuID, MenuName, MenuCaption, Enable, ParentMenu) VALUES (14, 'RptDesignerAR', 'Report Designer', 1, 'System');
INSERT INTO OTHMST (MenuID, MenuName, MenuCaption, Enable, ParentMenu) VALUES (15, 'FolderCustomer', 'Quick Look: Customer', 1, 'System');
INSERT INTO OTHMST (MenuID, MenuName, MenuCaption, Enable, ParentMenu) VALUES (16, 'FolderSupplier', 'Quick Look: Supplier', 1, 'System');
INSERT INTO OTHMST (MenuID, MenuName, MenuCaption, Enable, ParentMenu) VALUES (17, 'FolderItem', 'Quick Look: Item', 1, 'System');
