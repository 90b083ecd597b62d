-- The app never gives an id of either table again (AUTOINCREMENT). A visit names its item by the item's id, and
-- is itself known by its own. The counts and a visit's time are copied too, as the app declares them NOT NULL
-- without a default.
INSERT INTO merged_table VALUES
  ('ios', 'safariHis', 'history_items',
   '["id", "url", "domain_expansion", "visit_count", "daily_visit_counts", "should_recompute_derived_visit_counts",
     "visit_count_score"]', '["url"]', '["id"]'),
  ('ios', 'safariHis', 'history_visits', '["id", "history_item", "visit_time", "title"]', '["id"]', '[]');
