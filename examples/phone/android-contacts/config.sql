-- Each item of a contact is one row of data, and the columns that its kind reads go with it (the photo's bytes
-- are data15). The provider never gives an _id again (AUTOINCREMENT): an item keeps its own, which also names its
-- photo's file, and its kind, which names a row of mimetypes by its _id. A person's raw_contact_id is kept
-- likewise, so that the items of one person stay one contact.
INSERT INTO merged_table VALUES
  ('android', 'contact', 'data',
   '["_id", "mimetype_id", "raw_contact_id", "data1", "data2", "data3", "data4", "data5", "data6", "data7",
     "data8", "data9", "data10", "data15"]', '["_id"]', '[]'),
  ('android', 'contact', 'mimetypes', '["_id", "mimetype"]', '["mimetype"]', '[]');
