-- The official account gh_weather.
CREATE TABLE Chat_03238a1b16f6b3204e333c43142bdde1 (
  TableVer INTEGER DEFAULT 1, MesLocalID INTEGER PRIMARY KEY, MesSvrID INTEGER DEFAULT 0, CreateTime INTEGER,
  Message TEXT, Status INTEGER, ImgStatus INTEGER DEFAULT 0, Type INTEGER, Des INTEGER);
INSERT INTO Chat_03238a1b16f6b3204e333c43142bdde1 (MesLocalID, CreateTime, Status, Type, Des, Message) VALUES
  (1, 1688450000, 4, 1, 1, 'Thank you for following us');
