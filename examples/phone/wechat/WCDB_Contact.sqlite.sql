CREATE TABLE Friend (
  userName TEXT PRIMARY KEY, type INTEGER, encodeUserName TEXT, dbContactRemark BLOB, dbContactChatRoom BLOB,
  dbContactBrand BLOB, dbContactHeadImage BLOB, dbContactProfile BLOB);
INSERT INTO Friend (userName, type, dbContactRemark, dbContactChatRoom) VALUES
  ('wxid_annlee', 3, proto(1, 'Ann Lee', 2, 'annlee', 3, 'Ann'), NULL),
  ('gh_weather', 3, proto(1, 'Valley Weather'), NULL),
  ('4711@chatroom', 2, proto(1, 'Hikers'), proto(2, 'wxid_annlee', 1, 'wxid_annlee;wxid_owner01', 3, 0));
