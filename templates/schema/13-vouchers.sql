-- Year database: the vouchers' tables.

-- Cheques of vouchers: one row per cheque, tied to a document (DocID) and
-- its posting line (SrNo).
CREATE TABLE Cheques (
  ChequeID int NOT NULL,
  DocID int NOT NULL,
  SrNo int NOT NULL DEFAULT 0,
  ChequeNo nvarchar(50),
  ChequeDate datetime,
  BankName nvarchar(100),
  Branch nvarchar(100),
  Amount decimal(19,4) NOT NULL DEFAULT 0,
  DrawnOn nvarchar(100),
  InvSign nvarchar(3),
  CONSTRAINT PK_Cheques PRIMARY KEY (ChequeID)
);
CREATE INDEX IX_Cheques_Doc ON Cheques (DocID, SrNo);
