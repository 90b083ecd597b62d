INSERT INTO merged_table VALUES
  ('ios', 'safariHis', 'history_items', '["id", "url", "domain_expansion"]', '["url"]', '["id"]'),
  ('ios', 'safariHis', 'history_visits', '["id", "history_item", "title"]', '[]', '["id"]');
