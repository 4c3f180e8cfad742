-- Year rows of the charge templates and charge types.

-- The master "Charges": the charge templates, listed by name.
INSERT INTO MSTMST (lstName, TableName, MSTCaption, MSTIndex, IsVisible, CatFLD, MSTPIC) VALUES ('Charges', 'Charges', 'Charges/Taxes', 11, 1, NULL, NULL);
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (8001, 'Charges', 'TemplateName', 'Template Name', 1, 'TEXT', 50, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (8002, 'Charges', 'TmplStatus', 'Status', 0, 'TEXT', 10, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, FldFKTab, fldMST) VALUES (8003, 'Charges', 'SaleRoundOffAcc', 'Sales Roundoff Account', 0, 'INT', NULL, 'TAB_AccMst', 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, FldFKTab, fldMST) VALUES (8004, 'Charges', 'PurRoundOffAcc', 'Purchase Roundoff Account', 0, 'INT', NULL, 'TAB_AccMst', 'FLD');
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('Charges', 'TAB_Charges.TabSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Charges', 'TemplateName', 8001, 'Template Name', 1, 0, 3500, 1, 1);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Charges', 'TmplStatus', 8002, 'Status', 1, 0, 1200, 0, 2);

-- The master "ChargeTypes", grouped by ChargeGroup.
INSERT INTO MSTMST (lstName, TableName, MSTCaption, MSTIndex, IsVisible, CatFLD, MSTPIC) VALUES ('ChargeTypes', 'ChargeTypes', 'Charge Types', 12, 1, 'ChargeGroup', NULL);
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (8011, 'ChargeTypes', 'ChargeName', 'Charge Name', 1, 'TEXT', 25, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (8012, 'ChargeTypes', 'Operator', 'Operator', 1, 'TEXT', 25, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (8013, 'ChargeTypes', 'ChargeGroup', 'Group', 0, 'TEXT', 25, 'FLD');
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('ChargeTypes', 'TAB_ChargeTypes.TabSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('ChargeTypes', 'ChargeName', 8011, 'Charge Name', 1, 0, 2500, 1, 1);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('ChargeTypes', 'Operator', 8012, 'Operator', 1, 0, 1000, 0, 2);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('ChargeTypes', 'ChargeGroup', 8013, 'Group', 1, 0, 1800, 0, 3);

-- The template dialog's round-off accounts (key: the account's id).
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgChargeTemplate', 'txtSalesAcc', NULL, 'Sales Roundoff Accounts', 'SELECT TabSrNo, Name, Code FROM TAB_AccMst ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgChargeTemplate', 'txtPurchaseAcc', NULL, 'Purchase Roundoff Accounts', 'SELECT TabSrNo, Name, Code FROM TAB_AccMst ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Code', NULL, NULL);

-- The row dialog's lists: the row types (the four of fixed meaning, then
-- the ordinary charges and taxes), the methods, the rounding directions,
-- the accounts of either side and the register columns.
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgCharge', 'txtType', NULL, 'Row Types', 'SELECT 1 AS ID, ''COLUMNTOTAL'' AS RowType UNION ALL SELECT 2, ''SUBTOTAL'' UNION ALL SELECT 3, ''GRANDTOTAL'' UNION ALL SELECT 4, ''DISCOUNT'' UNION ALL SELECT 5, ''VAT'' UNION ALL SELECT 6, ''CST'' UNION ALL SELECT 7, ''EXCISE'' UNION ALL SELECT 8, ''SERVICE TAX'' UNION ALL SELECT 9, ''FREIGHT'' UNION ALL SELECT 10, ''CHARGE''', 'ID', 1, 1, 'ID;Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgCharge', 'txtMethod', NULL, 'Methods', 'SELECT 1 AS ID, ''FIXED'' AS Method UNION ALL SELECT 2, ''PERCENTAGE'' UNION ALL SELECT 3, ''NONE''', 'ID', 1, 1, 'ID;Method', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgCharge', 'txtRoundTo', NULL, 'Roundoff', 'SELECT 1 AS ID, ''UPWARDS'' AS Direction UNION ALL SELECT 2, ''NEAREST'' UNION ALL SELECT 3, ''DOWNWARDS''', 'ID', 1, 1, 'ID;Roundoff to', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgCharge', 'txtSAcc', NULL, 'Sales Accounts', 'SELECT TabSrNo, Name, Code FROM TAB_AccMst ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgCharge', 'txtPAcc', NULL, 'Purchase Accounts', 'SELECT TabSrNo, Name, Code FROM TAB_AccMst ORDER BY Name', 'TabSrNo', 1, 1, 'ID;Account;Code', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgCharge', 'txtSRColumn', NULL, 'Sales Register Columns', 'SELECT SrNo, ColName FROM TaxRegisterCols WHERE TaxType = ''Sales'' ORDER BY SrNo', 'SrNo', 1, 1, 'No.;Column', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgCharge', 'txtPRColumn', NULL, 'Purchase Register Columns', 'SELECT SrNo, ColName FROM TaxRegisterCols WHERE TaxType = ''Purchase'' ORDER BY SrNo', 'SrNo', 1, 1, 'No.;Column', NULL, NULL);

-- The charge-type dialog's operators and the groups of "ChargeTypes".
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgChargeTypes', 'txtOperator', NULL, 'Operators', 'SELECT 1 AS ID, ''+'' AS Operator UNION ALL SELECT 2, ''-''', 'ID', 1, 1, 'ID;Operator', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgChargeTypes', 'txtGroup', NULL, 'Charge Groups', 'SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = ''ChargeTypes'' ORDER BY GroupName', 'TabSrNo', 1, 1, 'ID;Group', NULL, NULL);
