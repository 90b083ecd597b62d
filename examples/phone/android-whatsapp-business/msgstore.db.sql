-- The older layout, with the app's own columns, keys and triggers, of which only some are used.
CREATE TABLE chat_list (_id INTEGER PRIMARY KEY AUTOINCREMENT, key_remote_jid TEXT UNIQUE, subject TEXT,
                        sort_timestamp INTEGER);
CREATE TABLE messages (_id INTEGER PRIMARY KEY AUTOINCREMENT, key_remote_jid TEXT NOT NULL, key_from_me INTEGER,
                       key_id TEXT NOT NULL, status INTEGER, needs_push INTEGER, data TEXT, timestamp INTEGER,
                       media_url TEXT, media_mime_type TEXT, media_wa_type TEXT, media_size INTEGER,
                       media_name TEXT, media_caption TEXT, media_hash TEXT, media_duration INTEGER, origin INTEGER,
                       latitude REAL, longitude REAL, thumb_image TEXT, remote_resource TEXT,
                       received_timestamp INTEGER, raw_data BLOB, quoted_row_id INTEGER);
CREATE UNIQUE INDEX messages_key_index ON messages (key_remote_jid, key_from_me, key_id);
CREATE INDEX messages_jid_id_index ON messages (key_remote_jid, _id);
-- A quoted message, copied.
CREATE TABLE messages_quotes (_id INTEGER PRIMARY KEY AUTOINCREMENT, key_remote_jid TEXT NOT NULL, key_from_me INTEGER,
                              key_id TEXT NOT NULL, status INTEGER, data TEXT, timestamp INTEGER,
                              media_wa_type TEXT, media_size INTEGER, media_name TEXT, media_duration INTEGER,
                              thumb_image TEXT, remote_resource TEXT, raw_data BLOB);
CREATE TABLE message_thumbnails (thumbnail BLOB, timestamp DATETIME, key_remote_jid TEXT NOT NULL, key_from_me INTEGER,
                                 key_id TEXT NOT NULL);
CREATE UNIQUE INDEX messages_thumbnail_key_index ON message_thumbnails (key_remote_jid, key_from_me, key_id);
CREATE TRIGGER messages_bd_for_messages_quotes_trigger BEFORE DELETE ON messages
  BEGIN DELETE FROM messages_quotes WHERE _id = old.quoted_row_id; END;

INSERT INTO chat_list VALUES (1, '15550102@s.whatsapp.net', NULL, 1530727749000);
INSERT INTO messages (_id, key_remote_jid, key_from_me, key_id, status, data, timestamp, media_wa_type, media_size,
                      media_name, media_duration, thumb_image, raw_data, quoted_row_id) VALUES
  (2, '15550102@s.whatsapp.net', 0, 'C1', 0, 'Is my order ready?', 1530727509000, '0', 0, NULL, 0, NULL, NULL, 0),
  (3, '15550102@s.whatsapp.net', 1, 'C2', 13, NULL, 1530727569000, '9', 20480, 'Invoice.pdf', 0, x'aced0005', NULL,
   0),
  (4, '15550102@s.whatsapp.net', 1, 'C3', 13, NULL, 1530727629000, '1', 51200, 'IMG-20180704-WA0002.jpg', 0, NULL,
   CAST('the parcel' AS BLOB), 0),
  (5, '15550102@s.whatsapp.net', 0, 'C4', 0, 'Is that the blue one?', 1530727689000, '0', 0, NULL, 0, NULL, NULL, 1),
  (6, '15550102@s.whatsapp.net', 1, 'C5', 13, NULL, 1530727749000, '5', 0, NULL, 0, NULL, CAST('a map' AS BLOB),
   0);
UPDATE messages SET latitude = 52.5163, longitude = 13.3777 WHERE key_id = 'C5';
INSERT INTO messages_quotes (_id, key_remote_jid, key_from_me, key_id, status, timestamp, media_wa_type, media_size,
                             media_name, media_duration, raw_data)
  VALUES (1, '15550102@s.whatsapp.net', 1, 'C3', 13, 1530727629000, '1', 51200, 'IMG-20180704-WA0002.jpg', 0,
          CAST('the parcel' AS BLOB));
INSERT INTO message_thumbnails (thumbnail, key_remote_jid, key_from_me, key_id)
  VALUES (CAST('the first page' AS BLOB), '15550102@s.whatsapp.net', 1, 'C2'),
         (CAST('the parcel, larger' AS BLOB), '15550102@s.whatsapp.net', 1, 'C3');
