-- schema: Bookmarks.db.schema.sql
INSERT INTO bookmarks (id, parent, type, title, url, num_children, order_index, external_uuid)
  VALUES (1, 0, 1, 'Travel', NULL, 1, 0, 'B1'),
         (3, 1, 0, 'Ferry times', 'https://ferry.example/', 0, 0, 'B3');
