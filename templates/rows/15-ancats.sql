-- Year rows of the analysis categories: the lists of the category dialog's
-- level, required and value-type boxes, offered as fixed values.
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgAnCat', 'txtLevel', NULL, 'Level', 'SELECT 1 AS ID, ''HEADER'' AS AnCatLevel UNION ALL SELECT 2, ''DETAIL''', 'ID', 1, 1, 'ID;Level', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgAnCat', 'txtRequired', NULL, 'Required', 'SELECT 1 AS ID, ''YES'' AS Required UNION ALL SELECT 2, ''NO''', 'ID', 1, 1, 'ID;Required', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgAnCat', 'txtValType', NULL, 'Value Types', 'SELECT 1 AS ID, ''FIXED'' AS ValueType UNION ALL SELECT 2, ''ANY'' UNION ALL SELECT 3, ''BOM PRICE CATEGORY'' UNION ALL SELECT 4, ''CUSTOMER PRICE CATEGORY'' UNION ALL SELECT 5, ''SUPPLIER PRICE CATEGORY'' UNION ALL SELECT 6, ''ITEM GROUPS'' UNION ALL SELECT 7, ''SUPPLIER GROUPS'' UNION ALL SELECT 8, ''CUSTOMER GROUPS'' UNION ALL SELECT 9, ''BOM GROUPS'' UNION ALL SELECT 10, ''TAX GROUPS'' UNION ALL SELECT 11, ''NARRATION GROUPS''', 'ID', 1, 1, 'ID;Value Type', NULL, NULL);
