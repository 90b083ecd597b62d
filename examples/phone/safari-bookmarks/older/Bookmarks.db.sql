CREATE TABLE bookmarks (id INTEGER PRIMARY KEY AUTOINCREMENT, parent INTEGER, type INTEGER, title TEXT, url TEXT,
                        external_uuid TEXT);
INSERT INTO bookmarks VALUES (1, 0, 1, 'Travel', NULL, 'B1'),
                             (3, 1, 0, 'Ferry times', 'https://ferry.example/', 'B3');
