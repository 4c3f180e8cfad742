-- Year rows of the ledger accounts.

-- The master "Accounts" (listed with the granted masters, grouped by
-- AccGroup).
INSERT INTO MSTMST (lstName, TableName, MSTCaption, MSTIndex, IsVisible, CatFLD, MSTPIC) VALUES ('Accounts', 'AccMst', 'Accounts', 10, 1, 'AccGroup', NULL);

-- The account columns the list shows (the dialog writes them itself).
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (7001, 'AccMst', 'Code', 'Code', 0, 'TEXT', 20, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (7002, 'AccMst', 'Name', 'Account Name', 1, 'TEXT', 40, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (7003, 'AccMst', 'LedgerType', 'Ledger Type', 0, 'TEXT', 25, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (7004, 'AccMst', 'AccGroup', 'Group', 0, 'TEXT', 25, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (7005, 'AccMst', 'AccountType', 'Account Type', 0, 'TEXT', 25, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (7006, 'AccMst', 'Status', 'Status', 0, 'TEXT', 10, 'FLD');
-- Whether the program made the account ('Y') or a user ('N'), for the
-- record store's whole-account saves.
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (7007, 'AccMst', 'IsSystemAccount', 'System Account', 0, 'TEXT', 1, 'FLD');

INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('Accounts', 'TAB_AccMst.TabSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Accounts', 'Code', 7001, 'Code', 1, 0, 1200, 0, 1);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Accounts', 'Name', 7002, 'Account Name', 1, 0, 3000, 1, 2);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Accounts', 'LedgerType', 7003, 'Ledger Type', 1, 0, 1800, 0, 3);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Accounts', 'AccGroup', 7004, 'Group', 1, 0, 1800, 0, 4);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Accounts', 'Status', 7006, 'Status', 1, 0, 1000, 0, 5);

-- The pick lists of the account dialog: ledger types, the groups of
-- "Accounts", the balance signs.
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgAccount', 'txtLedgerType', NULL, 'Ledger Types', 'SELECT LedgerType AS ID, LedgerType, AccountType FROM LedgerTypes ORDER BY LedgerType', 'ID', 1, 1, 'ID;Ledger Type;Account Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgAccount', 'txtGroup', NULL, 'Account Groups', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''Accounts'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Group', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgAccount', 'txtOPSign', NULL, 'Balance Sign', 'SELECT 1 AS ID, ''Dr'' AS Sign UNION ALL SELECT 2, ''Cr''', 'ID', 1, 1, 'ID;Sign', NULL, NULL);

-- The master "Narrations": the narration rows of TAB_NarrMst, grouped by
-- ItemCat, shown with the item columns' fields.
INSERT INTO MSTMST (lstName, TableName, MSTCaption, MSTIndex, IsVisible, CatFLD, MSTPIC) VALUES ('Narrations', 'NarrMst', 'Narrations', 7, 1, 'ItemCat', NULL);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('Narrations', 'TAB_NarrMst.TabSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, WhereClause1, ColNo) VALUES ('Narrations', 'Code', 6011, 'Code', 1, 0, 1200, 0, 'TAB_NarrMst.NarrType = ''N''', 1);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, WhereClause1, ColNo) VALUES ('Narrations', 'ItemName', 6012, 'Narration', 1, 0, 3000, 1, NULL, 2);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, WhereClause1, ColNo) VALUES ('Narrations', 'ItemCat', 6013, 'Group', 1, 0, 1800, 0, NULL, 3);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, WhereClause1, ColNo) VALUES ('Narrations', 'Status', 6014, 'Status', 1, 0, 1000, 0, NULL, 4);
-- The narration's accounts, so that deleting an account sees them.
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, FldFKTab, fldMST) VALUES (7011, 'NarrMst', 'SAccID', 'Sales Account', 0, 'INT', NULL, 'TAB_AccMst', 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, FldFKTab, fldMST) VALUES (7012, 'NarrMst', 'PAccID', 'Purchase Account', 0, 'INT', NULL, 'TAB_AccMst', 'FLD');

-- The pick lists of the narration dialog: its groups, accounts (key: the
-- account's id) and register columns.
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgNarration', 'txtItemCat', NULL, 'Narration Groups', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''Narrations'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Group', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgNarration', 'txtSalesAcc', NULL, 'Sales Accounts', 'SELECT TabSrNo, Name, Code FROM TAB_AccMst ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgNarration', 'txtPurchaseAcc', NULL, 'Purchase Accounts', 'SELECT TabSrNo, Name, Code FROM TAB_AccMst ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgNarration', 'txtSTaxColumn', NULL, 'Sales Register Columns', 'SELECT SrNo, ColName FROM TaxRegisterCols WHERE TaxType = ''Sales'' ORDER BY SrNo', 'SrNo', 1, 1, 'No.;Column', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgNarration', 'txtPTaxColumn', NULL, 'Purchase Register Columns', 'SELECT SrNo, ColName FROM TaxRegisterCols WHERE TaxType = ''Purchase'' ORDER BY SrNo', 'SrNo', 1, 1, 'No.;Column', NULL, NULL);

-- The master "Locations", stored through the record store.
INSERT INTO MSTMST (lstName, TableName, MSTCaption, MSTIndex, IsVisible, CatFLD, MSTPIC) VALUES ('Locations', 'Locations', 'Locations', 2, 1, 'LocGroup', NULL);
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (7021, 'Locations', 'LocName', 'Location Name', 1, 'TEXT', 50, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, IsMultiLine, fldType, FldLength, fldMST) VALUES (7022, 'Locations', 'LocAddress', 'Address', 0, 1, 'TEXT', 1000, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (7023, 'Locations', 'LocGroup', 'Group', 0, 'TEXT', 25, 'FLD');
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('Locations', 'TAB_Locations.TabSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Locations', 'LocName', 7021, 'Location Name', 1, 0, 2500, 1, 1);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Locations', 'LocGroup', 7023, 'Group', 1, 0, 1800, 0, 2);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgLocation', 'txtGroup', NULL, 'Location Groups', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''Locations'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Group', NULL, NULL);

-- The masters "Vehicles" and "MDNs", stored through the record store; the
-- owner by party id, so that deleting a party sees them.
INSERT INTO MSTMST (lstName, TableName, MSTCaption, MSTIndex, IsVisible, CatFLD, MSTPIC) VALUES ('Vehicles', 'Vehicles', 'Vehicles', 8, 1, NULL, NULL);
INSERT INTO MSTMST (lstName, TableName, MSTCaption, MSTIndex, IsVisible, CatFLD, MSTPIC) VALUES ('MDNs', 'MDNs', 'MDNs', 9, 1, NULL, NULL);
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (7031, 'Vehicles', 'VehicleNo', 'Vehicle No.', 1, 'TEXT', 25, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, FldFKTab, fldMST) VALUES (7032, 'Vehicles', 'OwnerID', 'Owner', 1, 'INT', NULL, 'TAB_Parties', 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (7033, 'Vehicles', 'VehicleType', 'Vehicle Type', 0, 'TEXT', 25, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (7041, 'MDNs', 'MDNNo', 'MDN No.', 1, 'TEXT', 25, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, FldFKTab, fldMST) VALUES (7042, 'MDNs', 'OwnerID', 'Owner', 0, 'INT', NULL, 'TAB_Parties', 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (7043, 'MDNs', 'MDNType', 'Type', 0, 'TEXT', 25, 'FLD');
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('Vehicles', 'TAB_Vehicles.TabSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Vehicles', 'VehicleNo', 7031, 'Vehicle No.', 1, 0, 1800, 1, 1);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Vehicles', 'VehicleType', 7033, 'Vehicle Type', 1, 0, 1800, 0, 2);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('MDNs', 'TAB_MDNs.TabSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('MDNs', 'MDNNo', 7041, 'MDN No.', 1, 0, 1800, 1, 1);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('MDNs', 'MDNType', 7043, 'Type', 1, 0, 1800, 0, 2);

-- Their pick lists: owners among the customers (key: the party's id, the
-- billing address following as dependent fill) and the types from the
-- groups of their master.
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgVehicle', 'txtOwnerName', NULL, 'Owners', 'SELECT TabSrNo, Name FROM TAB_Parties WHERE PartyType = ''C'' ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Owner', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgVehicle', 'txtOwnerName', 'txtOwnerName', NULL, 'SELECT BAddress FROM TAB_Parties WHERE TabSrNo = $P$', NULL, 1, 1, NULL, 'txtOwnerAddress', 'BAddress');
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgVehicle', 'txtVehicleType', NULL, 'Vehicle Types', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''Vehicles'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgMDN', 'txtOwnerName', NULL, 'Owners', 'SELECT TabSrNo, Name FROM TAB_Parties WHERE PartyType = ''C'' ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Owner', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgMDN', 'txtOwnerName', 'txtOwnerName', NULL, 'SELECT BAddress FROM TAB_Parties WHERE TabSrNo = $P$', NULL, 1, 1, NULL, 'txtOwnerAddress', 'BAddress');
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgMDN', 'txtMDNType', NULL, 'MDN Types', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''MDNs'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Type', NULL, NULL);
