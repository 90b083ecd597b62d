-- From before one answer was deleted.
CREATE TABLE sms (_id INTEGER PRIMARY KEY, thread_id INTEGER, address TEXT, person INTEGER, date INTEGER,
                  date_sent INTEGER DEFAULT 0, protocol INTEGER, read INTEGER DEFAULT 0, status INTEGER DEFAULT -1,
                  type INTEGER, reply_path_present INTEGER, subject TEXT, body TEXT, service_center TEXT,
                  locked INTEGER DEFAULT 0, error_code INTEGER DEFAULT 0, seen INTEGER DEFAULT 0);
INSERT INTO sms (_id, thread_id, address, date, type, body) VALUES
  (1, 1, '+1 555-0100', 1688493909000, 1, 'Lunch at noon?'),
  (2, 1, '+15550100', 1688493969000, 2, 'Only if Bob stays away.');
