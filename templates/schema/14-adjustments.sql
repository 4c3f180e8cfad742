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
