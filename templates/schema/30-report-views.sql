-- Year database: the views the compiled reports, the quick look and the
-- designed reports' templates read. Made after every table. The reports
-- wrap them as derived tables and select and order by these column names,
-- so every name stays as the reports spell it, and names in brackets are
-- kept with their blanks. They carry no selection of their own. A master
-- a row lacks (a party without price list, a line without location or
-- stock unit) leaves its columns NULL and never drops the row.

-- Customers (PartyType 'C') with the name of their price list (NULL for
-- none).
CREATE VIEW V_Customers AS
SELECT P.TabSrNo AS TabSrNo, P.AccID AS AccID, P.PartyCode AS [Customer Code], P.Name AS [Customer Name],
       P.PartyGroup AS [Group], P.ConPerson AS [Contact Person], P.BAddress AS [Billing Address],
       P.SAddress AS [Shipping Address], P.TelNo AS [Telephone Number], P.Email AS Email, P.WebURL AS [Web Site],
       C.PrcCatName AS [Price Category], P.Status AS Status, P.CSTNo AS [CST No], P.SSTNo AS [SST No],
       P.PANNo AS [PAN No], P.CreditLimit AS [Credit Limit], P.CreditDays AS [Credit Days]
FROM TAB_Parties P LEFT JOIN PrcCats C ON C.PrcCatID = P.PrcCatID AND P.PrcCatID <> 0
WHERE P.PartyType = 'C';

-- The bills still open: the header line of a document (SrNo 0, what the
-- account takes for the whole document) and the opening balances (DocID
-- 0, without date or number) on the side that raises the account's
-- balance (a debit of an asset account such as a customer's, a credit of a
-- liability such as a supplier's; either for an account of no such type),
-- with what is left of them after their settlements (V_DocAccAdj). A bill
-- settled in full is left out, and so is a return's or a note's credit to
-- a customer: it is no due. The number comes by its own subquery: SQLite
-- would make all of DOCs to join it from the right of a LEFT JOIN.
CREATE VIEW V_AccDues AS
SELECT A.DocID AS DocID, A.AccID AS AccID, H.DocDate AS DDocDate,
       (SELECT D.FDocNo FROM DOCs D WHERE D.TabSrNo = A.DocID) AS FDocNo, M.LedgerType AS LedgerType,
       A.Amount AS Amount, A.BTotAdjAmount AS BTotAdjAmount, A.Amount - A.BTotAdjAmount AS BalAmount
FROM V_DocAccAdj A
LEFT JOIN TAB_DOCHdr H ON H.TABSrNo = A.DocID
LEFT JOIN TAB_AccMst M ON M.TabSrNo = A.AccID
WHERE A.SrNo = 0 AND A.Amount <> A.BTotAdjAmount
  AND (M.AccountType = 'Asset' AND A.AccSign = 'Dr' OR M.AccountType = 'Liability' AND A.AccSign = 'Cr'
       OR COALESCE(M.AccountType, '') NOT IN ('Asset', 'Liability'));

-- Items and narrations (NarrType 'I' or 'N') with their stock row; TABSrNo
-- and ItemID are both the item's id. No table ties an item to an excise
-- head, so CommodityName is NULL.
CREATE VIEW V_Items AS
SELECT N.TabSrNo AS TABSrNo, N.TabSrNo AS ItemID, N.ItemName AS ItemName, N.NarrType AS NarrType,
       N.NarrDesc AS NarrDesc, N.PRegCol AS PRegCol, N.Code AS Code, N.SRegCol AS SRegCol, N.ItemCat AS ItemCat,
       CAST(NULL AS varchar(100)) AS CommodityName, S.Stockunit AS StockUnit, N.Status AS Status,
       S.MinimumQty AS MinimumQty
FROM TAB_NarrMst N LEFT JOIN TAB_ItemMST S ON S.ItemID = N.TabSrNo;

-- Every document line (and the opening stock, DocID 0) as stored.
CREATE VIEW V_DocCOls AS
SELECT C.DocID AS DocID, C.SrNo AS SrNo, C.ItemID AS ItemID, C.Quantity AS Quantity, C.Rate AS Rate,
       C.InvSign AS InvSign
FROM ColVals C;

-- Document headers with their party, by the names the designed reports
-- bind to. [Document Type] and [Transaction Type] are both the type's
-- category (TXNType); the type's own code is [Document Short Name].
CREATE VIEW V_DocumentHeader AS
SELECT D.TabSrNo AS [Document ID], D.TXNType AS [Document Type], D.TXNType AS [Transaction Type],
       D.DocSName AS [Document Short Name], D.FDocNo AS [Full Document No], D.DDocDate AS [Document Date],
       D.ConsineeName AS [Consinee Name], D.ConsineeAddress AS [Consinee Address], P.Name AS [Party Name],
       P.ConPerson AS [Contact Person], P.BAddress AS [Billing Address], P.SAddress AS [Shipping Address],
       P.CSTNo AS [CST No], P.SSTNo AS [SST No], P.PANNo AS [PAN No], P.TANNo AS [TAN No], P.ECCNo AS [ECC No],
       P.CreditLimit AS [Credit Limit], P.CreditDays AS [Credit Days], D.WAmount AS [Amount In Words]
FROM DOCs D LEFT JOIN TAB_Parties P ON P.TabSrNo = D.PartyID;

-- Document lines with their location's name and the line in its item's
-- stock unit: [BUnit] the stock unit and [BQuantity] the quantity in it
-- when the line's unit is that unit (case and blanks aside) or converts to
-- it (V_UnitConv, the unit's own relation first, 4 decimals); both NULL
-- when it does not, or the item has no stock unit.
CREATE VIEW V_DocumentColumnValues AS
SELECT X.DocID AS [Document ID], X.SrNo AS [Sr. No.], X.ItemID AS [Item ID], X.Narration AS Narration,
       X.Batch AS Batch, X.Quantity AS Quantity, X.Unit AS Unit, X.Rate AS Rate, X.Remark AS Remark,
       L.LocName AS Location, X.InvSign AS [Inventory Sign],
       ROUND(X.Quantity * X.Factor, 4) AS BQuantity,
       CASE WHEN X.Factor IS NULL THEN NULL ELSE X.StockUnit END AS BUnit
FROM (SELECT C.DocID, C.SrNo, C.ItemID, C.Narration, C.Batch, C.Quantity, C.Unit, C.Rate, C.Remark, C.LocID,
             C.InvSign, S.Stockunit AS StockUnit,
             CASE WHEN TRIM(COALESCE(S.Stockunit, '')) = '' OR TRIM(COALESCE(C.Unit, '')) = '' THEN NULL
                  WHEN UPPER(TRIM(C.Unit)) = UPPER(TRIM(S.Stockunit)) THEN 1
                  ELSE (SELECT R.CMul * 1.0 / R.CDiv FROM V_UnitConv R
                         WHERE UPPER(R.FUnit) = UPPER(TRIM(C.Unit)) AND UPPER(R.TUnit) = UPPER(TRIM(S.Stockunit))
                         ORDER BY R.Rnk LIMIT 1) END AS Factor
      FROM ColVals C LEFT JOIN TAB_ItemMST S ON S.ItemID = C.ItemID) X
LEFT JOIN TAB_Locations L ON L.TabSrNo = X.LocID;
