-- Bills of material: the guard row the saves lock, the bill statuses, and
-- the pick lists of the bill and line dialogs.
INSERT INTO TAB_BOMGuard (GuardID) VALUES (1);
INSERT INTO FIXEDVALS (ValueID, ValueName, Value) VALUES (2401, 'BOMSTATUS', 'ACTIVE');
INSERT INTO FIXEDVALS (ValueID, ValueName, Value) VALUES (2402, 'BOMSTATUS', 'INACTIVE');

-- The bill dialog: a bill (its id the key), the finished item, its unit
-- and the status.
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgBOM2', 'txtName', NULL, 'Bills of Material', 'SELECT TabSrNo, BOMName, BOMStatus FROM TAB_BOMMST ORDER BY BOMName', 'TabSrNo', 1, 1, 'ID;Name;Status', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgBOM2', 'txtItem', NULL, 'Items', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''I'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgBOM2', 'txtUnit', NULL, 'Units', 'SELECT TabSrNo, UnitName, UnitDispName FROM TAB_Units ORDER BY UnitName', 'TabSrNo', 1, 1, 'ID;Unit;Display Name', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgBOM2', 'txtStatus', NULL, 'Status', 'SELECT ValueID, Value FROM FIXEDVALS WHERE ValueName = ''BOMSTATUS'' ORDER BY ValueID', 'ValueID', 1, 1, 'ID;Status', NULL, NULL);

-- The line dialog: the item, its unit, the stock sign and a rate row's
-- process.
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgBOMRates', 'txtItemName', NULL, 'Items', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''I'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgBOMRates', 'txtUnit', NULL, 'Units', 'SELECT TabSrNo, UnitName, UnitDispName FROM TAB_Units ORDER BY UnitName', 'TabSrNo', 1, 1, 'ID;Unit;Display Name', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgBOMRates', 'txtInvSign', NULL, 'Stock Sign', 'SELECT ValueID, Value FROM FIXEDVALS WHERE ValueName = ''INVSIGN'' ORDER BY ValueID', 'ValueID', 1, 1, 'ID;Stock Sign', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgBOMRates', 'txtEditIGProcess', NULL, 'Processes', 'SELECT PrcCatID, PrcCatName FROM PrcCats ORDER BY PrcCatName', 'PrcCatID', 1, 1, 'ID;Process', NULL, NULL);
