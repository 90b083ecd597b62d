-- From before one answer was deleted.
CREATE TABLE sms (_id INTEGER PRIMARY KEY, thread_id INTEGER, address TEXT, date INTEGER, type INTEGER, body TEXT);
INSERT INTO sms VALUES (1, 1, '+1 555-0100', 1688493909000, 1, 'Lunch at noon?'),
                       (2, 1, '+15550100', 1688493969000, 2, 'Only if Bob stays away.');
