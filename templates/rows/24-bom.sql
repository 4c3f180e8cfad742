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

-- The costings: the bill of a costing; the sheet's lines pick an item and
-- its unit.
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgCosting', 'txtBOMName', NULL, 'Bills of Material', 'SELECT TabSrNo, BOMName, BOMStatus FROM TAB_BOMMST ORDER BY BOMName', 'TabSrNo', 1, 1, 'ID;Name;Status', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgCosting', 'txtEditIGPProcess', NULL, 'Processes', 'SELECT PrcCatID, PrcCatName FROM PrcCats ORDER BY PrcCatName', 'PrcCatID', 1, 1, 'ID;Process', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgCosting', 'txtEditIGPUnit', NULL, 'Units', 'SELECT TabSrNo, UnitName, UnitDispName FROM TAB_Units ORDER BY UnitName', 'TabSrNo', 1, 1, 'ID;Unit;Display Name', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCostingPrcCats', 'txtBOMName', NULL, 'Bills of Material', 'SELECT TabSrNo, BOMName, BOMStatus FROM TAB_BOMMST ORDER BY BOMName', 'TabSrNo', 1, 1, 'ID;Name;Status', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCostingPrcCats', 'txtEditIGCNarration', NULL, 'Items', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''I'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCostingPrcCats', 'txtEditIGPNarration', NULL, 'Items', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''I'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCostingPrcCats', 'txtEditIGCUnit', NULL, 'Units', 'SELECT TabSrNo, UnitName, UnitDispName FROM TAB_Units ORDER BY UnitName', 'TabSrNo', 1, 1, 'ID;Unit;Display Name', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCostingPrcCats', 'txtEditIGPUnit', NULL, 'Units', 'SELECT TabSrNo, UnitName, UnitDispName FROM TAB_Units ORDER BY UnitName', 'TabSrNo', 1, 1, 'ID;Unit;Display Name', NULL, NULL);

-- The two-grid bill dialog: the header's lists as the bill dialog's, and
-- the item and unit of a line of either grid.
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgBOM', 'txtName', NULL, 'Bills of Material', 'SELECT TabSrNo, BOMName, BOMStatus FROM TAB_BOMMST ORDER BY BOMName', 'TabSrNo', 1, 1, 'ID;Name;Status', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgBOM', 'txtItem', NULL, 'Items', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''I'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgBOM', 'txtUnit', NULL, 'Units', 'SELECT TabSrNo, UnitName, UnitDispName FROM TAB_Units ORDER BY UnitName', 'TabSrNo', 1, 1, 'ID;Unit;Display Name', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgBOM', 'txtStatus', NULL, 'Status', 'SELECT ValueID, Value FROM FIXEDVALS WHERE ValueName = ''BOMSTATUS'' ORDER BY ValueID', 'ValueID', 1, 1, 'ID;Status', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgBOM', 'txtEditIGCNarration', NULL, 'Items', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''I'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgBOM', 'txtEditIGPNarration', NULL, 'Items', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''I'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgBOM', 'txtEditIGCUnit', NULL, 'Units', 'SELECT TabSrNo, UnitName, UnitDispName FROM TAB_Units ORDER BY UnitName', 'TabSrNo', 1, 1, 'ID;Unit;Display Name', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgBOM', 'txtEditIGPUnit', NULL, 'Units', 'SELECT TabSrNo, UnitName, UnitDispName FROM TAB_Units ORDER BY UnitName', 'TabSrNo', 1, 1, 'ID;Unit;Display Name', NULL, NULL);

-- The two grids of the two-grid bill dialog: a line's item, quantity,
-- unit, rate, wastage and remark, and its amount.
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('BOMMSTIGC', 0, 'Sr.', 500, 'SrNo', 3, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('BOMMSTIGC', 1, 'Item Name', 3000, 'Narration', 0, 'TEXT', '255', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('BOMMSTIGC', 2, 'Quantity', 1200, 'Quantity', 6, 'DECIMAL', '15', 4, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('BOMMSTIGC', 3, 'Unit', 1000, 'Unit', 3, 'TEXT', '25', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('BOMMSTIGC', 4, 'Rate', 1200, 'Rate', 6, 'AMOUNT', '15', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('BOMMSTIGC', 5, 'Wastage', 1000, 'Wastage', 6, 'DECIMAL', '15', 4, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('BOMMSTIGC', 6, 'Remark', 2000, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('BOMMSTIGC', 7, 'Amount', 1400, 'Amount', 6, 'AMOUNT', '15', 2, '[Quantity]*[Rate]', 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('BOMMSTIGP', 0, 'Sr.', 500, 'SrNo', 3, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('BOMMSTIGP', 1, 'Item Name', 3000, 'Narration', 0, 'TEXT', '255', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('BOMMSTIGP', 2, 'Quantity', 1200, 'Quantity', 6, 'DECIMAL', '15', 4, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('BOMMSTIGP', 3, 'Unit', 1000, 'Unit', 3, 'TEXT', '25', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('BOMMSTIGP', 4, 'Rate', 1200, 'Rate', 6, 'AMOUNT', '15', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('BOMMSTIGP', 5, 'Wastage', 1000, 'Wastage', 6, 'DECIMAL', '15', 4, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('BOMMSTIGP', 6, 'Remark', 2000, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('BOMMSTIGP', 7, 'Amount', 1400, 'Amount', 6, 'AMOUNT', '15', 2, '[Quantity]*[Rate]', 2);
