CREATE TABLE CalendarItem (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, summary TEXT, location_id INTEGER,
                           description TEXT, start_date REAL, start_tz TEXT, end_date REAL, all_day INTEGER,
                           calendar_id INTEGER, orig_item_id INTEGER DEFAULT 0, organizer_id INTEGER,
                           self_attendee_id INTEGER, status INTEGER, url TEXT, last_modified REAL,
                           unique_identifier TEXT, hidden INTEGER, has_attendees INTEGER, UUID TEXT,
                           entity_type INTEGER, priority INTEGER, completion_date REAL, creation_date REAL);
INSERT INTO CalendarItem (ROWID, summary, description, start_date, end_date, url, all_day, calendar_id, location_id,
                          unique_identifier, entity_type)
  VALUES (2, 'Dentist', NULL, 710265600, 710267400, NULL, 0, 1, 0, 'E2', 2);
