CREATE TABLE bookmarks (id INTEGER PRIMARY KEY AUTOINCREMENT, parent INTEGER, type INTEGER, title TEXT, url TEXT,
                        external_uuid TEXT);
INSERT INTO bookmarks VALUES (0, NULL, 1, 'Root', NULL, 'B0'),
                             (1, 0, 1, 'Travel', NULL, 'B1'),
                             (2, 1, 0, 'Night trains', 'https://rail.example/night', 'B2');
