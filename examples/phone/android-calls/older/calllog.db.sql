-- From before the call to Bob was deleted.
CREATE TABLE calls (_id INTEGER PRIMARY KEY AUTOINCREMENT, number TEXT, date INTEGER, duration INTEGER,
                    type INTEGER, name TEXT, countryiso TEXT);
INSERT INTO calls VALUES (1, '+15550100', 1688493909000, 42, 1, 'Ann Lee', 'US'),
                         (2, '+15550101', 1688497509000, 310, 2, 'Bob Müller', 'US');
