-- Year rows of the item, unit and price-category dialogs.

-- The masters "Items" (the item rows of TAB_NarrMst, grouped by ItemCat)
-- and "Units".
INSERT INTO MSTMST (lstName, TableName, MSTCaption, MSTIndex, IsVisible, CatFLD, MSTPIC) VALUES ('Items', 'NarrMst', 'Items', 5, 1, 'ItemCat', NULL);
INSERT INTO MSTMST (lstName, TableName, MSTCaption, MSTIndex, IsVisible, CatFLD, MSTPIC) VALUES ('Units', 'Units', 'Units', 1, 1, NULL, NULL);

-- The unit's fields, which its dialog stores through the record store.
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6001, 'Units', 'UnitName', 'Unit Name', 1, 'TEXT', 25, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6002, 'Units', 'UnitDispName', 'Display Name', 1, 'TEXT', 50, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6003, 'Units', 'UnitType', 'Type', 1, 'TEXT', 25, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6004, 'Units', 'UnitDim', 'Dimension', 1, 'TEXT', 25, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6005, 'Units', 'BaseUnitName', 'Base Unit', 0, 'TEXT', 25, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, fldScale, fldMST) VALUES (6006, 'Units', 'ConvFactor', 'Conversion Factor', 0, 'DECIMAL', 4, 'FLD');
-- The item columns the item list shows (the dialog writes them itself).
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6011, 'NarrMst', 'Code', 'Code', 0, 'TEXT', 20, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6012, 'NarrMst', 'ItemName', 'Item Name', 1, 'TEXT', 40, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6013, 'NarrMst', 'ItemCat', 'Group', 0, 'TEXT', 25, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6014, 'NarrMst', 'Status', 'Status', 0, 'TEXT', 10, 'FLD');
-- The rest of the item's row and its stock row, so that a whole item can be
-- stored through the record store (the master import does).
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6015, 'NarrMst', 'NarrDesc', 'Description', 0, 'TEXT', 255, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6016, 'NarrMst', 'SRegCol', 'Sales Register Column', 0, 'TEXT', 50, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6017, 'NarrMst', 'PRegCol', 'Purchase Register Column', 0, 'TEXT', 50, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6018, 'NarrMst', 'NarrType', 'Kind', 0, 'TEXT', 1, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, fldScale, fldMST) VALUES (6021, 'ItemMST', 'ItemID', 'Item', 1, 'INT', 0, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6022, 'ItemMST', 'Stockunit', 'Stock Unit', 0, 'TEXT', 25, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, fldScale, fldMST) VALUES (6023, 'ItemMST', 'MinimumQty', 'Minimum Quantity', 0, 'DECIMAL', 4, 'FLD');

