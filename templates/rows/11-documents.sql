-- Year rows of the documents: the fields of the document lists: the full
-- number, the date and the party (or, for a document without one, the
-- account). A type's list names them in its AutoLists rows.
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, fldType, fldMST, Formula) VALUES
  (10001, 'DOCHdr', 'FDocNo', 'Doc. No.', 'TEXT', 'FOR',
   '(SELECT d.FDocNo FROM DOCs d WHERE d.TabSrNo = TAB_DOCHdr.TABSrNo) AS [Doc. No.]'),
  (10002, 'DOCHdr', 'DocDate', 'Date', 'DATE', 'FLD', NULL),
  (10003, 'DOCHdr', 'PartyAccount', 'Party / Account', 'TEXT', 'FOR',
   'COALESCE((SELECT p.Name FROM TAB_Parties p WHERE p.TabSrNo = TAB_DOCHdr.PartyID), (SELECT a.Name FROM TAB_AccMst a WHERE a.TabSrNo = TAB_DOCHdr.ACCID)) AS [Party / Account]');

-- The line columns of the seeded invoice types: the serial column, the item
-- or narration, batch, quantity, unit, rate, the computed amount and a
-- remark.
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('II', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('II', 1, 'Item / Narration', 3300, 'Narration', 0, 'TEXT', '255', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('II', 2, 'Batch', 1000, 'Batch', 0, 'TEXT', '25', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('II', 3, 'Quantity', 1100, 'Quantity', 6, 'DECIMAL', '12', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('II', 4, 'Unit', 900, 'Unit', 0, 'TEXT', '25', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('II', 5, 'Rate', 1200, 'Rate', 6, 'AMOUNT', '12', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('II', 6, 'Amount', 1500, 'Amount', 6, 'AMOUNT', '14', 2, '[Quantity]*[Rate]', 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('II', 7, 'Remark', 2000, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IR', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IR', 1, 'Item / Narration', 3300, 'Narration', 0, 'TEXT', '255', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IR', 2, 'Batch', 1000, 'Batch', 0, 'TEXT', '25', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IR', 3, 'Quantity', 1100, 'Quantity', 6, 'DECIMAL', '12', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IR', 4, 'Unit', 900, 'Unit', 0, 'TEXT', '25', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IR', 5, 'Rate', 1200, 'Rate', 6, 'AMOUNT', '12', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IR', 6, 'Amount', 1500, 'Amount', 6, 'AMOUNT', '14', 2, '[Quantity]*[Rate]', 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('IR', 7, 'Remark', 2000, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);

-- The pick lists of the invoice forms: the five header boxes (the party
-- list fills the address; the account lists take the ledger-type condition
-- for $P$) and the lists of the line grid: items and narrations, the units
-- of the line item ($P$ its id), the line account and the register column.
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmII', 'txtPartyName', NULL, 'Customers', 'SELECT TabSrNo, Name, PartyCode FROM TAB_Parties WHERE PartyType = ''C'' ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Customer;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmII', 'txtPartyName', 'txtPartyName', NULL, 'SELECT BAddress FROM TAB_Parties WHERE TabSrNo = $P$', NULL, 1, 1, NULL, 'txtPartyAddress', 'BAddress');
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmII', 'txtHeaderAccount', NULL, 'Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmII', 'txtPriceCat', NULL, 'Price Categories', 'SELECT PrcCatID, PrcCatName FROM PrcCats WHERE PartyType = ''C'' ORDER BY SrNo, PrcCatID', 'PrcCatID', 1, 1, 'ID;Price Category', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmII', 'txtLocation', NULL, 'Locations', 'SELECT TabSrNo, LocName FROM TAB_Locations ORDER BY LocName', 'TabSrNo', 1, 1, 'ID;Location', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmII', 'txtChargeTmpl', NULL, 'Charge Templates', 'SELECT TabSrNo, TemplateName FROM TAB_Charges ORDER BY TemplateName', 'TabSrNo', 1, 1, 'ID;Charge Template', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmII', 'txtEditNarration', NULL, 'Items and Narrations', 'SELECT TabSrNo, ItemName, Code, NarrDesc FROM TAB_NarrMst ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item / Narration;Code;Description', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmII', 'txtEditUnitA', NULL, 'Units', 'SELECT R.CUnit AS UnitName, R.CUnit AS Unit, R.CFactor AS Factor FROM TAB_ItemMST I INNER JOIN V_UnitRel R ON R.BUnit = I.Stockunit WHERE I.ItemID = $P$ ORDER BY R.CUnit', 'UnitName', 1, 1, 'Key;Unit;Factor', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmII', 'txtEditAccount', NULL, 'Sales Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmII', 'txtEditSRegCol', NULL, 'Sales Register Columns', 'SELECT SrNo, ColName FROM TaxRegisterCols WHERE TaxType = ''Sales'' ORDER BY SrNo', 'SrNo', 1, 1, 'No.;Column', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmIR', 'txtPartyName', NULL, 'Suppliers', 'SELECT TabSrNo, Name, PartyCode FROM TAB_Parties WHERE PartyType = ''S'' ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Supplier;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmIR', 'txtPartyName', 'txtPartyName', NULL, 'SELECT BAddress FROM TAB_Parties WHERE TabSrNo = $P$', NULL, 1, 1, NULL, 'txtPartyAddress', 'BAddress');
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmIR', 'txtHeaderAccount', NULL, 'Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmIR', 'txtPriceCat', NULL, 'Price Categories', 'SELECT PrcCatID, PrcCatName FROM PrcCats WHERE PartyType = ''S'' ORDER BY SrNo, PrcCatID', 'PrcCatID', 1, 1, 'ID;Price Category', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmIR', 'txtLocation', NULL, 'Locations', 'SELECT TabSrNo, LocName FROM TAB_Locations ORDER BY LocName', 'TabSrNo', 1, 1, 'ID;Location', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmIR', 'txtChargeTmpl', NULL, 'Charge Templates', 'SELECT TabSrNo, TemplateName FROM TAB_Charges ORDER BY TemplateName', 'TabSrNo', 1, 1, 'ID;Charge Template', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmIR', 'txtEditNarration', NULL, 'Items and Narrations', 'SELECT TabSrNo, ItemName, Code, NarrDesc FROM TAB_NarrMst ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Item / Narration;Code;Description', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmIR', 'txtEditUnitA', NULL, 'Units', 'SELECT R.CUnit AS UnitName, R.CUnit AS Unit, R.CFactor AS Factor FROM TAB_ItemMST I INNER JOIN V_UnitRel R ON R.BUnit = I.Stockunit WHERE I.ItemID = $P$ ORDER BY R.CUnit', 'UnitName', 1, 1, 'Key;Unit;Factor', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmIR', 'txtEditAccount', NULL, 'Purchase Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmIR', 'txtEditSRegCol', NULL, 'Purchase Register Columns', 'SELECT SrNo, ColName FROM TaxRegisterCols WHERE TaxType = ''Purchase'' ORDER BY SrNo', 'SrNo', 1, 1, 'No.;Column', NULL, NULL);
