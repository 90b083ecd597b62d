CREATE TABLE item (item_pid INTEGER PRIMARY KEY, base_location_id INTEGER, album_pid INTEGER, album_artist_pid INTEGER);
CREATE TABLE item_extra (item_pid INTEGER PRIMARY KEY, title TEXT, location TEXT, file_size INTEGER,
                         total_time_ms REAL, media_kind INTEGER);
CREATE TABLE base_location (base_location_id INTEGER PRIMARY KEY, path TEXT);
CREATE TABLE album (album_pid INTEGER PRIMARY KEY, album TEXT);
CREATE TABLE album_artist (album_artist_pid INTEGER PRIMARY KEY, album_artist TEXT);
CREATE TABLE container (container_pid INTEGER PRIMARY KEY, name TEXT, is_hidden INTEGER);
CREATE TABLE container_item (container_item_pid INTEGER PRIMARY KEY, container_pid INTEGER, item_pid INTEGER);

INSERT INTO base_location VALUES (1, 'Music/F00');
INSERT INTO album VALUES (1, 'Still Water');
INSERT INTO album_artist VALUES (1, 'The Paddlers');
INSERT INTO item VALUES (1, 1, 1, 1), (2, 1, 1, 1), (3, 1, NULL, 1);
INSERT INTO item_extra VALUES (1, 'Morning Mist', 'ABCD.m4a', 4200000, 201000, 1),
                              (2, 'Portage', 'EFGH.mp3', 3900000, 187500, 1),
                              (3, 'Portage (live)', 'IJKL.m4v', 52000000, 240000, 33);
INSERT INTO container VALUES (1, 'Whole library', 1), (2, 'On the road', 0);
INSERT INTO container_item VALUES (1, 1, 1), (2, 1, 2), (3, 2, 2);
