-- With the app's own columns and ids, of which only some are used.
CREATE TABLE CalendarItem (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, summary TEXT, location_id INTEGER,
                           description TEXT, start_date REAL, start_tz TEXT, end_date REAL, all_day INTEGER,
                           calendar_id INTEGER, orig_item_id INTEGER DEFAULT 0, organizer_id INTEGER,
                           self_attendee_id INTEGER, status INTEGER, url TEXT, last_modified REAL,
                           unique_identifier TEXT, hidden INTEGER, has_attendees INTEGER, UUID TEXT,
                           entity_type INTEGER, priority INTEGER, completion_date REAL, creation_date REAL);
CREATE TABLE Calendar (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, store_id INTEGER, title TEXT, color TEXT,
                       UUID TEXT);
CREATE TABLE Location (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT, address TEXT, latitude REAL,
                       longitude REAL, item_owner_id INTEGER);
CREATE TABLE Identity (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, display_name TEXT, address TEXT, first_name TEXT,
                       last_name TEXT);
CREATE TABLE Participant (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, entity_type INTEGER, type INTEGER,
                          status INTEGER, role INTEGER, identity_id INTEGER, owner_id INTEGER, UUID TEXT,
                          email TEXT, is_self INTEGER);
CREATE TABLE Alarm (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, trigger_date REAL, trigger_interval INTEGER,
                    type INTEGER, calendaritem_owner_id INTEGER, UUID TEXT, location_id INTEGER);
CREATE TABLE Attachment (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, owner_id INTEGER, format TEXT, filename TEXT,
                         file_size INTEGER, UUID TEXT);

INSERT INTO CalendarItem (ROWID, summary, description, start_date, end_date, url, all_day, calendar_id, location_id,
                          unique_identifier, entity_type)
  VALUES (1, 'Plan the trip', 'Bring the map', 710186400, 710190000, NULL, 0, 1, 1, 'E1', 2),
         (3, 'Holiday', NULL, 710812800, 710899199, NULL, 1, 1, 0, 'E3', 2);
INSERT INTO Calendar (ROWID, title) VALUES (1, 'Home'), (2, 'Errands');
INSERT INTO Location (ROWID, title, address, item_owner_id) VALUES (1, 'Harbour Café', '1 Quay Street', 1),
                                                                   (2, 'Post office', NULL, NULL);

-- Until iOS 13 a reminder was an item of the calendar, whose alarm could name a place.
INSERT INTO CalendarItem (ROWID, summary, description, start_date, priority, url, completion_date, calendar_id,
                          unique_identifier, entity_type)
  VALUES (4, 'Send the postcards', 'Six stamps', 710272800, 1, 'https://post.example/', NULL, 2, 'R4', 3);
INSERT INTO Identity (ROWID, display_name, address)
  VALUES (1, 'Me', 'mailto:me@mail.example'), (2, 'Ann Lee', 'mailto:ann@mail.example');
INSERT INTO Participant (ROWID, identity_id, owner_id, is_self) VALUES (1, 1, 1, 1), (2, 2, 1, 0);
INSERT INTO Alarm (ROWID, trigger_interval, type, calendaritem_owner_id, location_id)
  VALUES (1, -900, 0, 1, NULL), (2, 0, 0, 4, 2);
INSERT INTO Attachment (ROWID, owner_id, filename) VALUES (1, 1, 'agenda.txt');
