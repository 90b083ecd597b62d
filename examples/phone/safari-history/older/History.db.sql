CREATE TABLE history_items (id INTEGER PRIMARY KEY AUTOINCREMENT, url TEXT NOT NULL UNIQUE, domain_expansion TEXT);
CREATE TABLE history_visits (id INTEGER PRIMARY KEY AUTOINCREMENT, history_item INTEGER NOT NULL, title TEXT);
INSERT INTO history_items VALUES (1, 'https://rail.example/night', 'rail'), (2, 'https://gifts.example/', 'gifts');
INSERT INTO history_visits VALUES (1, 1, 'Night trains'), (2, 2, 'Gifts for Ann');
