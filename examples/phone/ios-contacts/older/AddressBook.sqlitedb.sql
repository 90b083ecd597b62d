-- From before Bob was deleted.
CREATE TABLE ABPerson (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, First TEXT, Last TEXT, Middle TEXT, Organization TEXT, Note TEXT,
                       Birthday TEXT, guid TEXT NOT NULL DEFAULT (ab_generate_guid()), FirstPhonetic TEXT,
                       MiddlePhonetic TEXT, LastPhonetic TEXT, Department TEXT, JobTitle TEXT, Nickname TEXT,
                       Prefix TEXT, Suffix TEXT, AlternateBirthday TEXT, PreviousFamilyName TEXT, UNIQUE(guid));
CREATE TABLE ABMultiValue (UID INTEGER PRIMARY KEY, record_id INTEGER, property INTEGER, identifier INTEGER,
                           label INTEGER, value TEXT, guid TEXT NOT NULL DEFAULT (ab_generate_guid()),
                           UNIQUE(guid));
INSERT INTO ABPerson (ROWID, First, Last, guid) VALUES (1, 'Ann', 'Lee', 'ann'), (2, 'Bob', 'Müller', 'bob');
INSERT INTO ABMultiValue VALUES (1, 1, 3, 0, 1, '+1 555-0100', 'ann-mobile'), (4, 2, 3, 0, 1, '+1 555-0101', 'bob-mobile');
