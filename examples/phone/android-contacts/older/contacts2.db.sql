-- From before Bob was deleted.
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
INSERT INTO data (_id, mimetype_id, raw_contact_id, data1, data2, data3) VALUES
  (1, 1, 1, 'Ann Lee', 'Ann', 'Lee'), (5, 1, 2, 'Bob Müller', 'Bob', 'Müller'), (6, 2, 2, '+15550101', 1, NULL);
