-- Year database: the production, unassembly and stock-journal windows.

-- Their grids: the serial column, the item (picked), batch, quantity,
-- unit (picked), rate, the computed amount and a remark. The production
-- and unassembly types lay out by their own names, the stock journals
-- share "IGC" and "IGP".
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IPRIGC', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IPRIGC', 1, 'Item Name', 3300, 'Narration', 0, 'TEXT', '255', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IPRIGC', 2, 'Batch', 1100, 'Batch', 0, 'TEXT', '25', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IPRIGC', 3, 'Quantity', 1200, 'Quantity', 6, 'DECIMAL', '15', 4, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IPRIGC', 4, 'Unit', 900, 'Unit', 0, 'TEXT', '25', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IPRIGC', 5, 'Rate', 1200, 'Rate', 6, 'AMOUNT', '15', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IPRIGC', 6, 'Amount', 1500, 'Amount', 6, 'AMOUNT', '15', 2, '[Quantity]*[Rate]', 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IPRIGC', 7, 'Remark', 1900, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IPRIGP', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IPRIGP', 1, 'Item Name', 3300, 'Narration', 0, 'TEXT', '255', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IPRIGP', 2, 'Batch', 1100, 'Batch', 0, 'TEXT', '25', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IPRIGP', 3, 'Quantity', 1200, 'Quantity', 6, 'DECIMAL', '15', 4, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IPRIGP', 4, 'Unit', 900, 'Unit', 0, 'TEXT', '25', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IPRIGP', 5, 'Rate', 1200, 'Rate', 6, 'AMOUNT', '15', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IPRIGP', 6, 'Amount', 1500, 'Amount', 6, 'AMOUNT', '15', 2, '[Quantity]*[Rate]', 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IPRIGP', 7, 'Remark', 1900, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IUNIGC', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IUNIGC', 1, 'Item Name', 3300, 'Narration', 0, 'TEXT', '255', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IUNIGC', 2, 'Batch', 1100, 'Batch', 0, 'TEXT', '25', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IUNIGC', 3, 'Quantity', 1200, 'Quantity', 6, 'DECIMAL', '15', 4, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IUNIGC', 4, 'Unit', 900, 'Unit', 0, 'TEXT', '25', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IUNIGC', 5, 'Rate', 1200, 'Rate', 6, 'AMOUNT', '15', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IUNIGC', 6, 'Amount', 1500, 'Amount', 6, 'AMOUNT', '15', 2, '[Quantity]*[Rate]', 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IUNIGC', 7, 'Remark', 1900, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IUNIGP', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IUNIGP', 1, 'Item Name', 3300, 'Narration', 0, 'TEXT', '255', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IUNIGP', 2, 'Batch', 1100, 'Batch', 0, 'TEXT', '25', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IUNIGP', 3, 'Quantity', 1200, 'Quantity', 6, 'DECIMAL', '15', 4, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IUNIGP', 4, 'Unit', 900, 'Unit', 0, 'TEXT', '25', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IUNIGP', 5, 'Rate', 1200, 'Rate', 6, 'AMOUNT', '15', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IUNIGP', 6, 'Amount', 1500, 'Amount', 6, 'AMOUNT', '15', 2, '[Quantity]*[Rate]', 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IUNIGP', 7, 'Remark', 1900, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IGC', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IGC', 1, 'Item Name', 3300, 'Narration', 0, 'TEXT', '255', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IGC', 2, 'Batch', 1100, 'Batch', 0, 'TEXT', '25', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IGC', 3, 'Quantity', 1200, 'Quantity', 6, 'DECIMAL', '15', 4, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IGC', 4, 'Unit', 900, 'Unit', 0, 'TEXT', '25', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IGC', 5, 'Rate', 1200, 'Rate', 6, 'AMOUNT', '15', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IGC', 6, 'Amount', 1500, 'Amount', 6, 'AMOUNT', '15', 2, '[Quantity]*[Rate]', 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IGC', 7, 'Remark', 1900, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IGP', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IGP', 1, 'Item Name', 3300, 'Narration', 0, 'TEXT', '255', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IGP', 2, 'Batch', 1100, 'Batch', 0, 'TEXT', '25', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IGP', 3, 'Quantity', 1200, 'Quantity', 6, 'DECIMAL', '15', 4, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IGP', 4, 'Unit', 900, 'Unit', 0, 'TEXT', '25', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IGP', 5, 'Rate', 1200, 'Rate', 6, 'AMOUNT', '15', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IGP', 6, 'Amount', 1500, 'Amount', 6, 'AMOUNT', '15', 2, '[Quantity]*[Rate]', 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IGP', 7, 'Remark', 1900, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);

