-- Year database: the ledger accounts.

-- One row per ledger account (the id other tables keep as AccID, SAccID,
-- PAccID): its code and name, account and ledger type, whether the system
-- made it, its status and the name of its group.
CREATE TABLE TAB_AccMst (
  TabSrNo int NOT NULL,
  Code nvarchar(20),
  Name nvarchar(100),
  AccountType nvarchar(25),
  LedgerType nvarchar(25),
  IsSystemAccount nvarchar(1),
  Status nvarchar(10),
  AccGroup nvarchar(50),
  CONSTRAINT PK_TAB_AccMst PRIMARY KEY (TabSrNo)
);
