-- Year database: the year's own copies of the company details and users.

-- Exactly one row: the details of the company in this year. The system
-- database's COMP is another table of that name, listing the companies.
CREATE TABLE COMP (
  C_Name nvarchar(50),
  C_SName nvarchar(5),
  C_FYStart datetime,
  C_FYEnd datetime,
  C_Address ntext,
  C_TelNo nvarchar(25),
  C_FaxNo nvarchar(25),
  C_Email nvarchar(100),
  C_Web nvarchar(100),
  C_CSTNo nvarchar(50),
  C_SSTNo nvarchar(50),
  C_VATNo nvarchar(50),
  C_PANNo nvarchar(50),
  C_TANNo nvarchar(50),
  C_ECCNo nvarchar(50),
  C_Template nvarchar(255),
  C_DBName nvarchar(20)
);

-- The year's copy of the users, written when the year is made: no key, and
-- Password left empty. Sign-in reads the system database's USRS, which keys
-- UserID and holds the password hashes.
CREATE TABLE USRS (
  UserID int NOT NULL,
  UserName nvarchar(50),
  Password nvarchar(128),
  CompGrant nvarchar(10),
  Version int
);
