-- The room 4711@chatroom.
CREATE TABLE Chat_ee3b05782f3bcc6d5ba595d48b1fdb0b (
  TableVer INTEGER DEFAULT 1, MesLocalID INTEGER PRIMARY KEY, MesSvrID INTEGER DEFAULT 0, CreateTime INTEGER,
  Message TEXT, Status INTEGER, ImgStatus INTEGER DEFAULT 0, Type INTEGER, Des INTEGER);
INSERT INTO Chat_ee3b05782f3bcc6d5ba595d48b1fdb0b (MesLocalID, CreateTime, Status, Type, Des, Message) VALUES
  (1, 1688500000, 4, 1, 1, 'wxid_annlee:' || char(10) || 'Who brings the map?'),
  (2, 1688500060, 2, 48, 0, '<msg><location label="1 Mill Lane" poiname="The old mill"/></msg>');
