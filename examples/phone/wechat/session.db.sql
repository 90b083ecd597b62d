CREATE TABLE SessionAbstract (UsrName TEXT PRIMARY KEY, ConStrRes1 TEXT);
INSERT INTO SessionAbstract (UsrName) VALUES ('wxid_annlee'), ('4711@chatroom'), ('gh_weather');
