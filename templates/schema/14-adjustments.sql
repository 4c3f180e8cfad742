-- Year database: settlement links between documents.

-- Quantity links: line DocSrNo of document DocID settles Quantity (in
-- Unit) of line LinkSrNo of the earlier document LinkDocID. No key: one
-- pair of lines may hold several rows.
CREATE TABLE DOCLinks (
  DocID int NOT NULL,
  DocSrNo int NOT NULL DEFAULT 0,
  LinkDocID int NOT NULL,
  LinkSrNo int NOT NULL DEFAULT 0,
  ItemID int NOT NULL DEFAULT 0,
  Batch nvarchar(50),
  Quantity decimal(19,4) NOT NULL DEFAULT 0,
  Unit nvarchar(25)
);
CREATE INDEX IX_DOCLinks_Doc ON DOCLinks (DocID, DocSrNo);
CREATE INDEX IX_DOCLinks_Link ON DOCLinks (LinkDocID, LinkSrNo);

-- Bill-wise amount links between two posting lines, each stored twice:
-- the mirror row has the two sides swapped.
CREATE TABLE DOCAccLinks (
  DocID int NOT NULL,
  DocSrNo int NOT NULL DEFAULT 0,
  LinkDocID int NOT NULL,
  LinkSrNo int NOT NULL DEFAULT 0,
  NarrID int NOT NULL DEFAULT 0,
  Amount decimal(19,4) NOT NULL DEFAULT 0
);
CREATE INDEX IX_DOCAccLinks_Doc ON DOCAccLinks (DocID, DocSrNo);
CREATE INDEX IX_DOCAccLinks_Link ON DOCAccLinks (LinkDocID, LinkSrNo);
-- At most one pair between two posting lines: every writer replaces it.
CREATE UNIQUE INDEX UQ_DOCAccLinks_Pair ON DOCAccLinks (DocID, DocSrNo, LinkDocID, LinkSrNo);

-- The relations a quantity converts by, from FUnit to TUnit: times CMul,
-- divided by CDiv. A unit with a base converts to its base (Rnk 0) and
-- back (Rnk 1, divided, so no rounded inverse factor creeps in); where two
-- units name each other as base, the unit's own relation (Rnk 0) counts.
CREATE VIEW V_UnitConv AS
SELECT UnitName AS FUnit, BaseUnitName AS TUnit, ConvFactor AS CMul, 1 AS CDiv, 0 AS Rnk FROM TAB_Units
 WHERE BaseUnitName IS NOT NULL AND BaseUnitName <> '' AND ConvFactor > 0
UNION ALL
SELECT BaseUnitName, UnitName, 1, ConvFactor, 1 FROM TAB_Units
 WHERE BaseUnitName IS NOT NULL AND BaseUnitName <> '' AND ConvFactor > 0;

-- Every posting line with the part of it already settled, opening
-- balances (DocID 0) among them. Every settlement is one pair of rows, the
-- mirror with the two sides swapped, and every writer replaces both rows
-- together (at most one pair between two lines); so the rows that name a
-- line on their Link side count each of its settlements once, whichever
-- side it was settled from. No window settles an opening balance, so its
-- BTotAdjAmount is 0. No DocSName here: the reports name DOCs.DocSName
-- unqualified beside this view.
CREATE VIEW V_DocAccAdj AS
SELECT P.DocID AS DocID, P.SrNo AS SrNo, P.AccID AS AccID, P.NarrID AS NarrID,
       P.Amount AS Amount, P.AccSign AS AccSign,
       COALESCE((SELECT SUM(L.Amount) FROM DOCAccLinks L WHERE L.LinkDocID = P.DocID AND L.LinkSrNo = P.SrNo), 0)
         AS BTotAdjAmount
FROM ACCPST P;

-- Every document line with the part of its quantity already settled by
-- later documents, in the line's own unit (BUnit): each link converted
-- from its unit as V_UnitConv says (the same unit, case and blanks aside,
-- as it is; no relation: 0).
CREATE VIEW V_DOCAdj AS
SELECT C.DocID AS DocID, C.SrNo AS SrNo, C.DocSName AS DocSName, H.PartyID AS PartyID, M.TXNType AS TXNType,
       C.ItemID AS ItemID, C.Batch AS Batch, C.Quantity AS Quantity, C.Unit AS Unit,
       C.Unit AS BUnit, C.Quantity AS BQuantity,
       COALESCE((SELECT SUM(
         CASE WHEN UPPER(TRIM(COALESCE(L.Unit, ''))) = UPPER(TRIM(COALESCE(C.Unit, '')))
              THEN CASE WHEN TRIM(COALESCE(L.Unit, '')) = '' THEN 0 ELSE L.Quantity END
              ELSE COALESCE((SELECT ROUND(L.Quantity * 1.0 * R.CMul / R.CDiv, 4) FROM V_UnitConv R
                              WHERE UPPER(R.FUnit) = UPPER(TRIM(L.Unit)) AND UPPER(R.TUnit) = UPPER(TRIM(C.Unit))
                              ORDER BY R.Rnk LIMIT 1), 0) END)
         FROM DOCLinks L WHERE L.LinkDocID = C.DocID AND L.LinkSrNo = C.SrNo), 0) AS BTotAdjQuantity
FROM ColVals C
LEFT JOIN TAB_DOCHdr H ON H.TABSrNo = C.DocID
LEFT JOIN DOCMST M ON M.DocSName = C.DocSName;

-- The stored quantity links with what the settled (pending) side shows:
-- its document's id (LinkDocID), number and date, and its line (SrNo).
CREATE VIEW V_DocLinks AS
SELECT L.DocID AS DocID, L.DocSrNo AS DocSrNo, L.LinkDocID AS LinkDocID, L.LinkSrNo AS SrNo, L.ItemID AS ItemID,
       L.Batch AS Batch, L.Quantity AS Quantity, L.Unit AS Unit, D.DocNo AS DocNo, D.DocDate AS DOCDate,
       D.DDocDate AS DDocDate
FROM DOCLinks L LEFT JOIN DOCs D ON D.TabSrNo = L.LinkDocID;
