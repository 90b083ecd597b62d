INSERT INTO merged_table VALUES ('android', 'contact', 'data',
  '["_id", "mimetype_id", "raw_contact_id", "data1", "data2", "data3", "data4", "data15"]', '["_id"]', '[]');
