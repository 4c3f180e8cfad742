-- Year rows of the report catalogue: the compiled reports of the report
-- library (the three empty ones hidden), each with the link the catalogue
-- window runs it by.
INSERT INTO RPTMST (RPTID, RptName, RptCaption, Category, CallFrom, IsVisible, DefParam, CFPath, TFPath, GridSource, QGSource, RptType, RptOption) VALUES (211001, 'Customer List (Labels)', 'Customer List (Labels)', 'Customers', 'R', 1, NULL, 'OvikRS211001', NULL, NULL, NULL, 0, 1);
INSERT INTO RPTMST (RPTID, RptName, RptCaption, Category, CallFrom, IsVisible, DefParam, CFPath, TFPath, GridSource, QGSource, RptType, RptOption) VALUES (211002, 'Sales Statement (Detail)', 'Sales Statement (Detail)', 'Sales', 'R', 1, NULL, 'OvikRS211002', NULL, NULL, NULL, 0, 1);
INSERT INTO RPTMST (RPTID, RptName, RptCaption, Category, CallFrom, IsVisible, DefParam, CFPath, TFPath, GridSource, QGSource, RptType, RptOption) VALUES (211003, 'Reciepts Statement', 'Reciepts Statement', 'Receivables', 'R', 1, NULL, 'OvikRS211003', NULL, NULL, NULL, 0, 1);
INSERT INTO RPTMST (RPTID, RptName, RptCaption, Category, CallFrom, IsVisible, DefParam, CFPath, TFPath, GridSource, QGSource, RptType, RptOption) VALUES (211004, 'Outstanding Report (Invoice wise)', 'Outstanding Report (Invoice wise)', 'Receivables', 'R', 1, NULL, 'OvikRS211004', NULL, NULL, NULL, 0, 1);
INSERT INTO RPTMST (RPTID, RptName, RptCaption, Category, CallFrom, IsVisible, DefParam, CFPath, TFPath, GridSource, QGSource, RptType, RptOption) VALUES (211005, 'Report 211005', 'Report 211005', 'Other', 'R', 0, NULL, 'OvikRS211005', NULL, NULL, NULL, 0, 1);
INSERT INTO RPTMST (RPTID, RptName, RptCaption, Category, CallFrom, IsVisible, DefParam, CFPath, TFPath, GridSource, QGSource, RptType, RptOption) VALUES (211006, 'Sales Analysis (Monthwise)', 'Sales Analysis (Monthwise)', 'Sales', 'R', 1, NULL, 'OvikRS211006', NULL, NULL, NULL, 0, 1);
INSERT INTO RPTMST (RPTID, RptName, RptCaption, Category, CallFrom, IsVisible, DefParam, CFPath, TFPath, GridSource, QGSource, RptType, RptOption) VALUES (211007, 'Agewise Dues Receivable', 'Agewise Dues Receivable', 'Receivables', 'R', 1, NULL, 'OvikRS211007', NULL, NULL, NULL, 0, 1);
INSERT INTO RPTMST (RPTID, RptName, RptCaption, Category, CallFrom, IsVisible, DefParam, CFPath, TFPath, GridSource, QGSource, RptType, RptOption) VALUES (211008, 'Customer Tree', 'Customer Tree', 'Customers', 'R', 1, NULL, 'OvikRS211008', NULL, NULL, NULL, 0, 1);
INSERT INTO RPTMST (RPTID, RptName, RptCaption, Category, CallFrom, IsVisible, DefParam, CFPath, TFPath, GridSource, QGSource, RptType, RptOption) VALUES (211009, 'Sales Report (Item wise)', 'Sales Report (Item wise)', 'Sales', 'R', 1, NULL, 'OvikRS211009', NULL, NULL, NULL, 0, 1);
INSERT INTO RPTMST (RPTID, RptName, RptCaption, Category, CallFrom, IsVisible, DefParam, CFPath, TFPath, GridSource, QGSource, RptType, RptOption) VALUES (211010, 'Customer List (Groupwise)', 'Customer List (Groupwise)', 'Customers', 'R', 1, NULL, 'OvikRS211010', NULL, NULL, NULL, 0, 1);
INSERT INTO RPTMST (RPTID, RptName, RptCaption, Category, CallFrom, IsVisible, DefParam, CFPath, TFPath, GridSource, QGSource, RptType, RptOption) VALUES (211011, 'Sales Register', 'Sales Register', 'Sales', 'R', 1, NULL, 'OvikRS211011', NULL, NULL, NULL, 0, 1);
INSERT INTO RPTMST (RPTID, RptName, RptCaption, Category, CallFrom, IsVisible, DefParam, CFPath, TFPath, GridSource, QGSource, RptType, RptOption) VALUES (211012, 'Report 211012', 'Report 211012', 'Other', 'R', 0, NULL, 'OvikRS211012', NULL, NULL, NULL, 0, 1);
INSERT INTO RPTMST (RPTID, RptName, RptCaption, Category, CallFrom, IsVisible, DefParam, CFPath, TFPath, GridSource, QGSource, RptType, RptOption) VALUES (211013, 'Report 211013', 'Report 211013', 'Other', 'R', 0, NULL, 'OvikRS211013', NULL, NULL, NULL, 0, 1);
INSERT INTO RPTLinks (RPTID, FormName, LinkString) VALUES (211001, 'frmReports', 'Rpt211001');
INSERT INTO RPTLinks (RPTID, FormName, LinkString) VALUES (211002, 'frmReports', 'Rpt211002');
INSERT INTO RPTLinks (RPTID, FormName, LinkString) VALUES (211003, 'frmReports', 'Rpt211003');
INSERT INTO RPTLinks (RPTID, FormName, LinkString) VALUES (211004, 'frmReports', 'Rpt211004');
INSERT INTO RPTLinks (RPTID, FormName, LinkString) VALUES (211005, 'frmReports', 'Rpt211005');
INSERT INTO RPTLinks (RPTID, FormName, LinkString) VALUES (211006, 'frmReports', 'Rpt211006');
INSERT INTO RPTLinks (RPTID, FormName, LinkString) VALUES (211007, 'frmReports', 'Rpt211007');
INSERT INTO RPTLinks (RPTID, FormName, LinkString) VALUES (211008, 'frmReports', 'Rpt211008');
INSERT INTO RPTLinks (RPTID, FormName, LinkString) VALUES (211009, 'frmReports', 'Rpt211009');
INSERT INTO RPTLinks (RPTID, FormName, LinkString) VALUES (211010, 'frmReports', 'Rpt211010');
INSERT INTO RPTLinks (RPTID, FormName, LinkString) VALUES (211011, 'frmReports', 'Rpt211011');
INSERT INTO RPTLinks (RPTID, FormName, LinkString) VALUES (211012, 'frmReports', 'Rpt211012');
INSERT INTO RPTLinks (RPTID, FormName, LinkString) VALUES (211013, 'frmReports', 'Rpt211013');

