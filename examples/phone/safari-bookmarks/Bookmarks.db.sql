-- schema: Bookmarks.db.schema.sql
INSERT INTO bookmarks (id, parent, type, title, url, num_children, order_index, external_uuid)
  VALUES (0, NULL, 1, 'Root', NULL, 1, 0, 'B0'),
         (1, 0, 1, 'Travel', NULL, 1, 0, 'B1'),
         (2, 1, 0, 'Night trains', 'https://rail.example/night', 0, 0, 'B2');
