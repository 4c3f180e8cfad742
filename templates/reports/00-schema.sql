-- The template store (Designer.dat): the templates a new designed report
-- starts from. The layout tables are RPTFLDsAR, RPTFLDPropsAR and
-- RPTFldImgAR of a year under template names; TemplateSource and
-- [Parameters] are what the designer's first save copies into RPTQryAR and
-- RPTPRMs. True/false columns hold 1/0.

-- One row per template: 'R' a report of the catalogue, 'D' a print format,
-- whose category is the form kind's SName (FRMs).
CREATE TABLE TemplateMaster (
  TemplateID int NOT NULL,
  TemplateName nvarchar(100),
  TemplateCategory nvarchar(50),
  TemplateType nvarchar(1),
  DefaultParameter nvarchar(1000),
  CONSTRAINT PK_TemplateMaster PRIMARY KEY (TemplateID)
);

-- One row per layout object: 0 the report, 1 its page settings, then each
-- section followed by its controls.
CREATE TABLE TemplateFields (
  TemplateID int NOT NULL,
  FieldID int NOT NULL,
  FieldType nvarchar(20),
  FieldSrNo int,
  FieldName nvarchar(100),
  GroupName nvarchar(100),
  LinkReportID int NULL,
  CONSTRAINT PK_TemplateFields PRIMARY KEY (TemplateID, FieldID)
);

-- One row per stored property of a layout object.
CREATE TABLE FieldProperties (
  TemplateID int NOT NULL,
  FieldID int NOT NULL,
  FieldProperty nvarchar(50) NOT NULL,
  FieldPropertyValue ntext,
  CONSTRAINT PK_FieldProperties PRIMARY KEY (TemplateID, FieldID, FieldProperty)
);

-- The picture of an image control.
CREATE TABLE FieldImage (
  TemplateID int NOT NULL,
  FieldID int NOT NULL,
  FieldProperty nvarchar(50),
  FieldPropertyValue image,
  PictureSize int,
  CONSTRAINT PK_FieldImage PRIMARY KEY (TemplateID, FieldID)
);

-- The query of a template, one row per field, as RPTQryAR; ColName stands
-- in for a missing FieldName in the ordering.
CREATE TABLE TemplateSource (
  TemplateID int NOT NULL,
  FieldID int NOT NULL,
  FieldGroup nvarchar(50),
  TableName nvarchar(100),
  FieldName nvarchar(100),
  FieldCaption nvarchar(100),
  OrderBy int NOT NULL DEFAULT 0,
  IsVisible bit NOT NULL DEFAULT 1,
  FromTable ntext,
  Where1 ntext,
  Where2 ntext,
  Formula ntext,
  ColName nvarchar(100),
  CONSTRAINT PK_TemplateSource PRIMARY KEY (TemplateID, FieldID)
);

-- The parameters of a template, as RPTPRMs.
CREATE TABLE [Parameters] (
  TemplateID int NOT NULL,
  ParameterType nvarchar(1),
  ParameterSrNo int NOT NULL,
  parameterName nvarchar(50),
  Caption nvarchar(100),
  DataType nvarchar(20),
  Length int,
  Scale int,
  QuerySource ntext,
  MultiValues bit NOT NULL DEFAULT 0,
  IsVisible bit NOT NULL DEFAULT 1,
  IsRequired bit NOT NULL DEFAULT 0,
  CONSTRAINT PK_Parameters PRIMARY KEY (TemplateID, ParameterSrNo)
);
