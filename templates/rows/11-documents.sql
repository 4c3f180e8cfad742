-- Year rows of the documents: the fields of the document lists: the full
-- number, the date and the party (or, for a document without one, the
-- account). A type's list names them in its AutoLists rows.
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, fldType, fldMST, Formula) VALUES
  (10001, 'DOCHdr', 'FDocNo', 'Doc. No.', 'TEXT', 'FOR',
   '(SELECT d.FDocNo FROM DOCs d WHERE d.TabSrNo = TAB_DOCHdr.TABSrNo) AS [Doc. No.]'),
  (10002, 'DOCHdr', 'DocDate', 'Date', 'DATE', 'FLD', NULL),
  (10003, 'DOCHdr', 'PartyAccount', 'Party / Account', 'TEXT', 'FOR',
   'COALESCE((SELECT p.Name FROM TAB_Parties p WHERE p.TabSrNo = TAB_DOCHdr.PartyID), (SELECT a.Name FROM TAB_AccMst a WHERE a.TabSrNo = TAB_DOCHdr.ACCID)) AS [Party / Account]');
-- Each seeded type's document list: number, date (newest first), party or
-- account. The list is named by the type's short name.
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('CBI', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('CBI', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('CBI', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('CBI', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('CBR', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('CBR', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('CBR', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('CBR', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('CNBI', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('CNBI', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('CNBI', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('CNBI', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('CNBR', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('CNBR', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('CNBR', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('CNBR', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('QR', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('QR', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('QR', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('QR', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('QI', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('QI', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('QI', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('QI', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('IR', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('IR', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('IR', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('IR', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('II', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('II', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('II', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('II', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('POI', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('POI', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('POI', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('POI', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('POR', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('POR', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('POR', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('POR', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('IPR', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('IPR', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('IPR', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('IPR', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('IUN', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('IUN', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('IUN', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('IUN', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('SJV', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('SJV', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('SJV', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('SJV', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('PPSP', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('PPSP', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('PPSP', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('PPSP', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('SPSP', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('SPSP', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('SPSP', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('SPSP', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('EII', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('EII', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('EII', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('EII', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('RCT', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('RCT', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('RCT', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('RCT', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('PAY', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('PAY', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('PAY', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('PAY', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('RCTS', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('RCTS', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('RCTS', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('RCTS', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('PAYS', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('PAYS', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('PAYS', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('PAYS', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('CD', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('CD', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('CD', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('CD', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('CW', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('CW', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('CW', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('CW', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('CT', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('CT', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('CT', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('CT', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('BT', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('BT', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('BT', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('BT', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('JV', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('JV', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('JV', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('JV', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('CrN', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('CrN', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('CrN', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('CrN', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('DrN', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('DrN', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('DrN', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('DrN', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('SR', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('SR', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('SR', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('SR', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('PR', 'TAB_DOCHdr.TABSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('PR', 'FDocNo', 10001, 'Doc. No.', 1, 0, 100, 0, 1), ('PR', 'DocDate', 10002, 'Date', 1, 2, 80, -1, 2), ('PR', 'PartyAccount', 10003, 'Party / Account', 1, 0, 220, 0, 3);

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
