-- Year rows of the single-entry receipts and payments.

-- Against a bank or a cash account, new ones starting on "Cash".
UPDATE DOCMST SET DocHAccCode = 'B;C;', DefAccID = 1 WHERE DocSName IN ('RCTS', 'PAYS');

-- Their pick lists, each form its own: the header and detail accounts and
-- narrations ("$P$" the ledger-type condition of their side; a narration
-- shows when it names no account or one of those types), and the cheques
-- of the kind's direction that belong to no document.
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmRCTS', 'txtHeaderAccount', NULL, 'Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmRCTS', 'txtDetailAccount', NULL, 'Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmRCTS', 'txtHeaderNarration', NULL, 'Narrations', 'SELECT N.TabSrNo, N.ItemName, N.Code FROM TAB_NarrMst N WHERE N.NarrType = ''N'' AND ((COALESCE(N.SAccID, 0) = 0 AND COALESCE(N.PAccID, 0) = 0) OR N.SAccID IN (SELECT TabSrNo FROM TAB_AccMst WHERE $P$) OR N.PAccID IN (SELECT TabSrNo FROM TAB_AccMst WHERE $P$)) ORDER BY N.ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmRCTS', 'txtDetailNarration', NULL, 'Narrations', 'SELECT N.TabSrNo, N.ItemName, N.Code FROM TAB_NarrMst N WHERE N.NarrType = ''N'' AND ((COALESCE(N.SAccID, 0) = 0 AND COALESCE(N.PAccID, 0) = 0) OR N.SAccID IN (SELECT TabSrNo FROM TAB_AccMst WHERE $P$) OR N.PAccID IN (SELECT TabSrNo FROM TAB_AccMst WHERE $P$)) ORDER BY N.ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmRCTS', 'txtChqNo', NULL, 'Cheques', 'SELECT C.ChequeID, C.ChequeNo, C.ChequeDate, C.BankName, C.Amount FROM Cheques C WHERE C.InvSign = ''IN'' AND NOT EXISTS (SELECT 1 FROM TAB_DOCHdr H WHERE H.TABSrNo = C.DocID) ORDER BY C.ChequeNo, C.ChequeID', 'ChequeID', 1, 1, 'ID;Cheque No;Date;Bank;Amount', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPAYS', 'txtHeaderAccount', NULL, 'Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPAYS', 'txtDetailAccount', NULL, 'Accounts', 'SELECT TabSrNo, Name, LedgerType FROM TAB_AccMst WHERE $P$ ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Ledger Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPAYS', 'txtHeaderNarration', NULL, 'Narrations', 'SELECT N.TabSrNo, N.ItemName, N.Code FROM TAB_NarrMst N WHERE N.NarrType = ''N'' AND ((COALESCE(N.SAccID, 0) = 0 AND COALESCE(N.PAccID, 0) = 0) OR N.SAccID IN (SELECT TabSrNo FROM TAB_AccMst WHERE $P$) OR N.PAccID IN (SELECT TabSrNo FROM TAB_AccMst WHERE $P$)) ORDER BY N.ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPAYS', 'txtDetailNarration', NULL, 'Narrations', 'SELECT N.TabSrNo, N.ItemName, N.Code FROM TAB_NarrMst N WHERE N.NarrType = ''N'' AND ((COALESCE(N.SAccID, 0) = 0 AND COALESCE(N.PAccID, 0) = 0) OR N.SAccID IN (SELECT TabSrNo FROM TAB_AccMst WHERE $P$) OR N.PAccID IN (SELECT TabSrNo FROM TAB_AccMst WHERE $P$)) ORDER BY N.ItemName', 'TabSrNo', 1, 1, 'ID;Narration;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('frmPAYS', 'txtChqNo', NULL, 'Cheques', 'SELECT C.ChequeID, C.ChequeNo, C.ChequeDate, C.BankName, C.Amount FROM Cheques C WHERE C.InvSign = ''OUT'' AND NOT EXISTS (SELECT 1 FROM TAB_DOCHdr H WHERE H.TABSrNo = C.DocID) ORDER BY C.ChequeNo, C.ChequeID', 'ChequeID', 1, 1, 'ID;Cheque No;Date;Bank;Amount', NULL, NULL);