-- The quick-look windows' summary page.
INSERT INTO FOLDMST (FolderName, Enabled, Srno, MenuCaption, MenuType, Query, FormatString) VALUES ('Customer', 1, 1, 'Summary Information', 'FIX', NULL, NULL);
INSERT INTO FOLDMST (FolderName, Enabled, Srno, MenuCaption, MenuType, Query, FormatString) VALUES ('Supplier', 1, 1, 'Summary Information', 'FIX', NULL, NULL);
INSERT INTO FOLDMST (FolderName, Enabled, Srno, MenuCaption, MenuType, Query, FormatString) VALUES ('Item', 1, 1, 'Summary Information', 'FIX', NULL, NULL);
-- The report pages: a party's ledger, bills and open bills, an item's sales and
-- purchases. <P0> is the member's id, <T0> a party's account (digits, or empty for
-- none: "0<T0>" then reads 0, and the page lists nothing). The ledger joins
-- the header table, not DOCs: SQLite would make all of DOCs to join it from
-- the right of a LEFT JOIN.
INSERT INTO FOLDMST (FolderName, Enabled, Srno, MenuCaption, MenuType, Query, FormatString) VALUES ('Customer', 1, 2, 'Ledger', 'RPT', 'SELECT H.DocDate AS [Date], (SELECT D.FDocNo FROM DOCs D WHERE D.TabSrNo = P.DocID) AS [Document No], COALESCE(M.DocName, ''Opening Balance'') AS [Type], CASE WHEN P.AccSign = ''Dr'' THEN P.Amount END AS Debit, CASE WHEN P.AccSign = ''Cr'' THEN P.Amount END AS Credit, P.Narration AS Narration FROM ACCPST P LEFT JOIN TAB_DOCHdr H ON H.TABSrNo = P.DocID LEFT JOIN DOCMST M ON M.DocSName = H.DocSName WHERE P.AccID = 0<T0> ORDER BY CASE WHEN P.DocID = 0 THEN 0 ELSE 1 END, H.DocDate, P.DocID, P.SrNo', '<Date|<Document No|<Type|>Debit|>Credit|<Narration');
INSERT INTO FOLDMST (FolderName, Enabled, Srno, MenuCaption, MenuType, Query, FormatString) VALUES ('Customer', 1, 3, 'Bills', 'RPT', 'SELECT D.DDocDate AS [Date], D.FDocNo AS [Bill No], D.DocName AS [Type], A.Amount AS Amount, A.BTotAdjAmount AS Settled, A.Amount - A.BTotAdjAmount AS Balance FROM DOCs D INNER JOIN V_DocAccAdj A ON A.DocID = D.TabSrNo AND A.SrNo = 0 INNER JOIN TAB_Parties P ON P.TabSrNo = D.PartyID AND P.AccID = A.AccID WHERE D.PartyID = <P0> ORDER BY D.DDocDate, D.FDocNo, D.TabSrNo', '<Date|<Bill No|<Type|>Amount|>Settled|>Balance');
INSERT INTO FOLDMST (FolderName, Enabled, Srno, MenuCaption, MenuType, Query, FormatString) VALUES ('Customer', 1, 4, 'Outstanding', 'RPT', 'SELECT DDocDate AS [Date], FDocNo AS [Bill No], Amount, BTotAdjAmount AS Settled, BalAmount AS Balance FROM V_AccDues WHERE AccID = 0<T0> ORDER BY CASE WHEN DocID = 0 THEN 0 ELSE 1 END, DDocDate, FDocNo, DocID', '<Date|<Bill No|>Amount|>Settled|>Balance');
INSERT INTO FOLDMST (FolderName, Enabled, Srno, MenuCaption, MenuType, Query, FormatString) VALUES ('Supplier', 1, 2, 'Ledger', 'RPT', 'SELECT H.DocDate AS [Date], (SELECT D.FDocNo FROM DOCs D WHERE D.TabSrNo = P.DocID) AS [Document No], COALESCE(M.DocName, ''Opening Balance'') AS [Type], CASE WHEN P.AccSign = ''Dr'' THEN P.Amount END AS Debit, CASE WHEN P.AccSign = ''Cr'' THEN P.Amount END AS Credit, P.Narration AS Narration FROM ACCPST P LEFT JOIN TAB_DOCHdr H ON H.TABSrNo = P.DocID LEFT JOIN DOCMST M ON M.DocSName = H.DocSName WHERE P.AccID = 0<T0> ORDER BY CASE WHEN P.DocID = 0 THEN 0 ELSE 1 END, H.DocDate, P.DocID, P.SrNo', '<Date|<Document No|<Type|>Debit|>Credit|<Narration');
INSERT INTO FOLDMST (FolderName, Enabled, Srno, MenuCaption, MenuType, Query, FormatString) VALUES ('Supplier', 1, 3, 'Bills', 'RPT', 'SELECT D.DDocDate AS [Date], D.FDocNo AS [Bill No], D.DocName AS [Type], A.Amount AS Amount, A.BTotAdjAmount AS Settled, A.Amount - A.BTotAdjAmount AS Balance FROM DOCs D INNER JOIN V_DocAccAdj A ON A.DocID = D.TabSrNo AND A.SrNo = 0 INNER JOIN TAB_Parties P ON P.TabSrNo = D.PartyID AND P.AccID = A.AccID WHERE D.PartyID = <P0> ORDER BY D.DDocDate, D.FDocNo, D.TabSrNo', '<Date|<Bill No|<Type|>Amount|>Settled|>Balance');
INSERT INTO FOLDMST (FolderName, Enabled, Srno, MenuCaption, MenuType, Query, FormatString) VALUES ('Supplier', 1, 4, 'Outstanding', 'RPT', 'SELECT DDocDate AS [Date], FDocNo AS [Bill No], Amount, BTotAdjAmount AS Settled, BalAmount AS Balance FROM V_AccDues WHERE AccID = 0<T0> ORDER BY CASE WHEN DocID = 0 THEN 0 ELSE 1 END, DDocDate, FDocNo, DocID', '<Date|<Bill No|>Amount|>Settled|>Balance');
INSERT INTO FOLDMST (FolderName, Enabled, Srno, MenuCaption, MenuType, Query, FormatString) VALUES ('Item', 1, 2, 'Sales', 'RPT', 'SELECT H.[Document Date] AS [Date], H.[Full Document No] AS [Document No], H.[Party Name] AS Party, L.Quantity AS Quantity, L.Unit AS Unit, L.Rate AS Rate, L.Quantity * L.Rate AS Amount FROM V_DocumentColumnValues L INNER JOIN V_DocumentHeader H ON H.[Document ID] = L.[Document ID] WHERE L.[Item ID] = <P0> AND H.[Transaction Type] = ''II'' ORDER BY H.[Document Date], H.[Full Document No], L.[Document ID], L.[Sr. No.]', '<Date|<Document No|<Party|>Quantity|<Unit|>Rate|>Amount');
INSERT INTO FOLDMST (FolderName, Enabled, Srno, MenuCaption, MenuType, Query, FormatString) VALUES ('Item', 1, 3, 'Purchases', 'RPT', 'SELECT H.[Document Date] AS [Date], H.[Full Document No] AS [Document No], H.[Party Name] AS Party, L.Quantity AS Quantity, L.Unit AS Unit, L.Rate AS Rate, L.Quantity * L.Rate AS Amount FROM V_DocumentColumnValues L INNER JOIN V_DocumentHeader H ON H.[Document ID] = L.[Document ID] WHERE L.[Item ID] = <P0> AND H.[Transaction Type] = ''IR'' ORDER BY H.[Document Date], H.[Full Document No], L.[Document ID], L.[Sr. No.]', '<Date|<Document No|<Party|>Quantity|<Unit|>Rate|>Amount');

