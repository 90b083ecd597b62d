-- schema: History.db.schema.sql
INSERT INTO history_items (id, url, domain_expansion, visit_count, daily_visit_counts,
                           should_recompute_derived_visit_counts, visit_count_score)
  VALUES (1, 'https://rail.example/night', 'rail', 1, x'01', 0, 100),
         (3, 'https://weather.example/', 'weather', 2, x'02', 0, 200);
INSERT INTO history_visits (id, history_item, visit_time, title)
  VALUES (1, 1, 710186400, 'Night trains'), (3, 3, 710190000, NULL), (4, 3, 710193600, 'Forecast');
