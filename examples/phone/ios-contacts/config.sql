-- The phone never gives a person's ROWID again (AUTOINCREMENT), so the items of a deleted person still find it.
-- It does give a deleted item's UID to the next new item, so an item is known by its guid, and its UID is
-- left for the merge to choose. A person keeps every name that the contacts show, or the search index's row of
-- a deleted one, which holds them all, would not know it.
INSERT INTO merged_table VALUES
  ('ios', 'contact', 'ABPerson',
   '["ROWID", "First", "Last", "Middle", "Organization", "Note", "Birthday", "guid", "FirstPhonetic",
     "MiddlePhonetic", "LastPhonetic", "Department", "JobTitle", "Nickname", "Prefix", "Suffix",
     "AlternateBirthday", "PreviousFamilyName"]', '["guid"]', '[]'),
  ('ios', 'contact', 'ABMultiValue', '["record_id", "property", "identifier", "label", "value", "guid"]',
   '["guid"]', '[]');
INSERT INTO index_field_info VALUES ('contact', 'ABMultiValue', 'record_id');
