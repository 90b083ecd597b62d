-- With the app's own columns, of which only some are used.
CREATE TABLE bookmarks (id INTEGER PRIMARY KEY AUTOINCREMENT, special_id INTEGER DEFAULT 0, parent INTEGER,
                        type INTEGER, title TEXT, url TEXT COLLATE NOCASE, num_children INTEGER DEFAULT 0,
                        editable INTEGER DEFAULT 1, deletable INTEGER DEFAULT 1, hidden INTEGER DEFAULT 0,
                        hidden_ancestor_count INTEGER DEFAULT 0, order_index INTEGER NOT NULL, external_uuid TEXT,
                        read INTEGER DEFAULT NULL, last_modified REAL DEFAULT NULL, server_id TEXT, sync_key TEXT,
                        added INTEGER DEFAULT 1, deleted INTEGER DEFAULT 0);
INSERT INTO bookmarks (id, parent, type, title, url, num_children, order_index, external_uuid)
  VALUES (0, NULL, 1, 'Root', NULL, 1, 0, 'B0'),
         (1, 0, 1, 'Travel', NULL, 1, 0, 'B1'),
         (2, 1, 0, 'Night trains', 'https://rail.example/night', 0, 0, 'B2');
