-- The payroll masters: salary heads and grades in the master list, the
-- fields their dialogs store through the record store, their list columns,
-- and the fixed values of the salary head dialog's pick lists.
INSERT INTO MSTMST (lstName, TableName, MSTCaption, MSTIndex, IsVisible, CatFLD, MSTPIC) VALUES ('SalHeads', 'SalHeads', 'Salary Heads', 21, 1, NULL, NULL);
INSERT INTO MSTMST (lstName, TableName, MSTCaption, MSTIndex, IsVisible, CatFLD, MSTPIC) VALUES ('Grades', 'Grades', 'Grades', 22, 1, NULL, NULL);
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (2501, 'SalHeads', 'Code', 'Head Code', 1, 'TEXT', 15, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (2502, 'SalHeads', 'HeadName', 'Head Name', 1, 'TEXT', 25, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (2503, 'SalHeads', 'HeadSName', 'Short Name', 1, 'TEXT', 15, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (2504, 'SalHeads', 'HeadType', 'Type', 0, 'TEXT', 25, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (2505, 'SalHeads', 'CalcMethod', 'Method', 0, 'TEXT', 25, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (2506, 'SalHeads', 'CalcFormula', 'Formula', 0, 'TEXT', NULL, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (2507, 'SalHeads', 'ApplLevel', 'Application Level', 0, 'TEXT', 25, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (2508, 'SalHeads', 'SrNo', 'Serial Number', 0, 'INT', NULL, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (2509, 'SalHeads', 'PayMode', 'Payment Mode', 0, 'TEXT', 25, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (2510, 'SalHeads', 'LWPAppl', 'LWP Applicable', 0, 'TEXT', 5, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (2521, 'Grades', 'Code', 'Grade Code', 1, 'TEXT', 15, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (2522, 'Grades', 'GradeName', 'Grade Name', 1, 'TEXT', 25, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (2523, 'Grades', 'GradeSName', 'Short Name', 0, 'TEXT', 15, 'FLD');
INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, fldType, FldLength, fldMST) VALUES (2524, 'Grades', 'PayScale', 'Pay Scale', 0, 'TEXT', 50, 'FLD');
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('SalHeads', 'TAB_SalHeads.TabSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('SalHeads', 'Code', 2501, 'Code', 1, 0, 1000, 0, 1);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('SalHeads', 'HeadName', 2502, 'Head Name', 1, 0, 2500, 1, 2);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('SalHeads', 'HeadSName', 2503, 'Short Name', 1, 0, 1400, 0, 3);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('SalHeads', 'HeadType', 2504, 'Type', 1, 0, 1400, 0, 4);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('SalHeads', 'CalcMethod', 2505, 'Method', 1, 0, 1400, 0, 5);
INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('Grades', 'TAB_Grades.TabSrNo', 0);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Grades', 'Code', 2521, 'Code', 1, 0, 1000, 0, 1);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Grades', 'GradeName', 2522, 'Grade Name', 1, 0, 2500, 1, 2);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Grades', 'GradeSName', 2523, 'Short Name', 1, 0, 1400, 0, 3);
INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) VALUES ('Grades', 'PayScale', 2524, 'Pay Scale', 1, 0, 1800, 0, 4);

-- The salary head dialog's pick lists: type, method, application level,
-- payment mode and whether leave without pay reduces the head.
INSERT INTO FIXEDVALS (ValueID, ValueName, Value) VALUES (2501, 'HEADTYPE', 'EARNING');
INSERT INTO FIXEDVALS (ValueID, ValueName, Value) VALUES (2502, 'HEADTYPE', 'DEDUCTION');
INSERT INTO FIXEDVALS (ValueID, ValueName, Value) VALUES (2503, 'CALCMETHOD', 'BASIC');
INSERT INTO FIXEDVALS (ValueID, ValueName, Value) VALUES (2504, 'CALCMETHOD', 'FIXED');
INSERT INTO FIXEDVALS (ValueID, ValueName, Value) VALUES (2505, 'CALCMETHOD', 'FORMULA');
INSERT INTO FIXEDVALS (ValueID, ValueName, Value) VALUES (2506, 'CALCMETHOD', 'ERNTOTAL');
INSERT INTO FIXEDVALS (ValueID, ValueName, Value) VALUES (2507, 'CALCMETHOD', 'DEDTOTAL');
INSERT INTO FIXEDVALS (ValueID, ValueName, Value) VALUES (2508, 'APPLLEVEL', 'GRADE');
INSERT INTO FIXEDVALS (ValueID, ValueName, Value) VALUES (2509, 'APPLLEVEL', 'EMPLOYEE');
INSERT INTO FIXEDVALS (ValueID, ValueName, Value) VALUES (2510, 'PAYMODE', 'CASH');
INSERT INTO FIXEDVALS (ValueID, ValueName, Value) VALUES (2511, 'PAYMODE', 'CHEQUE');
INSERT INTO FIXEDVALS (ValueID, ValueName, Value) VALUES (2512, 'PAYMODE', 'BANK');
INSERT INTO FIXEDVALS (ValueID, ValueName, Value) VALUES (2513, 'LWPAPPL', 'Y');
INSERT INTO FIXEDVALS (ValueID, ValueName, Value) VALUES (2514, 'LWPAPPL', 'N');
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgSalHeads', 'txtHeadType', NULL, 'Head Type', 'SELECT ValueID, Value FROM FIXEDVALS WHERE ValueName = ''HEADTYPE'' ORDER BY ValueID', 'ValueID', 1, 1, 'ID;Head Type', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgSalHeads', 'txtCalcMethod', NULL, 'Calculation Method', 'SELECT ValueID, Value FROM FIXEDVALS WHERE ValueName = ''CALCMETHOD'' ORDER BY ValueID', 'ValueID', 1, 1, 'ID;Calculation Method', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgSalHeads', 'txtApLevel', NULL, 'Application Level', 'SELECT ValueID, Value FROM FIXEDVALS WHERE ValueName = ''APPLLEVEL'' ORDER BY ValueID', 'ValueID', 1, 1, 'ID;Application Level', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgSalHeads', 'txtPayMode', NULL, 'Payment Mode', 'SELECT ValueID, Value FROM FIXEDVALS WHERE ValueName = ''PAYMODE'' ORDER BY ValueID', 'ValueID', 1, 1, 'ID;Payment Mode', NULL, NULL);
INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, SelColNo, CaptionList, FldList, ValList)
VALUES ('dlgSalHeads', 'txtLWPAppl', NULL, 'LWP Applicable', 'SELECT ValueID, Value FROM FIXEDVALS WHERE ValueName = ''LWPAPPL'' ORDER BY ValueID', 'ValueID', 1, 1, 'ID;LWP Applicable', NULL, NULL);
