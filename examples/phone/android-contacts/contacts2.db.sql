CREATE TABLE mimetypes (_id INTEGER PRIMARY KEY, mimetype TEXT);
CREATE TABLE data (_id INTEGER PRIMARY KEY, mimetype_id INTEGER, raw_contact_id INTEGER, data1 TEXT, data2 TEXT,
                   data3 TEXT, data4 TEXT, data5 TEXT, data6 TEXT, data7 TEXT, data8 TEXT, data9 TEXT,
                   data10 TEXT, data15 TEXT);
CREATE INDEX data_raw_contact_id ON data (raw_contact_id);

INSERT INTO mimetypes VALUES (1, 'vnd.android.cursor.item/name'), (2, 'vnd.android.cursor.item/phone_v2'),
                             (3, 'vnd.android.cursor.item/email_v2'), (4, 'vnd.android.cursor.item/photo');
INSERT INTO data (_id, mimetype_id, raw_contact_id, data1, data2, data3) VALUES
  (1, 1, 1, 'Ann Lee', 'Ann', 'Lee'), (2, 2, 1, '+15550100', 2, NULL), (3, 3, 1, 'ann@example.org', 0, 'Choir');
INSERT INTO data (_id, mimetype_id, raw_contact_id, data15) VALUES (4, 4, 1, zeroblob(256));
