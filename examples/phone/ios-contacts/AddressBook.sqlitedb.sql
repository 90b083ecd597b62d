CREATE TABLE ABPerson (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, First TEXT, Last TEXT, Middle TEXT, Organization TEXT, Note TEXT,
                       Birthday TEXT, guid TEXT NOT NULL DEFAULT (ab_generate_guid()), FirstPhonetic TEXT,
                       MiddlePhonetic TEXT, LastPhonetic TEXT, Department TEXT, JobTitle TEXT, Nickname TEXT,
                       Prefix TEXT, Suffix TEXT, AlternateBirthday TEXT, PreviousFamilyName TEXT, UNIQUE(guid));
CREATE TABLE ABMultiValue (UID INTEGER PRIMARY KEY, record_id INTEGER, property INTEGER, identifier INTEGER,
                           label INTEGER, value TEXT, guid TEXT NOT NULL DEFAULT (ab_generate_guid()),
                           UNIQUE(guid));
CREATE TABLE ABMultiValueLabel (value TEXT, UNIQUE(value));
CREATE TABLE ABMultiValueEntry (parent_id INTEGER, key INTEGER, value TEXT, UNIQUE(parent_id, key));
CREATE TABLE ABMultiValueEntryKey (value TEXT, UNIQUE(value));
CREATE INDEX ABMultiValueRecordIDIndex ON ABMultiValue(record_id);
CREATE INDEX ABMultiValuePropertyValueIndex ON ABMultiValue(property, value COLLATE NOCASE);
CREATE VIRTUAL TABLE ABPersonFullTextSearch USING fts4(First, Last, Middle, Organization, Note, Birthday, Phone,
                                                       Email, Address, SocialProfile, URL, RelatedNames, IM, Date);

INSERT INTO ABMultiValueLabel VALUES ('_$!<Mobile>!$_'), ('_$!<Home>!$_');
INSERT INTO ABMultiValueEntryKey VALUES ('Street'), ('City');
INSERT INTO ABPerson (ROWID, First, Last, Birthday, guid) VALUES (1, 'Ann', 'Lee', '-347112000.0', 'ann');
INSERT INTO ABMultiValue VALUES (1, 1, 3, 0, 1, '+1 555-0100', 'ann-mobile'),
                                (2, 1, 4, 0, 2, 'ann@example.org', 'ann-mail'), (3, 1, 5, 0, 2, NULL, 'ann-home');
INSERT INTO ABMultiValueEntry VALUES (3, 1, '1 Main Street'), (3, 2, 'Springfield');

-- Of one deleted person a number is left, of another the row in the search index.
INSERT INTO ABMultiValue VALUES (5, 3, 3, 0, 1, '+1 555-0102', 'cy-mobile');
INSERT INTO ABPersonFullTextSearch (docid, First, Last, Phone, Email) VALUES
  (1, 'Ann', 'Lee', '555-0100 +15550100 ', 'ann@example.org'), (4, 'Dora', 'Quist', '555-0103 +15550103 ', NULL);
