-- Year rows of the documents: the fields of the document lists: the full
-- number, the date and the party (or, for a document without one, the
-- account). A type's list names them in its AutoLists rows.
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, fldType, fldMST, Formula) VALUES
  (10001, 'DOCHdr', 'FDocNo', 'Doc. No.', 'TEXT', 'FOR',
   '(SELECT d.FDocNo FROM DOCs d WHERE d.TabSrNo = TAB_DOCHdr.TABSrNo) AS [Doc. No.]'),
  (10002, 'DOCHdr', 'DocDate', 'Date', 'DATE', 'FLD', NULL),
  (10003, 'DOCHdr', 'PartyAccount', 'Party / Account', 'TEXT', 'FOR',
   'COALESCE((SELECT p.Name FROM TAB_Parties p WHERE p.TabSrNo = TAB_DOCHdr.PartyID), (SELECT a.Name FROM TAB_AccMst a WHERE a.TabSrNo = TAB_DOCHdr.ACCID)) AS [Party / Account]');
