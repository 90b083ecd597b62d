CREATE TABLE jid (_id INTEGER PRIMARY KEY AUTOINCREMENT, type INTEGER, raw_string TEXT);
CREATE TABLE chat (_id INTEGER PRIMARY KEY AUTOINCREMENT, jid_row_id INTEGER UNIQUE, subject TEXT,
                   sort_timestamp INTEGER, group_type INTEGER NOT NULL DEFAULT 0);
CREATE TABLE group_participant_user (_id INTEGER PRIMARY KEY, group_jid_row_id INTEGER, user_jid_row_id INTEGER);
CREATE TABLE message (_id INTEGER PRIMARY KEY AUTOINCREMENT, chat_row_id INTEGER NOT NULL, from_me INTEGER NOT NULL,
                      key_id TEXT NOT NULL, sender_jid_row_id INTEGER, status INTEGER, timestamp INTEGER,
                      message_type INTEGER, text_data TEXT);
CREATE INDEX message_chat_id_index ON message (chat_row_id, _id);
CREATE TABLE message_system (message_row_id INTEGER PRIMARY KEY, action_type INTEGER NOT NULL);
CREATE TABLE message_media (message_row_id INTEGER PRIMARY KEY, file_path TEXT, file_size INTEGER, media_name TEXT,
                            media_duration INTEGER);
CREATE TABLE message_thumbnail (message_row_id INTEGER PRIMARY KEY, thumbnail BLOB);
CREATE TABLE message_quoted (message_row_id INTEGER PRIMARY KEY, sender_jid_row_id INTEGER, key_id TEXT,
                             message_type INTEGER, text_data TEXT);
CREATE TABLE message_link (_id INTEGER PRIMARY KEY, message_row_id INTEGER);
CREATE INDEX message_link_index ON message_link (message_row_id);

INSERT INTO jid VALUES (1, 0, '15550100@s.whatsapp.net'), (2, 0, '15550101@s.whatsapp.net'),
                       (3, 1, '15550199-1688400000@g.us');
INSERT INTO chat VALUES (1, 1, NULL, 1688493969000, 0), (2, 3, 'Hiking', 1688580369000, 0);
INSERT INTO group_participant_user VALUES (1, 3, 1), (2, 3, 2);
INSERT INTO message VALUES (1, 1, 0, 'A1', NULL, 0, 1688493909000, 0, 'Lunch at noon?'),
                           (3, 1, 1, 'A3', NULL, 13, 1688493969000, 0, 'Yes: https://example.org/menu'),
                           (4, 2, 1, 'B1', NULL, 6, 1688580249000, 7, 'Hiking'),
                           (5, 2, 0, 'B2', 2, 0, 1688580369000, 1, 'The view from the top');
INSERT INTO message_system VALUES (4, 11);
INSERT INTO message_link VALUES (1, 3);
INSERT INTO message_quoted VALUES (3, 1, 'A1', 0, 'Lunch at noon?');
INSERT INTO message_media VALUES (5, 'Media/WhatsApp Images/IMG-20230705-WA0001.jpg', 48213, NULL, 0);
INSERT INTO message_thumbnail VALUES (5, CAST('a small picture' AS BLOB));
