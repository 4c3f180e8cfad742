-- The returns: their line columns and their pick lists.

-- A return's lines as an invoice's: item, batch, quantity, unit, rate, the
-- amount of quantity and rate, remark.
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('SR', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('SR', 1, 'Item / Narration', 3300, 'Narration', 0, 'TEXT', '255', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('SR', 2, 'Batch', 1000, 'Batch', 0, 'TEXT', '25', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('SR', 3, 'Quantity', 1100, 'Quantity', 6, 'DECIMAL', '12', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('SR', 4, 'Unit', 900, 'Unit', 0, 'TEXT', '25', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('SR', 5, 'Rate', 1200, 'Rate', 6, 'AMOUNT', '12', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('SR', 6, 'Amount', 1500, 'Amount', 6, 'AMOUNT', '14', 2, '[Quantity]*[Rate]', 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('SR', 7, 'Remark', 2000, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('PR', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('PR', 1, 'Item / Narration', 3300, 'Narration', 0, 'TEXT', '255', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('PR', 2, 'Batch', 1000, 'Batch', 0, 'TEXT', '25', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('PR', 3, 'Quantity', 1100, 'Quantity', 6, 'DECIMAL', '12', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('PR', 4, 'Unit', 900, 'Unit', 0, 'TEXT', '25', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('PR', 5, 'Rate', 1200, 'Rate', 6, 'AMOUNT', '12', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('PR', 6, 'Amount', 1500, 'Amount', 6, 'AMOUNT', '14', 2, '[Quantity]*[Rate]', 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('PR', 7, 'Remark', 2000, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);

-- The pick lists of the return forms: the party (a sales return's customers,
-- a purchase return's suppliers, both with the customer-suppliers; the
-- shipping address into the address box), price category, location, the
-- item groups and their items (the group's name for $P$) or all items, the
-- line account (the ledger-type condition for $P$) and the grid's own lists
-- of the item and unit columns (the unit column takes no typing).
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmSR', 'txtPartyName', NULL, 'Customers', 'SELECT TabSrNo, Name, PartyCode FROM TAB_Parties WHERE PartyType = ''C'' OR AccID IN (SELECT TabSrNo FROM TAB_AccMst WHERE LedgerType = ''Customer-Supplier'') ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Customer;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmSR', 'txtPartyName', 'txtPartyName', NULL, 'SELECT SAddress FROM TAB_Parties WHERE TabSrNo = $P$', NULL, 1, 1, NULL, 'txtPartyAddress', 'SAddress');
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmSR', 'txtPriceCat', NULL, 'Price Categories', 'SELECT PrcCatID, PrcCatName FROM PrcCats WHERE PartyType = ''C'' ORDER BY SrNo, PrcCatID', 'PrcCatID', 1, 1, 'ID;Price Category', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmSR', 'txtLocation', NULL, 'Locations', 'SELECT TabSrNo, LocName FROM TAB_Locations ORDER BY LocName', 'TabSrNo', 1, 1, 'ID;Location', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmSR', 'txtEditNarrGroup', NULL, 'Item Groups', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''Items'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Group', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmSR', 'txtEditNarration1', NULL, 'Items and Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE ItemCat = $P$ ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item / Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmSR', 'txtEditNarration2', NULL, 'Items and Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item / Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmSR', 'txtEditAccount', NULL, 'Sales Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmSR', 'txtEditNarration', NULL, 'Items and Narrations', 'SELECT TabSrNo, ItemName, Code, NarrDesc FROM TAB_NarrMst ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item / Narration;Code;Description', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPR', 'txtPartyName', NULL, 'Suppliers', 'SELECT TabSrNo, Name, PartyCode FROM TAB_Parties WHERE PartyType = ''S'' OR AccID IN (SELECT TabSrNo FROM TAB_AccMst WHERE LedgerType = ''Customer-Supplier'') ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Supplier;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPR', 'txtPartyName', 'txtPartyName', NULL, 'SELECT SAddress FROM TAB_Parties WHERE TabSrNo = $P$', NULL, 1, 1, NULL, 'txtPartyAddress', 'SAddress');
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPR', 'txtPriceCat', NULL, 'Price Categories', 'SELECT PrcCatID, PrcCatName FROM PrcCats WHERE PartyType = ''S'' ORDER BY SrNo, PrcCatID', 'PrcCatID', 1, 1, 'ID;Price Category', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPR', 'txtLocation', NULL, 'Locations', 'SELECT TabSrNo, LocName FROM TAB_Locations ORDER BY LocName', 'TabSrNo', 1, 1, 'ID;Location', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPR', 'txtEditNarrGroup', NULL, 'Item Groups', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''Items'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Group', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPR', 'txtEditNarration1', NULL, 'Items and Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE ItemCat = $P$ ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item / Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPR', 'txtEditNarration2', NULL, 'Items and Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item / Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPR', 'txtEditAccount', NULL, 'Purchase Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPR', 'txtEditNarration', NULL, 'Items and Narrations', 'SELECT TabSrNo, ItemName, Code, NarrDesc FROM TAB_NarrMst ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item / Narration;Code;Description', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmSR', 'txtEditUnit', NULL, 'Units', 'SELECT UnitName, UnitName AS Unit, UnitDispName FROM TAB_Units ORDER BY UnitName', 'UnitName', 1, 1, 'Key;Unit;Name', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPR', 'txtEditUnit', NULL, 'Units', 'SELECT UnitName, UnitName AS Unit, UnitDispName FROM TAB_Units ORDER BY UnitName', 'UnitName', 1, 1, 'Key;Unit;Name', NULL, NULL);