-- The list windows of "Items" (items only, not narrations) and "Units".
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('Items', 'TAB_NarrMst.TabSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, WhereClause1, ColNo) VALUES ('Items', 'Code', 6011, 'Code', 1, 0, 1200, 0, 'TAB_NarrMst.NarrType = ''I''', 1);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, WhereClause1, ColNo) VALUES ('Items', 'ItemName', 6012, 'Item Name', 1, 0, 3000, 1, NULL, 2);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, WhereClause1, ColNo) VALUES ('Items', 'ItemCat', 6013, 'Group', 1, 0, 1800, 0, NULL, 3);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, WhereClause1, ColNo) VALUES ('Items', 'Status', 6014, 'Status', 1, 0, 1000, 0, NULL, 4);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('Units', 'TAB_Units.TabSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Units', 'UnitName', 6001, 'Unit Name', 1, 0, 1500, 1, 1);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Units', 'UnitDispName', 6002, 'Display Name', 1, 0, 2500, 0, 2);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Units', 'UnitType', 6003, 'Type', 1, 0, 1200, 0, 3);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Units', 'BaseUnitName', 6005, 'Base Unit', 1, 0, 1200, 0, 4);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Units', 'ConvFactor', 6006, 'Conversion Factor', 1, 1, 1500, 0, 5);

-- The pick lists of the item dialog: group, stock unit, accounts (key: the
-- account's id) and register columns; the unit lists of its rate grids
-- offer the stock unit "$P$" and the units based on it or it is based on
-- first, then every other unit.
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgItem', 'txtItemCat', NULL, 'Item Groups', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''Items'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Group', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgItem', 'txtStockUnit', NULL, 'Units', 'SELECT TabSrNo, UnitName, UnitDispName FROM TAB_Units ORDER BY UnitName', 'TabSrNo', 1, 1, 'ID;Unit;Display Name', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgItem', 'txtSalesAcc', NULL, 'Sales Accounts', 'SELECT TabSrNo, Name, Code FROM TAB_AccMst ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgItem', 'txtPurchaseAcc', NULL, 'Purchase Accounts', 'SELECT TabSrNo, Name, Code FROM TAB_AccMst ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgItem', 'txtSTaxColumn', NULL, 'Sales Register Columns', 'SELECT SrNo, ColName FROM TaxRegisterCols WHERE TaxType = ''Sales'' ORDER BY SrNo', 'SrNo', 1, 1, 'No.;Column', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgItem', 'txtPTaxColumn', NULL, 'Purchase Register Columns', 'SELECT SrNo, ColName FROM TaxRegisterCols WHERE TaxType = ''Purchase'' ORDER BY SrNo', 'SrNo', 1, 1, 'No.;Column', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgItem', 'txtEditIGSUnitA', NULL, 'Units', 'SELECT TabSrNo, UnitName, UnitDispName FROM TAB_Units ORDER BY CASE WHEN UnitName = ''$P$'' OR BaseUnitName = ''$P$'' THEN 0 ELSE 1 END, UnitName', 'TabSrNo', 1, 1, 'ID;Unit;Display Name', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgItem', 'txtEditIGPUnitA', NULL, 'Units', 'SELECT TabSrNo, UnitName, UnitDispName FROM TAB_Units ORDER BY CASE WHEN UnitName = ''$P$'' OR BaseUnitName = ''$P$'' THEN 0 ELSE 1 END, UnitName', 'TabSrNo', 1, 1, 'ID;Unit;Display Name', NULL, NULL);

-- The pick lists of the unit dialog: dimensions and types offered as
-- fixed values, base units from the units.
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgUnit', 'txtDimension', NULL, 'Dimensions', 'SELECT 1 AS ID, ''NUMBER'' AS Dimension UNION ALL SELECT 2, ''WEIGHT'' UNION ALL SELECT 3, ''LENGTH'' UNION ALL SELECT 4, ''AREA'' UNION ALL SELECT 5, ''VOLUME'' UNION ALL SELECT 6, ''TIME''', 'ID', 1, 1, 'ID;Dimension', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgUnit', 'txtType', NULL, 'Unit Types', 'SELECT 1 AS ID, ''BASIC'' AS UnitType UNION ALL SELECT 2, ''COMPOUND''', 'ID', 1, 1, 'ID;Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgUnit', 'txtBaseUnit', NULL, 'Base Units', 'SELECT TabSrNo, UnitName, UnitDispName FROM TAB_Units ORDER BY UnitName', 'TabSrNo', 1, 1, 'ID;Unit;Display Name', NULL, NULL);

-- The masters "Customers" and "Suppliers": the two kinds of TAB_Parties,
-- grouped by PartyGroup.
INSERT INTO MSTMST (lstName, TableName, MSTCaption, MSTIndex, IsVisible, CatFLD, MSTPIC) VALUES ('Customers', 'Parties', 'Customers', 3, 1, 'PartyGroup', NULL);
INSERT INTO MSTMST (lstName, TableName, MSTCaption, MSTIndex, IsVisible, CatFLD, MSTPIC) VALUES ('Suppliers', 'Parties', 'Suppliers', 4, 1, 'PartyGroup', NULL);
-- The party's columns, which its dialog stores through the record store
-- (the lists show code, name, group, telephone and status).
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6101, 'Parties', 'PartyCode', 'Code', 0, 'TEXT', 15, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6102, 'Parties', 'PartyType', 'Party Type', 1, 'TEXT', 1, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6103, 'Parties', 'Name', 'Name', 1, 'TEXT', 50, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6104, 'Parties', 'PartyGroup', 'Group', 0, 'TEXT', 50, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, fldScale, fldMST) VALUES (6105, 'Parties', 'PrcCatID', 'Price Category', 0, 'INT', 0, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6106, 'Parties', 'ConPerson', 'Contact Person', 0, 'TEXT', 25, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6107, 'Parties', 'BAddress', 'Billing Address', 0, 'TEXT', 255, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6108, 'Parties', 'SAddress', 'Shipping Address', 0, 'TEXT', 255, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6109, 'Parties', 'TelNo', 'Telephone No.', 0, 'TEXT', 50, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6110, 'Parties', 'FAXNo', 'Fax No.', 0, 'TEXT', 25, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6111, 'Parties', 'Email', 'Email Address', 0, 'TEXT', 50, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6112, 'Parties', 'WebURL', 'Website URL', 0, 'TEXT', 100, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6113, 'Parties', 'CSTNo', 'CST No.', 0, 'TEXT', 50, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6114, 'Parties', 'SSTNo', 'VAT No.', 0, 'TEXT', 50, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6115, 'Parties', 'PANNo', 'PAN No.', 0, 'TEXT', 50, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6116, 'Parties', 'TANNo', 'TAN No.', 0, 'TEXT', 50, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6117, 'Parties', 'ECCNo', 'ECC No.', 0, 'TEXT', 50, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, fldScale, fldMST) VALUES (6118, 'Parties', 'CreditLimit', 'Credit Amount', 0, 'DECIMAL', 4, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, fldScale, fldMST) VALUES (6119, 'Parties', 'CreditDays', 'Credit Days', 0, 'DECIMAL', 4, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6120, 'Parties', 'Other', 'Notes', 0, 'TEXT', 4000, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6121, 'Parties', 'Status', 'Status', 0, 'TEXT', 10, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, fldScale, fldMST) VALUES (6122, 'Parties', 'AccID', 'Account', 0, 'INT', 0, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6123, 'Parties', 'LedgerAcc', 'Ledger Account', 0, 'TEXT', 1, 'FLD');
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('Customers', 'TAB_Parties.TabSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, WhereClause1, ColNo) VALUES ('Customers', 'PartyCode', 6101, 'Code', 1, 0, 1200, 0, 'TAB_Parties.PartyType = ''C''', 1);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, WhereClause1, ColNo) VALUES ('Customers', 'Name', 6103, 'Name', 1, 0, 3000, 1, NULL, 2);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, WhereClause1, ColNo) VALUES ('Customers', 'PartyGroup', 6104, 'Group', 1, 0, 1800, 0, NULL, 3);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, WhereClause1, ColNo) VALUES ('Customers', 'TelNo', 6109, 'Telephone No.', 1, 0, 1500, 0, NULL, 4);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, WhereClause1, ColNo) VALUES ('Customers', 'Status', 6121, 'Status', 1, 0, 1000, 0, NULL, 5);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('Suppliers', 'TAB_Parties.TabSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, WhereClause1, ColNo) VALUES ('Suppliers', 'PartyCode', 6101, 'Code', 1, 0, 1200, 0, 'TAB_Parties.PartyType = ''S''', 1);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, WhereClause1, ColNo) VALUES ('Suppliers', 'Name', 6103, 'Name', 1, 0, 3000, 1, NULL, 2);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, WhereClause1, ColNo) VALUES ('Suppliers', 'PartyGroup', 6104, 'Group', 1, 0, 1800, 0, NULL, 3);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, WhereClause1, ColNo) VALUES ('Suppliers', 'TelNo', 6109, 'Telephone No.', 1, 0, 1500, 0, NULL, 4);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, WhereClause1, ColNo) VALUES ('Suppliers', 'Status', 6121, 'Status', 1, 0, 1000, 0, NULL, 5);

-- The pick lists of the party dialog: price lists and groups of the
-- party's kind, account groups (the categories of the accounts) and the
-- two signs.
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgParty', 'txtPriceCatCustomer', NULL, 'Price Categories', 'SELECT PrcCatID, PrcCatName FROM PrcCats WHERE PartyType = ''C'' ORDER BY SrNo, PrcCatID', 'PrcCatID', 1, 1, 'ID;Price Category', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgParty', 'txtPriceCatSupplier', NULL, 'Price Categories', 'SELECT PrcCatID, PrcCatName FROM PrcCats WHERE PartyType = ''S'' ORDER BY SrNo, PrcCatID', 'PrcCatID', 1, 1, 'ID;Price Category', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgParty', 'txtGroupCustomer', NULL, 'Customer Groups', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''Customers'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Group', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgParty', 'txtGroupSupplier', NULL, 'Supplier Groups', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''Suppliers'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Group', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgParty', 'txtAccParentGroup', NULL, 'Account Groups', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''Accounts'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Account Group', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgParty', 'txtOpeningSign', NULL, 'Sign', 'SELECT 1 AS ID, ''Dr'' AS Sign UNION ALL SELECT 2, ''Cr''', 'ID', 1, 1, 'ID;Sign', NULL, NULL);

