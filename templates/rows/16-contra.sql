-- Year rows of the contra vouchers.

-- The line columns of the seeded contra types: the serial column, the
-- account (picked, so shown in the info colour), the narration, the amount
-- and a remark.
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('CD', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('CD', 1, 'Account', 3000, 'Account', 0, 'TEXT', '100', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('CD', 2, 'Narration', 3500, 'Narration', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('CD', 3, 'Amount', 1800, 'Amount', 6, 'AMOUNT', '14', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('CD', 4, 'Remark', 2500, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('CW', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('CW', 1, 'Account', 3000, 'Account', 0, 'TEXT', '100', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('CW', 2, 'Narration', 3500, 'Narration', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('CW', 3, 'Amount', 1800, 'Amount', 6, 'AMOUNT', '14', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('CW', 4, 'Remark', 2500, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('CT', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('CT', 1, 'Account', 3000, 'Account', 0, 'TEXT', '100', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('CT', 2, 'Narration', 3500, 'Narration', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('CT', 3, 'Amount', 1800, 'Amount', 6, 'AMOUNT', '14', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('CT', 4, 'Remark', 2500, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('BT', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('BT', 1, 'Account', 3000, 'Account', 0, 'TEXT', '100', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('BT', 2, 'Narration', 3500, 'Narration', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('BT', 3, 'Amount', 1800, 'Amount', 6, 'AMOUNT', '14', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('BT', 4, 'Remark', 2500, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);

-- Their pick lists, each form its own: the header account and narration
-- ("$P$" the header's ledger-type condition), the line account ("$P$" the
-- lines' condition) and the line narration, by group or at once.
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCD', 'txtHeaderAccount', NULL, 'Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCD', 'txtHeaderNarration', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCD', 'txtEditDetAccount', NULL, 'Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCD', 'txtEditNarrGroup', NULL, 'Narration Groups', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''Narrations'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Group', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCD', 'txtEditNarration1', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' AND ItemCat = $P$ ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCD', 'txtEditNarration2', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCW', 'txtHeaderAccount', NULL, 'Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCW', 'txtHeaderNarration', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCW', 'txtEditDetAccount', NULL, 'Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCW', 'txtEditNarrGroup', NULL, 'Narration Groups', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''Narrations'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Group', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCW', 'txtEditNarration1', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' AND ItemCat = $P$ ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCW', 'txtEditNarration2', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCT', 'txtHeaderAccount', NULL, 'Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCT', 'txtHeaderNarration', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCT', 'txtEditDetAccount', NULL, 'Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCT', 'txtEditNarrGroup', NULL, 'Narration Groups', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''Narrations'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Group', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCT', 'txtEditNarration1', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' AND ItemCat = $P$ ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCT', 'txtEditNarration2', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmBT', 'txtHeaderAccount', NULL, 'Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmBT', 'txtHeaderNarration', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmBT', 'txtEditDetAccount', NULL, 'Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmBT', 'txtEditNarrGroup', NULL, 'Narration Groups', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''Narrations'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Group', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmBT', 'txtEditNarration1', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' AND ItemCat = $P$ ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmBT', 'txtEditNarration2', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);

-- A deposit or withdrawal moves cash to or from a bank account, a cash
-- transfer between cash accounts; a bank transfer posts a bank account
-- against any account.
UPDATE DOCMST SET DocHAccCode = 'B;', DocDAccCode = 'C;' WHERE DocSName IN ('CD', 'CW');
UPDATE DOCMST SET DocHAccCode = 'C;', DocDAccCode = 'C;' WHERE DocSName = 'CT';
UPDATE DOCMST SET DocHAccCode = 'B;' WHERE DocSName = 'BT';
