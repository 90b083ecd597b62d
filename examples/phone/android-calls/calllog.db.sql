CREATE TABLE calls (_id INTEGER PRIMARY KEY AUTOINCREMENT, number TEXT, date INTEGER, duration INTEGER,
                    type INTEGER, name TEXT, countryiso TEXT);
INSERT INTO calls VALUES (1, '+15550100', 1688493909000, 42, 1, 'Ann Lee', 'US'),
                         (3, '+15550102', 1688580309000, 0, 3, NULL, 'US');
