CREATE TABLE chat (chat_id TEXT PRIMARY KEY, owner_mid TEXT, last_message TEXT, last_created_time TEXT,
                   message_count INTEGER, read_message_count INTEGER, type INTEGER, is_notification INTEGER,
                   last_message_display_time TEXT, is_archived INTEGER);
CREATE TABLE chat_history (id INTEGER PRIMARY KEY, server_id TEXT, type INTEGER, chat_id TEXT, from_mid TEXT,
                           content TEXT, created_time TEXT, attachement_type INTEGER, parameter TEXT,
                           attachement_image_height INTEGER, attachement_image_width INTEGER, location_name TEXT,
                           location_address TEXT, location_latitude INTEGER, location_longitude INTEGER);
CREATE TABLE contacts (m_id TEXT PRIMARY KEY, name TEXT, picture_path TEXT);
CREATE TABLE groups (id TEXT PRIMARY KEY, name TEXT, picture_status TEXT);
CREATE TABLE membership (id TEXT, m_id TEXT, PRIMARY KEY (id, m_id));

INSERT INTO contacts VALUES ('u1', 'Zoë Park', NULL), ('u2', 'Ann Lee', '/0hAnn'), ('u3', 'Bob Ray', NULL);
INSERT INTO groups VALUES ('c1', 'Hikers', '0hHikers');
INSERT INTO membership VALUES ('c1', 'u2'), ('c1', 'u3');
INSERT INTO chat VALUES ('u2', 'u1', 'Ask Bob', 1688494100000, 3, 2, 1, 1, 1688494100000, 0),
                        ('c1', 'u2', NULL, 1688490000000, 1, 1, 3, 1, 1688490000000, 0);

-- In a parameter text, keys and values are separated by tabs.
INSERT INTO chat_history (server_id, type, chat_id, from_mid, content, created_time, attachement_type, parameter)
VALUES ('101', 4, 'c1', 'u3', NULL, 1688490000000, 6,
        replace('GC_MEDIA_TYPE|AUDIO|GC_EVT_TYPE|E|DURATION|95000', '|', char(9))),
       ('102', 1, 'u2', NULL, 'Who has the map?', 1688493909000, 0, NULL),
       ('103', 1, 'u2', 'u2', 'Ask Bob', 1688494000000, 0, NULL),
       ('104', 1, 'u2', 'u2', NULL, 1688494100000, 13,
        replace('displayName|Bob Ray|vCard|BEGIN:VCARD
FN:Bob Ray
END:VCARD', '|', char(9)));
