-- The phone never gives a person's ROWID again (AUTOINCREMENT), so the items of a deleted person still find it.
-- It does give a deleted item's UID to the next new item, so an item is known by its guid, and its UID is
-- left for the merge to choose.
INSERT INTO merged_table VALUES
  ('ios', 'contact', 'ABPerson', '["ROWID", "First", "Last", "Birthday", "guid"]', '["guid"]', '[]'),
  ('ios', 'contact', 'ABMultiValue', '["record_id", "property", "identifier", "label", "value", "guid"]',
   '["guid"]', '[]');
INSERT INTO index_field_info VALUES ('contact', 'ABMultiValue', 'record_id');
