-- The app never gives a bookmark's id again (AUTOINCREMENT), and a bookmark names its folder by the folder's
-- id, so that is copied. A bookmark is known by its own identifier. Its place in its folder is copied too, as
-- the app declares it NOT NULL without a default.
INSERT INTO merged_table VALUES ('ios', 'safari', 'bookmarks',
  '["id", "parent", "type", "title", "url", "order_index", "external_uuid"]', '["external_uuid"]', '["id"]');
