-- The tables as Android declares them, without the app's triggers.
CREATE TABLE mimetypes (_id INTEGER PRIMARY KEY AUTOINCREMENT, mimetype TEXT NOT NULL);
CREATE UNIQUE INDEX mime_type ON mimetypes (mimetype);
CREATE TABLE data (_id INTEGER PRIMARY KEY AUTOINCREMENT, package_id INTEGER REFERENCES package(_id),
                   mimetype_id INTEGER REFERENCES mimetype(_id) NOT NULL,
                   raw_contact_id INTEGER REFERENCES raw_contacts(_id) NOT NULL, hash_id TEXT,
                   is_read_only INTEGER NOT NULL DEFAULT 0, is_primary INTEGER NOT NULL DEFAULT 0,
                   is_super_primary INTEGER NOT NULL DEFAULT 0, data_version INTEGER NOT NULL DEFAULT 0,
                   data1 TEXT, data2 TEXT, data3 TEXT, data4 TEXT, data5 TEXT, data6 TEXT, data7 TEXT, data8 TEXT,
                   data9 TEXT, data10 TEXT, data11 TEXT, data12 TEXT, data13 TEXT, data14 TEXT, data15 TEXT,
                   data_sync1 TEXT, data_sync2 TEXT, data_sync3 TEXT, data_sync4 TEXT,
                   carrier_presence INTEGER NOT NULL DEFAULT 0, preferred_phone_account_component_name TEXT,
                   preferred_phone_account_id TEXT);
CREATE INDEX data_raw_contact_id ON data (raw_contact_id);
CREATE INDEX data_mimetype_data1_index ON data (mimetype_id, data1);

INSERT INTO mimetypes (mimetype) SELECT 'vnd.android.cursor.item/' || column1 FROM (VALUES
  ('name'), ('phone_v2'), ('email_v2'), ('photo'), ('im'), ('nickname'), ('organization'), ('sip_address'),
  ('postal-address_v2'), ('identity'), ('group_membership'), ('note'), ('contact_event'), ('website'),
  ('relation'));
INSERT INTO data (_id, mimetype_id, raw_contact_id, data1, data2, data3) VALUES
  (1, 1, 1, 'Ann Lee', 'Ann', 'Lee'), (2, 2, 1, '+15550100', 2, NULL), (3, 3, 1, 'ann@example.org', 0, 'Choir');
INSERT INTO data (_id, mimetype_id, raw_contact_id, data15) VALUES (4, 4, 1, zeroblob(256));

-- Someone with an item of every kind, and two numbers.
INSERT INTO data (_id, mimetype_id, raw_contact_id, data1, data2, data3, data4, data5, data6, data7, data8, data9,
                  data10) VALUES
  (10, 1, 3, 'Dr. Eve Maria Ortiz Jr.', 'Eve', 'Ortiz', 'Dr.', 'Maria', 'Jr.', NULL, NULL, NULL, '3'),
  (11, 2, 3, '+1 555-0104', 2, NULL, '+15550104', NULL, NULL, NULL, NULL, NULL, NULL),
  (12, 2, 3, '+1 555-0105', 0, 'Boat', '+15550105', NULL, NULL, NULL, NULL, NULL, NULL),
  (13, 3, 3, 'eve@example.org', 2, NULL, 'Eve Ortiz', NULL, NULL, NULL, NULL, NULL, NULL),
  (14, 5, 3, 'eve.ortiz', 3, NULL, NULL, '-1', 'Matrix', NULL, NULL, NULL, NULL),
  (15, 6, 3, 'Evie', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (16, 7, 3, 'Harbour Works', 1, NULL, 'Engineer', 'Docks', 'Keeps the cranes turning', 'HBW', NULL, 'Pier 4',
   NULL),
  (17, 8, 3, 'eve@sip.example.org', 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (18, 9, 3, '4 Quay Road, Portland, ME 04101', 1, NULL, '4 Quay Road', 'PO Box 9', 'Old Port', 'Portland', 'ME',
   '04101', 'United States'),
  (19, 10, 3, 'eve-1234', 'com.example', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (20, 11, 3, '6', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (21, 12, 3, 'Met at the harbour festival', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (22, 13, 3, '1990-04-12', 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (23, 14, 3, 'https://eve.example.org', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (24, 15, 3, 'Sam Ortiz', 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO data (_id, mimetype_id, raw_contact_id, data15) VALUES (25, 4, 3, CAST(printf('%300s', 'Eve') AS BLOB));
