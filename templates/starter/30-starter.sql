-- The starter set of a new year: the ledgers, groups, units, register
-- columns and charge template a shop needs to invoice at once. Each row is
-- an ordinary record, as the windows write it, that the user may rename or
-- delete; ids start at 1, and the next id handed out follows the largest.

-- The account groups, all at the top, as the group window places them.
INSERT INTO Groups (TabSrNo, MSTName, GroupName, AbsPos, ParentID, LevelNo, GroupSrNo) VALUES (1, 'Accounts', 'Sundry Debtors', '000001', NULL, 1, 1);
INSERT INTO Groups (TabSrNo, MSTName, GroupName, AbsPos, ParentID, LevelNo, GroupSrNo) VALUES (2, 'Accounts', 'Sundry Creditors', '000002', NULL, 1, 2);
INSERT INTO Groups (TabSrNo, MSTName, GroupName, AbsPos, ParentID, LevelNo, GroupSrNo) VALUES (3, 'Accounts', 'Cash-in-Hand', '000003', NULL, 1, 3);
INSERT INTO Groups (TabSrNo, MSTName, GroupName, AbsPos, ParentID, LevelNo, GroupSrNo) VALUES (4, 'Accounts', 'Sales Accounts', '000004', NULL, 1, 4);
INSERT INTO Groups (TabSrNo, MSTName, GroupName, AbsPos, ParentID, LevelNo, GroupSrNo) VALUES (5, 'Accounts', 'Purchase Accounts', '000005', NULL, 1, 5);
INSERT INTO Groups (TabSrNo, MSTName, GroupName, AbsPos, ParentID, LevelNo, GroupSrNo) VALUES (6, 'Accounts', 'Indirect Expenses', '000006', NULL, 1, 6);

-- The ledgers, as the account dialog writes an account with a name, a
-- ledger type and a group (the account type the ledger type's).
INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccountType, LedgerType, IsSystemAccount, Status, AccGroup) VALUES (1, '', 'Cash', 'Asset', 'Cash', 'N', 'ACTIVE', 'Cash-in-Hand');
INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccountType, LedgerType, IsSystemAccount, Status, AccGroup) VALUES (2, '', 'Sales', 'Liability', 'Sales Account', 'N', 'ACTIVE', 'Sales Accounts');
INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccountType, LedgerType, IsSystemAccount, Status, AccGroup) VALUES (3, '', 'Purchase', 'Asset', 'Purchase Account', 'N', 'ACTIVE', 'Purchase Accounts');
INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccountType, LedgerType, IsSystemAccount, Status, AccGroup) VALUES (4, '', 'Round Off', 'Asset', 'Indirect Expense', 'N', 'ACTIVE', 'Indirect Expenses');
INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccountType, LedgerType, IsSystemAccount, Status, AccGroup) VALUES (5, '', 'Discount', 'Asset', 'Indirect Expense', 'N', 'ACTIVE', 'Indirect Expenses');

-- Two basic units, as the unit dialog writes them.
INSERT INTO TAB_Units (TabSrNo, UnitName, UnitDispName, UnitType, UnitDim, BaseUnitName, ConvFactor) VALUES (1, 'Nos', 'Numbers', 'BASIC', 'NUMBER', '', 0);
INSERT INTO TAB_Units (TabSrNo, UnitName, UnitDispName, UnitType, UnitDim, BaseUnitName, ConvFactor) VALUES (2, 'Kg', 'Kilograms', 'BASIC', 'WEIGHT', '', 0);

-- The location every production, unassembly and stock-journal line
-- stands at, as the location dialog writes one.
INSERT INTO TAB_Locations (TabSrNo, LocName, LocAddress, LocGroup) VALUES (1, 'Main Location', '', '');

-- One register column on either side, for the lines and the totals.
INSERT INTO TaxRegisterCols (TaxType, SrNo, ColName, SystemCol, ColumnLink) VALUES ('Sales', 1, 'Sales', 0, NULL);
INSERT INTO TaxRegisterCols (TaxType, SrNo, ColName, SystemCol, ColumnLink) VALUES ('Purchase', 1, 'Purchase', 0, NULL);

-- The charge template "Standard": the lines' Amount total, then the grand
-- total rounded to the nearest rupee (digits 1: no decimals); the
-- difference goes to "Round Off". The totals carry no account, so they
-- post nothing of their own; their register column lets the rounding and
-- the party's posting name it.
INSERT INTO TAB_Charges (TabSrNo, TemplateName, TmplStatus, SaleRoundOffAcc, PurRoundOffAcc) VALUES (1, 'Standard', 'ACTIVE', 4, 4);
INSERT INTO ChargeTmpls (TmplID, RowSrNo, RowName, RowCaption, RowType, RowMethod, RowRate, RowRoundOffTo, RowRoundOffValue, RowFormula, RowSRCol, RowPRCol, RowSAccID, RowPAccID) VALUES (1, 1, 'GOODS', 'Goods', 'COLUMNTOTAL', 'NONE', 0, '', 0, '{Amount}', 'Sales', 'Purchase', 0, 0);
INSERT INTO ChargeTmpls (TmplID, RowSrNo, RowName, RowCaption, RowType, RowMethod, RowRate, RowRoundOffTo, RowRoundOffValue, RowFormula, RowSRCol, RowPRCol, RowSAccID, RowPAccID) VALUES (1, 2, 'TOTAL', 'Grand Total', 'GRANDTOTAL', 'NONE', 0, 'N', 1, '[GOODS]', 'Sales', 'Purchase', 0, 0);

-- New sales and purchase invoices start on it, and on "Cash" as their
-- header account until a credit party names its own. Their header takes a
-- party's, a cash or a bank account; their lines a sales (purchase) or
-- income (expense) account, so an item's own account and register column
-- fill its line.
UPDATE DOCMST SET DefTmplID = 1, DefAccID = 1 WHERE DocSName IN ('II', 'IR');
UPDATE DOCMST SET DocHAccCode = 'CR;CS;C;B;', DocDAccCode = 'SAC;I;DIN;' WHERE DocSName = 'II';
UPDATE DOCMST SET DocHAccCode = 'SR;CS;C;B;', DocDAccCode = 'PAC;E;DEX;' WHERE DocSName = 'IR';

-- The meter-sale invoices start on the same template; the vehicle invoice
-- posts as a sales invoice does, so it takes the sales invoice's header
-- account and ledger types.
UPDATE DOCMST SET DefTmplID = 1 WHERE DocSName IN ('PPSP', 'SPSP');
UPDATE DOCMST SET DefAccID = 1, DocHAccCode = 'CR;CS;C;B;', DocDAccCode = 'SAC;I;DIN;' WHERE DocSName = 'PPSP';
