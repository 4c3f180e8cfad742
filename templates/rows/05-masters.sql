-- The parent list of the category dialog: the groups of the master "$P$"
-- names, key first and name second, by name.
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgTabCats', 'txtParent', NULL, 'Parent Group', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''$P$'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Group Name', NULL, NULL);
