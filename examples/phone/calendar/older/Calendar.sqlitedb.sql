CREATE TABLE CalendarItem (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, summary TEXT, description TEXT, start_date REAL,
                           end_date REAL, url TEXT, all_day INTEGER, calendar_id INTEGER, location_id INTEGER,
                           unique_identifier TEXT, entity_type INTEGER);
INSERT INTO CalendarItem VALUES (2, 'Dentist', NULL, 710265600, 710267400, NULL, 0, 1, 0, 'E2', 2);