-- The master "Employees" and its fields, which its dialog stores through
-- the record store.
INSERT INTO MSTMST (lstName, TableName, MSTCaption, MSTIndex, IsVisible, CatFLD, MSTPIC) VALUES ('Employees', 'Employees', 'Employees', 20, 1, NULL, NULL);
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6501, 'Employees', 'EmpCode', 'Code', 1, 'TEXT', 50, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6502, 'Employees', 'EmpName', 'Name', 1, 'TEXT', 50, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6503, 'Employees', 'Address', 'Address', 0, 'TEXT', 255, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6504, 'Employees', 'Branch', 'Branch', 0, 'TEXT', 50, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6505, 'Employees', 'Department', 'Department', 0, 'TEXT', 50, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6506, 'Employees', 'EmpSection', 'Section', 0, 'TEXT', 50, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6507, 'Employees', 'Designation', 'Designation', 0, 'TEXT', 50, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (6508, 'Employees', 'Grade', 'Grade', 0, 'TEXT', 50, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, fldMST) VALUES (6509, 'Employees', 'JoinDate', 'Joining Date', 0, 'DATE', 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, fldMST) VALUES (6510, 'Employees', 'ResignDate', 'Resigning Date', 0, 'DATE', 'FLD');
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('Employees', 'TAB_Employees.TabSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Employees', 'EmpCode', 6501, 'Code', 1, 0, 1200, 0, 1);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Employees', 'EmpName', 6502, 'Name', 1, 0, 3000, 1, 2);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Employees', 'Department', 6505, 'Department', 1, 0, 1800, 0, 3);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Employees', 'Designation', 6507, 'Designation', 1, 0, 1800, 0, 4);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Employees', 'Grade', 6508, 'Grade', 1, 0, 1200, 0, 5);

