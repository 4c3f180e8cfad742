-- The quotations and the purchase orders: their line columns, their pick
-- lists and one terms template a new year starts with.

-- A quotation's lines: item, batch, quantity, unit, rate and remark.
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('QI', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('QI', 1, 'Item / Narration', 3300, 'Narration', 0, 'TEXT', '255', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('QI', 2, 'Batch', 1000, 'Batch', 0, 'TEXT', '25', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('QI', 3, 'Quantity', 1100, 'Quantity', 6, 'DECIMAL', '12', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('QI', 4, 'Unit', 900, 'Unit', 0, 'TEXT', '25', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('QI', 5, 'Rate', 1200, 'Rate', 6, 'AMOUNT', '12', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('QI', 6, 'Remark', 2000, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('QR', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('QR', 1, 'Item / Narration', 3300, 'Narration', 0, 'TEXT', '255', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('QR', 2, 'Batch', 1000, 'Batch', 0, 'TEXT', '25', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('QR', 3, 'Quantity', 1100, 'Quantity', 6, 'DECIMAL', '12', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('QR', 4, 'Unit', 900, 'Unit', 0, 'TEXT', '25', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('QR', 5, 'Rate', 1200, 'Rate', 6, 'AMOUNT', '12', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('QR', 6, 'Remark', 2000, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);

-- The pick lists of the quotation forms: customer (its address into the
-- address box), price category, location, terms template (its TmpID the
-- key), the items of the lines and the units of the line item.
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmQI', 'txtPartyName', NULL, 'Customers', 'SELECT TabSrNo, Name, PartyCode FROM TAB_Parties WHERE PartyType = ''C'' ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Customer;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmQI', 'txtPartyName', 'txtPartyName', NULL, 'SELECT SAddress FROM TAB_Parties WHERE TabSrNo = $P$', NULL, 1, 1, NULL, 'txtPartyAddress', 'SAddress');
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmQI', 'txtPriceCat', NULL, 'Price Categories', 'SELECT PrcCatID, PrcCatName FROM PrcCats WHERE PartyType = ''C'' ORDER BY SrNo, PrcCatID', 'PrcCatID', 1, 1, 'ID;Price Category', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmQI', 'txtLocation', NULL, 'Locations', 'SELECT TabSrNo, LocName FROM TAB_Locations ORDER BY LocName', 'TabSrNo', 1, 1, 'ID;Location', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmQI', 'txtEditNarration', NULL, 'Items and Narrations', 'SELECT TabSrNo, ItemName, Code, NarrDesc FROM TAB_NarrMst ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item / Narration;Code;Description', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmQI', 'txtEditUnitA', NULL, 'Units', 'SELECT R.CUnit AS UnitName, R.CUnit AS Unit, R.CFactor AS Factor FROM TAB_ItemMST I INNER JOIN V_UnitRel R ON R.BUnit = I.Stockunit WHERE I.ItemID = $P$ ORDER BY R.CUnit', 'UnitName', 1, 1, 'Key;Unit;Factor', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmQI', 'txtChargeTmpl', NULL, 'Terms Templates', 'SELECT TmpID, TmpName FROM TCTmpMST ORDER BY TmpName', 'TmpID', 1, 1, 'ID;Terms Template', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmQR', 'txtPartyName', NULL, 'Customers', 'SELECT TabSrNo, Name, PartyCode FROM TAB_Parties WHERE PartyType = ''C'' ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Customer;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmQR', 'txtPartyName', 'txtPartyName', NULL, 'SELECT SAddress FROM TAB_Parties WHERE TabSrNo = $P$', NULL, 1, 1, NULL, 'txtPartyAddress', 'SAddress');
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmQR', 'txtPriceCat', NULL, 'Price Categories', 'SELECT PrcCatID, PrcCatName FROM PrcCats WHERE PartyType = ''C'' ORDER BY SrNo, PrcCatID', 'PrcCatID', 1, 1, 'ID;Price Category', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmQR', 'txtLocation', NULL, 'Locations', 'SELECT TabSrNo, LocName FROM TAB_Locations ORDER BY LocName', 'TabSrNo', 1, 1, 'ID;Location', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmQR', 'txtEditNarration', NULL, 'Items and Narrations', 'SELECT TabSrNo, ItemName, Code, NarrDesc FROM TAB_NarrMst ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item / Narration;Code;Description', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmQR', 'txtEditUnitA', NULL, 'Units', 'SELECT R.CUnit AS UnitName, R.CUnit AS Unit, R.CFactor AS Factor FROM TAB_ItemMST I INNER JOIN V_UnitRel R ON R.BUnit = I.Stockunit WHERE I.ItemID = $P$ ORDER BY R.CUnit', 'UnitName', 1, 1, 'Key;Unit;Factor', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmQR', 'txtChargeTmpl', NULL, 'Terms Templates', 'SELECT TmpID, TmpName FROM TCTmpMST ORDER BY TmpName', 'TmpID', 1, 1, 'ID;Terms Template', NULL, NULL);

-- A starting terms template.
INSERT INTO TCTmpMST (TmpID, TmpName) VALUES (1, 'Standard Terms');
INSERT INTO TCTmps (TmpID, RowSrNo, RowCaption, RowName, RowDefValue, RowType) VALUES
(1, 1, 'Validity', 'VALIDITY', '30 days from the date of quotation', 'TEXT'),
(1, 2, 'Payment', 'PAYMENT', '30 days from delivery', 'TEXT'),
(1, 3, 'Delivery', 'DELIVERY', 'Within 2 weeks of order', 'TEXT'),
(1, 4, 'Taxes', 'TAXES', 'Extra as applicable', 'TEXT');

-- The purchase orders: their line columns, the amount computed from the
-- quantity and rate (shown, never stored), and their pick lists.
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('POI', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('POI', 1, 'Item / Narration', 3000, 'Narration', 0, 'TEXT', '255', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('POI', 2, 'Batch', 900, 'Batch', 0, 'TEXT', '25', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('POI', 3, 'Quantity', 1100, 'Quantity', 6, 'DECIMAL', '12', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('POI', 4, 'Unit', 900, 'Unit', 0, 'TEXT', '25', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('POI', 5, 'Rate', 1200, 'Rate', 6, 'AMOUNT', '12', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('POI', 6, 'Amount', 1400, 'Amount', 6, 'AMOUNT', '14', 2, '[Quantity]*[Rate]', 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('POI', 7, 'Remark', 1800, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('POR', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('POR', 1, 'Item / Narration', 3000, 'Narration', 0, 'TEXT', '255', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('POR', 2, 'Batch', 900, 'Batch', 0, 'TEXT', '25', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('POR', 3, 'Quantity', 1100, 'Quantity', 6, 'DECIMAL', '12', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('POR', 4, 'Unit', 900, 'Unit', 0, 'TEXT', '25', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('POR', 5, 'Rate', 1200, 'Rate', 6, 'AMOUNT', '12', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('POR', 6, 'Amount', 1400, 'Amount', 6, 'AMOUNT', '14', 2, '[Quantity]*[Rate]', 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('POR', 7, 'Remark', 1800, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPOI', 'txtPartyName', NULL, 'Suppliers', 'SELECT TabSrNo, Name, PartyCode FROM TAB_Parties WHERE PartyType = ''S'' ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Supplier;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPOI', 'txtPartyName', 'txtPartyName', NULL, 'SELECT SAddress FROM TAB_Parties WHERE TabSrNo = $P$', NULL, 1, 1, NULL, 'txtPartyAddress', 'SAddress');
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPOI', 'txtPriceCat', NULL, 'Price Categories', 'SELECT PrcCatID, PrcCatName FROM PrcCats WHERE PartyType = ''S'' ORDER BY SrNo, PrcCatID', 'PrcCatID', 1, 1, 'ID;Price Category', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPOI', 'txtLocation', NULL, 'Locations', 'SELECT TabSrNo, LocName FROM TAB_Locations ORDER BY LocName', 'TabSrNo', 1, 1, 'ID;Location', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPOI', 'txtEditNarration', NULL, 'Items and Narrations', 'SELECT TabSrNo, ItemName, Code, NarrDesc FROM TAB_NarrMst ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item / Narration;Code;Description', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPOI', 'txtEditUnitA', NULL, 'Units', 'SELECT R.CUnit AS UnitName, R.CUnit AS Unit, R.CFactor AS Factor FROM TAB_ItemMST I INNER JOIN V_UnitRel R ON R.BUnit = I.Stockunit WHERE I.ItemID = $P$ ORDER BY R.CUnit', 'UnitName', 1, 1, 'Key;Unit;Factor', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPOR', 'txtPartyName', NULL, 'Customers', 'SELECT TabSrNo, Name, PartyCode FROM TAB_Parties WHERE PartyType = ''C'' ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Customer;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPOR', 'txtPartyName', 'txtPartyName', NULL, 'SELECT SAddress FROM TAB_Parties WHERE TabSrNo = $P$', NULL, 1, 1, NULL, 'txtPartyAddress', 'SAddress');
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPOR', 'txtPriceCat', NULL, 'Price Categories', 'SELECT PrcCatID, PrcCatName FROM PrcCats WHERE PartyType = ''C'' ORDER BY SrNo, PrcCatID', 'PrcCatID', 1, 1, 'ID;Price Category', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPOR', 'txtLocation', NULL, 'Locations', 'SELECT TabSrNo, LocName FROM TAB_Locations ORDER BY LocName', 'TabSrNo', 1, 1, 'ID;Location', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPOR', 'txtEditNarration', NULL, 'Items and Narrations', 'SELECT TabSrNo, ItemName, Code, NarrDesc FROM TAB_NarrMst ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item / Narration;Code;Description', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPOR', 'txtEditUnitA', NULL, 'Units', 'SELECT R.CUnit AS UnitName, R.CUnit AS Unit, R.CFactor AS Factor FROM TAB_ItemMST I INNER JOIN V_UnitRel R ON R.BUnit = I.Stockunit WHERE I.ItemID = $P$ ORDER BY R.CUnit', 'UnitName', 1, 1, 'Key;Unit;Factor', NULL, NULL);
