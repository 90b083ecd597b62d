-- The newer layout, with the app's own columns, keys and triggers, of which only some are used.
CREATE TABLE jid (_id INTEGER PRIMARY KEY AUTOINCREMENT, user TEXT NOT NULL, server TEXT NOT NULL, agent INTEGER,
                  type INTEGER, raw_string TEXT, device INTEGER);
CREATE UNIQUE INDEX jid_raw_string_index ON jid (raw_string);
CREATE UNIQUE INDEX jid_key_new_index ON jid (user, server, agent, device, type);
CREATE TABLE chat (_id INTEGER PRIMARY KEY AUTOINCREMENT, jid_row_id INTEGER UNIQUE, hidden INTEGER, subject TEXT,
                   created_timestamp INTEGER, sort_timestamp INTEGER, group_type INTEGER NOT NULL DEFAULT 0);
CREATE TABLE group_participant_user (_id INTEGER PRIMARY KEY AUTOINCREMENT, group_jid_row_id INTEGER NOT NULL,
                                     user_jid_row_id INTEGER NOT NULL, rank INTEGER, pending INTEGER);
CREATE UNIQUE INDEX group_participant_user_index ON group_participant_user (group_jid_row_id, user_jid_row_id);
CREATE TABLE message (_id INTEGER PRIMARY KEY AUTOINCREMENT, chat_row_id INTEGER NOT NULL, from_me INTEGER NOT NULL,
                      key_id TEXT NOT NULL, sender_jid_row_id INTEGER, status INTEGER, broadcast INTEGER,
                      recipient_count INTEGER, participant_hash TEXT, origination_flags INTEGER, origin INTEGER,
                      timestamp INTEGER, received_timestamp INTEGER, receipt_server_timestamp INTEGER,
                      message_type INTEGER, text_data TEXT, starred INTEGER, lookup_tables INTEGER,
                      sort_id INTEGER NOT NULL DEFAULT 0);
CREATE UNIQUE INDEX message_key_index ON message (chat_row_id, from_me, key_id, sender_jid_row_id);
CREATE INDEX message_chat_id_index ON message (chat_row_id, _id);
CREATE TABLE message_system (message_row_id INTEGER PRIMARY KEY, action_type INTEGER NOT NULL);
CREATE TABLE message_media (message_row_id INTEGER PRIMARY KEY, chat_row_id INTEGER, transferred INTEGER,
                            file_path TEXT, file_size INTEGER, width INTEGER, height INTEGER, mime_type TEXT,
                            file_length INTEGER, media_name TEXT, file_hash TEXT, media_duration INTEGER);
CREATE TABLE message_thumbnail (message_row_id INTEGER PRIMARY KEY, thumbnail BLOB);
CREATE TABLE message_quoted (message_row_id INTEGER PRIMARY KEY AUTOINCREMENT, chat_row_id INTEGER NOT NULL,
                             parent_message_chat_row_id INTEGER NOT NULL, from_me INTEGER NOT NULL,
                             sender_jid_row_id INTEGER, key_id TEXT NOT NULL, timestamp INTEGER,
                             message_type INTEGER, text_data TEXT, payment_transaction_id TEXT,
                             lookup_tables INTEGER);
CREATE TABLE message_location (message_row_id INTEGER PRIMARY KEY, chat_row_id INTEGER, latitude REAL,
                               longitude REAL, place_name TEXT, place_address TEXT, url TEXT);
CREATE TABLE message_link (_id INTEGER PRIMARY KEY AUTOINCREMENT, chat_row_id INTEGER, message_row_id INTEGER,
                           link_index INTEGER);
CREATE UNIQUE INDEX message_link_index ON message_link (message_row_id, link_index);

-- Deleting a message deletes what belongs to it.
CREATE TRIGGER message_bd_for_message_system_trigger BEFORE DELETE ON message
  BEGIN DELETE FROM message_system WHERE message_row_id = old._id; END;
