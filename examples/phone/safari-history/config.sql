-- The app never gives an id of either table again (AUTOINCREMENT). A visit names its item by the item's id, and
-- is itself known by its own.
INSERT INTO merged_table VALUES
  ('ios', 'safariHis', 'history_items', '["id", "url", "domain_expansion"]', '["url"]', '["id"]'),
  ('ios', 'safariHis', 'history_visits', '["id", "history_item", "title"]', '["id"]', '[]');
