INSERT INTO merged_table VALUES
  ('ios', 'contact', 'ABPerson', '["ROWID", "First", "Last", "Birthday", "guid"]', '["guid"]', '[]'),
  ('ios', 'contact', 'ABMultiValue', '["UID", "record_id", "property", "identifier", "label", "value"]', '["UID"]',
   '[]');
INSERT INTO index_field_info VALUES ('contact', 'ABMultiValue', 'record_id');