CREATE TRIGGER message_bd_for_message_media_trigger BEFORE DELETE ON message
  BEGIN DELETE FROM message_media WHERE message_row_id = old._id; END;
CREATE TRIGGER message_bd_for_message_thumbnail_trigger BEFORE DELETE ON message
  BEGIN DELETE FROM message_thumbnail WHERE message_row_id = old._id; END;
CREATE TRIGGER message_bd_for_message_quoted_trigger BEFORE DELETE ON message
  BEGIN DELETE FROM message_quoted WHERE message_row_id = old._id; END;
CREATE TRIGGER message_bd_for_message_location_trigger BEFORE DELETE ON message
  BEGIN DELETE FROM message_location WHERE message_row_id = old._id; END;
CREATE TRIGGER message_bd_for_message_link_trigger BEFORE DELETE ON message
  BEGIN DELETE FROM message_link WHERE message_row_id = old._id; END;

INSERT INTO jid (_id, user, server, type, raw_string) VALUES
  (1, '15550100', 's.whatsapp.net', 0, '15550100@s.whatsapp.net'),
  (2, '15550101', 's.whatsapp.net', 0, '15550101@s.whatsapp.net'),
  (3, '15550199-1688400000', 'g.us', 1, '15550199-1688400000@g.us');
INSERT INTO chat (_id, jid_row_id, subject, sort_timestamp) VALUES (1, 1, NULL, 1688493969000),
                                                                   (2, 3, 'Hiking', 1688580489000);
INSERT INTO group_participant_user (_id, group_jid_row_id, user_jid_row_id) VALUES (1, 3, 1), (2, 3, 2);
INSERT INTO message (_id, chat_row_id, from_me, key_id, sender_jid_row_id, status, timestamp, message_type,
                     text_data)
  VALUES (1, 1, 0, 'A1', NULL, 0, 1688493909000, 0, 'Lunch at noon?'),
         (3, 1, 1, 'A3', NULL, 13, 1688493969000, 0, 'Yes: https://example.org/menu'),
         (4, 2, 1, 'B1', NULL, 6, 1688580249000, 7, 'Hiking'),
         (5, 2, 0, 'B2', 2, 0, 1688580369000, 1, 'The view from the top'),
         (6, 2, 1, 'B3', NULL, 13, 1688580429000, 0, 'Where was that?'),
         (7, 2, 0, 'B4', 2, 0, 1688580489000, 5, NULL);
INSERT INTO message_system VALUES (4, 11);
INSERT INTO message_link (_id, chat_row_id, message_row_id, link_index) VALUES (1, 1, 3, 0);
INSERT INTO message_quoted (message_row_id, chat_row_id, parent_message_chat_row_id, from_me, sender_jid_row_id,
                            key_id, timestamp, message_type, text_data)
  VALUES (3, 1, 1, 0, 1, 'A1', 1688493909000, 0, 'Lunch at noon?'),
         (6, 2, 2, 0, 2, 'B2', 1688580369000, 1, 'The view from the top');
INSERT INTO message_media (message_row_id, chat_row_id, transferred, file_path, file_size, width, height, mime_type,
                           media_name, media_duration)
  VALUES (5, 2, 1, 'Media/WhatsApp Images/IMG-20230705-WA0001.jpg', 48213, 1600, 1200, 'image/jpeg', NULL, 0),
         (6, 2, 1, NULL, NULL, NULL, NULL, 'image/jpeg', 'IMG-20230705-WA0001.jpg', 0);
INSERT INTO message_thumbnail VALUES (5, CAST('a small picture' AS BLOB)), (6, CAST('a small picture' AS BLOB)),
                                     (7, CAST('a small map' AS BLOB));
INSERT INTO message_location (message_row_id, chat_row_id, latitude, longitude, place_name)
  VALUES (7, 2, 46.5589, 7.8352, 'Top of the pass');