-- The fields a text invoice may name, by part.
INSERT INTO RPTFLDsTFDef (ReportType, Section, FLDName) VALUES ('INVOICE', 'HEADER', '[PHSource].[Full Document No]');
INSERT INTO RPTFLDsTFDef (ReportType, Section, FLDName) VALUES ('INVOICE', 'HEADER', '[PHSource].[Document Date]');
INSERT INTO RPTFLDsTFDef (ReportType, Section, FLDName) VALUES ('INVOICE', 'HEADER', '[PHSource].[Party Name]');
INSERT INTO RPTFLDsTFDef (ReportType, Section, FLDName) VALUES ('INVOICE', 'HEADER', '[PHSource].[Billing Address]');
INSERT INTO RPTFLDsTFDef (ReportType, Section, FLDName) VALUES ('INVOICE', 'DETAIL', '[DSource].Narration');
INSERT INTO RPTFLDsTFDef (ReportType, Section, FLDName) VALUES ('INVOICE', 'DETAIL', '[DSource].Quantity');
INSERT INTO RPTFLDsTFDef (ReportType, Section, FLDName) VALUES ('INVOICE', 'DETAIL', '[DSource].Unit');
INSERT INTO RPTFLDsTFDef (ReportType, Section, FLDName) VALUES ('INVOICE', 'DETAIL', '[DSource].Rate');
INSERT INTO RPTFLDsTFDef (ReportType, Section, FLDName) VALUES ('INVOICE', 'DETAIL', '[DSource].Amount');
INSERT INTO RPTFLDsTFDef (ReportType, Section, FLDName) VALUES ('INVOICE', 'CHARGES', '[CSource].ChargeName');
INSERT INTO RPTFLDsTFDef (ReportType, Section, FLDName) VALUES ('INVOICE', 'CHARGES', '[CSource].ChargeValue');
INSERT INTO RPTFLDsTFDef (ReportType, Section, FLDName) VALUES ('INVOICE', 'FOOTER', '[PFSource].[Amount In Words]');
INSERT INTO RPTFLDsTFDef (ReportType, Section, FLDName) VALUES ('INVOICE', 'FOOTER', '[PFSource].[Net Amount]');