-- Their lists: the bill (its id the key), the finished item's unit, and
-- each grid's item and unit.
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmIPR', 'txtBOMName', NULL, 'Bills of Material', 'SELECT TabSrNo, BOMName, BOMStatus FROM TAB_BOMMST ORDER BY BOMName', 'TabSrNo', 1, 1, 'ID;Name;Status', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmIPR', 'txtUnit', NULL, 'Units', 'SELECT TabSrNo, UnitName, UnitDispName FROM TAB_Units ORDER BY UnitName', 'TabSrNo', 1, 1, 'ID;Unit;Display Name', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmIPR', 'txtEditIGCNarration', NULL, 'Items', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''I'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmIPR', 'txtEditIGCUnit', NULL, 'Units', 'SELECT TabSrNo, UnitName, UnitDispName FROM TAB_Units ORDER BY UnitName', 'TabSrNo', 1, 1, 'ID;Unit;Display Name', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmIPR', 'txtEditIGPNarration', NULL, 'Items', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''I'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmIPR', 'txtEditIGPUnit', NULL, 'Units', 'SELECT TabSrNo, UnitName, UnitDispName FROM TAB_Units ORDER BY UnitName', 'TabSrNo', 1, 1, 'ID;Unit;Display Name', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmIUN', 'txtBOMName', NULL, 'Bills of Material', 'SELECT TabSrNo, BOMName, BOMStatus FROM TAB_BOMMST ORDER BY BOMName', 'TabSrNo', 1, 1, 'ID;Name;Status', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmIUN', 'txtUnit', NULL, 'Units', 'SELECT TabSrNo, UnitName, UnitDispName FROM TAB_Units ORDER BY UnitName', 'TabSrNo', 1, 1, 'ID;Unit;Display Name', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmIUN', 'txtEditIGCNarration', NULL, 'Items', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''I'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmIUN', 'txtEditIGCUnit', NULL, 'Units', 'SELECT TabSrNo, UnitName, UnitDispName FROM TAB_Units ORDER BY UnitName', 'TabSrNo', 1, 1, 'ID;Unit;Display Name', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmIUN', 'txtEditIGPNarration', NULL, 'Items', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''I'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmIUN', 'txtEditIGPUnit', NULL, 'Units', 'SELECT TabSrNo, UnitName, UnitDispName FROM TAB_Units ORDER BY UnitName', 'TabSrNo', 1, 1, 'ID;Unit;Display Name', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmSJV', 'txtBOMName', NULL, 'Bills of Material', 'SELECT TabSrNo, BOMName, BOMStatus FROM TAB_BOMMST ORDER BY BOMName', 'TabSrNo', 1, 1, 'ID;Name;Status', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmSJV', 'txtUnit', NULL, 'Units', 'SELECT TabSrNo, UnitName, UnitDispName FROM TAB_Units ORDER BY UnitName', 'TabSrNo', 1, 1, 'ID;Unit;Display Name', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmSJV', 'txtEditIGCNarration', NULL, 'Items', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''I'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmSJV', 'txtEditIGCUnit', NULL, 'Units', 'SELECT TabSrNo, UnitName, UnitDispName FROM TAB_Units ORDER BY UnitName', 'TabSrNo', 1, 1, 'ID;Unit;Display Name', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmSJV', 'txtEditIGPNarration', NULL, 'Items', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''I'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmSJV', 'txtEditIGPUnit', NULL, 'Units', 'SELECT TabSrNo, UnitName, UnitDispName FROM TAB_Units ORDER BY UnitName', 'TabSrNo', 1, 1, 'ID;Unit;Display Name', NULL, NULL);

