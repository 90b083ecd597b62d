CREATE TABLE fts_username_id (UsrName TEXT PRIMARY KEY, usernameid INTEGER);
INSERT INTO fts_username_id VALUES ('wxid_annlee', 1), ('wxid_deefox', 2);
