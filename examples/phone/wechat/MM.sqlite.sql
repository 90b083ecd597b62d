-- The chat with wxid_annlee. A table is named by the MD5 of the user name.
CREATE TABLE Chat_c82b1a68c3cb3d0e4e4a3335209ee983 (
  TableVer INTEGER DEFAULT 1, MesLocalID INTEGER PRIMARY KEY, MesSvrID INTEGER DEFAULT 0, CreateTime INTEGER,
  Message TEXT, Status INTEGER, ImgStatus INTEGER DEFAULT 0, Type INTEGER, Des INTEGER);
INSERT INTO Chat_c82b1a68c3cb3d0e4e4a3335209ee983 (MesLocalID, CreateTime, Status, Type, Des, Message) VALUES
  (1, 1688493909, 4, 1, 1, 'Lunch at noon?'),
  (2, 1688494000, 2, 34, 0, '<msg><voicemsg voicelength="2600"/></msg>');
