-- Year database: the report catalogue.

CREATE TABLE RPTMST (
  RPTID int NOT NULL,
  RptCaption nvarchar(100),
  Category nvarchar(20),
  CallFrom nvarchar(5),
  IsVisible bit NOT NULL DEFAULT 1,
  DefParam nvarchar(1000),
  CONSTRAINT PK_RPTMST PRIMARY KEY (RPTID)
);
