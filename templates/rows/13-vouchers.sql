-- Year rows of the vouchers.

-- The line columns of the seeded voucher types: the serial column, the
-- account (picked, so shown in the info colour), the narration, the amount
-- and a remark; payments and receipts also the cheque of each line.
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('PAY', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('PAY', 1, 'Account', 3000, 'Account', 0, 'TEXT', '100', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('PAY', 2, 'Narration', 2500, 'Narration', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('PAY', 3, 'Amount', 1500, 'Amount', 6, 'AMOUNT', '14', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('PAY', 4, 'Remark', 1500, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('PAY', 5, 'Cheque No', 1200, 'ChequeNo', 0, 'TEXT', '50', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('PAY', 6, 'Cheque Date', 1200, 'ChequeDate', 2, 'DATE', '10', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('PAY', 7, 'Bank', 1500, 'BankName', 0, 'TEXT', '100', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('PAY', 8, 'Branch', 1200, 'Branch', 0, 'TEXT', '100', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('PAY', 9, 'Drawn On', 1200, 'DrawnOn', 0, 'TEXT', '100', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('RCT', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('RCT', 1, 'Account', 3000, 'Account', 0, 'TEXT', '100', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('RCT', 2, 'Narration', 2500, 'Narration', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('RCT', 3, 'Amount', 1500, 'Amount', 6, 'AMOUNT', '14', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('RCT', 4, 'Remark', 1500, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('RCT', 5, 'Cheque No', 1200, 'ChequeNo', 0, 'TEXT', '50', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('RCT', 6, 'Cheque Date', 1200, 'ChequeDate', 2, 'DATE', '10', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('RCT', 7, 'Bank', 1500, 'BankName', 0, 'TEXT', '100', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('RCT', 8, 'Branch', 1200, 'Branch', 0, 'TEXT', '100', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('RCT', 9, 'Drawn On', 1200, 'DrawnOn', 0, 'TEXT', '100', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('CrN', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('CrN', 1, 'Account', 3000, 'Account', 0, 'TEXT', '100', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('CrN', 2, 'Narration', 3000, 'Narration', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('CrN', 3, 'Amount', 1500, 'Amount', 6, 'AMOUNT', '14', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('CrN', 4, 'Remark', 2000, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('DrN', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('DrN', 1, 'Account', 3000, 'Account', 0, 'TEXT', '100', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('DrN', 2, 'Narration', 3000, 'Narration', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('DrN', 3, 'Amount', 1500, 'Amount', 6, 'AMOUNT', '14', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('DrN', 4, 'Remark', 2000, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('JV', 0, 'Sr.', 500, 'SrNo', 6, 'INT', '5', 0, NULL, 2);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('JV', 1, 'Account', 3000, 'Account', 0, 'TEXT', '100', 0, NULL, 1);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('JV', 2, 'Narration', 3000, 'Narration', 0, 'TEXT', '255', 0, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('JV', 3, 'Amount', 1500, 'Amount', 6, 'AMOUNT', '14', 2, NULL, 0);
INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) VALUES ('JV', 4, 'Remark', 2000, 'Remark', 0, 'TEXT', '255', 0, NULL, 0);

-- New payments and receipts start on "Cash" as their header account.
UPDATE DOCMST SET DefAccID = 1 WHERE DocSName IN ('PAY', 'RCT');

-- The vouchers' pick lists: the header account and the line accounts
-- ("$P$" the type's ledger-type condition), the narrations, the
-- narration groups and the narrations of a group ("$P$" the group's name).
-- The grid's own list step finds no row for the columns, so it opens no
-- second list.
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPAY', 'txtHeaderAccount', NULL, 'Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPAY', 'txtEditDetAccount', NULL, 'Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPAY', 'txtHeaderNarration', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPAY', 'txtEditNarration2', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPAY', 'txtEditNarrGroup', NULL, 'Narration Groups', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''Narrations'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Group', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPAY', 'txtEditNarration1', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' AND ItemCat = $P$ ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmRCT', 'txtHeaderAccount', NULL, 'Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmRCT', 'txtEditDetAccount', NULL, 'Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmRCT', 'txtHeaderNarration', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmRCT', 'txtEditNarration2', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmRCT', 'txtEditNarrGroup', NULL, 'Narration Groups', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''Narrations'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Group', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmRCT', 'txtEditNarration1', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' AND ItemCat = $P$ ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCrN', 'txtHeaderAccount', NULL, 'Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCrN', 'txtEditDetAccount', NULL, 'Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCrN', 'txtHeaderNarration', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCrN', 'txtEditNarration2', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCrN', 'txtEditNarrGroup', NULL, 'Narration Groups', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''Narrations'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Group', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmCrN', 'txtEditNarration1', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' AND ItemCat = $P$ ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmDrN', 'txtHeaderAccount', NULL, 'Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmDrN', 'txtEditDetAccount', NULL, 'Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmDrN', 'txtHeaderNarration', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmDrN', 'txtEditNarration2', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmDrN', 'txtEditNarrGroup', NULL, 'Narration Groups', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''Narrations'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Group', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmDrN', 'txtEditNarration1', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' AND ItemCat = $P$ ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmJV', 'txtHeaderAccount', NULL, 'Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmJV', 'txtEditDetAccount', NULL, 'Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmJV', 'txtHeaderNarration', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmJV', 'txtEditNarration2', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmJV', 'txtEditNarrGroup', NULL, 'Narration Groups', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''Narrations'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Group', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmJV', 'txtEditNarration1', NULL, 'Narrations', 'SELECT TabSrNo, ItemName, Code FROM TAB_NarrMst WHERE NarrType = ''N'' AND ItemCat = $P$ ORDER BY ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);

-- Payments and receipts are balanced against a bank or a cash account.
UPDATE DOCMST SET DocHAccCode = 'B;C;' WHERE DocSName IN ('PAY', 'RCT');
