-- schema: History.db.schema.sql
INSERT INTO history_items (id, url, domain_expansion, visit_count, daily_visit_counts,
                           should_recompute_derived_visit_counts, visit_count_score)
  VALUES (1, 'https://rail.example/night', 'rail', 1, x'01', 0, 100),
         (2, 'https://gifts.example/', 'gifts', 1, x'01', 0, 100);
INSERT INTO history_visits (id, history_item, visit_time, title)
  VALUES (1, 1, 710186400, 'Night trains'), (2, 2, 710100000, 'Gifts for Ann');
