-- From before Bob was deleted.
CREATE TABLE data (_id INTEGER PRIMARY KEY, mimetype_id INTEGER, raw_contact_id INTEGER, data1 TEXT, data2 TEXT,
                   data3 TEXT, data4 TEXT, data5 TEXT, data6 TEXT, data7 TEXT, data8 TEXT, data9 TEXT,
                   data10 TEXT, data15 TEXT);
INSERT INTO data (_id, mimetype_id, raw_contact_id, data1, data2, data3) VALUES
  (1, 1, 1, 'Ann Lee', 'Ann', 'Lee'), (5, 1, 2, 'Bob Müller', 'Bob', 'Müller'), (6, 2, 2, '+15550101', 1, NULL);
