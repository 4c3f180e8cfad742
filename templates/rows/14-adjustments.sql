-- Year database rows: the grids of the settlement dialogs and of the
-- opening stock, and the opening stock's pick lists.

-- Settling a line's amount against the postings of its account: only the
-- amount to settle is typed.
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjAcc', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjAcc', 1, 'Document Date', 1300, 'DocDate', 0, 'TEXT', '25', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjAcc', 2, 'Document No.', 1800, 'DocNo', 0, 'TEXT', '50', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjAcc', 3, 'Sr. No.', 700, 'DocSrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjAcc', 4, 'Amount', 1500, 'Amount', 6, 'AMOUNT', '14', 2, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjAcc', 5, 'Balance', 1500, 'BalAmount', 6, 'AMOUNT', '14', 2, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjAcc', 6, 'Adjust', 1500, 'AdjAmount', 6, 'AMOUNT', '14', 2, NULL, 0);

-- Settling a line's quantity against open lines of pending documents, one
-- grid per settle-against type: only the quantity to settle is typed.
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjCBI', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjCBI', 1, 'Document Date', 1300, 'DocDate', 0, 'TEXT', '25', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjCBI', 2, 'Document No.', 1300, 'DocNo', 0, 'TEXT', '50', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjCBI', 3, 'Sr. No.', 700, 'DocSrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjCBI', 4, 'Quantity', 1100, 'Quantity', 6, 'DECIMAL', '12', 2, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjCBI', 5, 'Unit', 900, 'Unit', 0, 'TEXT', '25', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjCBI', 6, 'Batch', 1000, 'Batch', 0, 'TEXT', '50', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjCBI', 7, 'Balance', 1100, 'BalQty', 6, 'DECIMAL', '12', 2, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjCBI', 8, 'Adjust', 1100, 'AdjQty', 6, 'DECIMAL', '12', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjCBR', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjCBR', 1, 'Document Date', 1300, 'DocDate', 0, 'TEXT', '25', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjCBR', 2, 'Document No.', 1300, 'DocNo', 0, 'TEXT', '50', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjCBR', 3, 'Sr. No.', 700, 'DocSrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjCBR', 4, 'Quantity', 1100, 'Quantity', 6, 'DECIMAL', '12', 2, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjCBR', 5, 'Unit', 900, 'Unit', 0, 'TEXT', '25', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjCBR', 6, 'Batch', 1000, 'Batch', 0, 'TEXT', '50', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjCBR', 7, 'Balance', 1100, 'BalQty', 6, 'DECIMAL', '12', 2, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjCBR', 8, 'Adjust', 1100, 'AdjQty', 6, 'DECIMAL', '12', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjPOI', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjPOI', 1, 'Document Date', 1300, 'DocDate', 0, 'TEXT', '25', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjPOI', 2, 'Document No.', 1300, 'DocNo', 0, 'TEXT', '50', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjPOI', 3, 'Sr. No.', 700, 'DocSrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjPOI', 4, 'Quantity', 1100, 'Quantity', 6, 'DECIMAL', '12', 2, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjPOI', 5, 'Unit', 900, 'Unit', 0, 'TEXT', '25', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjPOI', 6, 'Batch', 1000, 'Batch', 0, 'TEXT', '50', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjPOI', 7, 'Balance', 1100, 'BalQty', 6, 'DECIMAL', '12', 2, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjPOI', 8, 'Adjust', 1100, 'AdjQty', 6, 'DECIMAL', '12', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjPOR', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjPOR', 1, 'Document Date', 1300, 'DocDate', 0, 'TEXT', '25', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjPOR', 2, 'Document No.', 1300, 'DocNo', 0, 'TEXT', '50', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjPOR', 3, 'Sr. No.', 700, 'DocSrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjPOR', 4, 'Quantity', 1100, 'Quantity', 6, 'DECIMAL', '12', 2, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjPOR', 5, 'Unit', 900, 'Unit', 0, 'TEXT', '25', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjPOR', 6, 'Batch', 1000, 'Batch', 0, 'TEXT', '50', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjPOR', 7, 'Balance', 1100, 'BalQty', 6, 'DECIMAL', '12', 2, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('AdjPOR', 8, 'Adjust', 1100, 'AdjQty', 6, 'DECIMAL', '12', 2, NULL, 0);

-- The opening stock of a location: item, batch, quantity, unit, rate, remark.
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('OPSTK', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('OPSTK', 1, 'Item', 3300, 'Narration', 0, 'TEXT', '255', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('OPSTK', 2, 'Batch', 1200, 'Batch', 0, 'TEXT', '50', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('OPSTK', 3, 'Quantity', 1200, 'Quantity', 6, 'DECIMAL', '12', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('OPSTK', 4, 'Unit', 900, 'Unit', 0, 'TEXT', '25', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('OPSTK', 5, 'Rate', 1200, 'Rate', 6, 'AMOUNT', '12', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('OPSTK', 6, 'Remark', 2500, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);

-- The opening stock's pick lists: the location, a line's item and its units.
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmOpStock', 'txtLocation', NULL, 'Locations', 'SELECT TabSrNo, LocName FROM TAB_Locations ORDER BY LocName', 'TabSrNo', 1, 1, 'ID;Location', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmOpStock', 'txtEditNarration', NULL, 'Items', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''I'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmOpStock', 'txtEditUnitA', NULL, 'Units', 'SELECT R.CUnit AS UnitName, R.CUnit AS Unit, R.CFactor AS Factor FROM TAB_ItemMST I INNER JOIN V_UnitRel R ON R.BUnit = I.Stockunit WHERE I.ItemID = $P$ ORDER BY R.CUnit', 'UnitName', 1, 1, 'Key;Unit;Factor', NULL, NULL);
