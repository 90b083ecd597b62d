CREATE TABLE CalendarItem (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, summary TEXT, description TEXT, start_date REAL,
                           end_date REAL, url TEXT, all_day INTEGER, calendar_id INTEGER, location_id INTEGER,
                           unique_identifier TEXT, entity_type INTEGER);
CREATE TABLE Calendar (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT);
CREATE TABLE Location (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT, address TEXT, item_owner_id INTEGER);
CREATE TABLE Identity (display_name TEXT, address TEXT);
CREATE TABLE Participant (owner_id INTEGER, identity_id INTEGER, is_self INTEGER);
CREATE TABLE Attachment (owner_id INTEGER, filename TEXT);

INSERT INTO CalendarItem VALUES (1, 'Plan the trip', 'Bring the map', 710186400, 710190000, NULL, 0, 1, 1, 'E1', 2),
                                (3, 'Holiday', NULL, 710812800, 710899199, NULL, 1, 1, 0, 'E3', 2);
INSERT INTO Calendar VALUES (1, 'Home');
INSERT INTO Location VALUES (1, 'Harbour Café', '1 Quay Street', 1);
INSERT INTO Identity VALUES ('Me', 'mailto:me@mail.example'), ('Ann Lee', 'mailto:ann@mail.example');
INSERT INTO Participant VALUES (1, 1, 1), (1, 2, 0);
INSERT INTO Attachment VALUES (1, 'agenda.txt');
