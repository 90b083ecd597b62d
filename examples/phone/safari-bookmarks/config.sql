INSERT INTO merged_table VALUES ('ios', 'safari', 'bookmarks',
  '["id", "parent", "type", "title", "url", "external_uuid"]', '["external_uuid"]', '["id"]');
