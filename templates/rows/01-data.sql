-- A new year starts at update version 0.
INSERT INTO info (iTitle, iValue, SrNo) VALUES ('Update Version', '0', 1);
INSERT INTO info (iTitle, iValue, SrNo) VALUES ('Backed Up On', '', 2);
