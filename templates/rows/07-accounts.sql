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