-- The pick lists of the employee dialog: branches, departments, sections
-- and designations are the categories of masters of those names; grades
-- the grade names the payroll matches. Those masters are only trees of
-- groups over the employees' columns, kept in the Groups window; they are
-- not offered in the menus or the rights.
INSERT INTO MSTMST (lstName, TableName, MSTCaption, MSTIndex, IsVisible, CatFLD, MSTPIC) VALUES ('Branches', 'Employees', 'Branches', NULL, 0, 'Branch', NULL);
INSERT INTO MSTMST (lstName, TableName, MSTCaption, MSTIndex, IsVisible, CatFLD, MSTPIC) VALUES ('Departments', 'Employees', 'Departments', NULL, 0, 'Department', NULL);
INSERT INTO MSTMST (lstName, TableName, MSTCaption, MSTIndex, IsVisible, CatFLD, MSTPIC) VALUES ('Sections', 'Employees', 'Sections', NULL, 0, 'EmpSection', NULL);
INSERT INTO MSTMST (lstName, TableName, MSTCaption, MSTIndex, IsVisible, CatFLD, MSTPIC) VALUES ('Designations', 'Employees', 'Designations', NULL, 0, 'Designation', NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgEmployee', 'txtBranch', NULL, 'Branches', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''Branches'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Branch', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgEmployee', 'txtDepartment', NULL, 'Departments', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''Departments'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Department', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgEmployee', 'txtSection', NULL, 'Sections', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''Sections'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Section', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgEmployee', 'txtDesignation', NULL, 'Designations', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''Designations'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Designation', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgEmployee', 'txtGrade', NULL, 'Grades', 'SELECT TabSrNo, GradeName FROM TAB_Grades ORDER BY GradeName', 'TabSrNo', 1, 1, 'ID;Grade', NULL, NULL);

-- The supplier priority grid: the serial column and the supplier, whose
-- list gives the suppliers keyed by TabSrNo.
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('SPPriority', 0, 'Priority', 800, 'PSrNo', 3, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('SPPriority', 1, 'Supplier', 4000, 'Supplier', 0, 'TEXT', '50', 0, NULL, 1);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgSPPriority', 'txtEditSupplier', NULL, 'Suppliers', 'SELECT TabSrNo, Name, PartyCode FROM TAB_Parties WHERE PartyType = ''S'' ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Supplier;Code', NULL, NULL);

-- The party types of the price matrix: customers, suppliers and bills of
-- materials (their first letters are the price lists' PartyType).
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPriceMatrix', 'txtDocType', NULL, 'Party Type', 'SELECT 1 AS ID, ''CUSTOMERS'' AS PartyType UNION ALL SELECT 2, ''SUPPLIERS'' UNION ALL SELECT 3, ''BILL OF MATERIALS''', 'ID', 1, 1, 'ID;Party Type', NULL, NULL);
