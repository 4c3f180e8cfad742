-- Year database: the report catalogue. A document print format is a row
-- filed under a form kind (Category) whose CFPath is its own RPTID.

CREATE TABLE RPTMST (
  RPTID int NOT NULL,
  RptCaption nvarchar(100),
  Category nvarchar(20),
  CallFrom nvarchar(5),
  IsVisible bit NOT NULL DEFAULT 1,
  DefParam nvarchar(1000),
  CFPath nvarchar(255),
  TFPath nvarchar(255),
  CONSTRAINT PK_RPTMST PRIMARY KEY (RPTID)
);
