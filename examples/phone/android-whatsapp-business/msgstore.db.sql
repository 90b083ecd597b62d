-- The older layout.
CREATE TABLE chat_list (_id INTEGER PRIMARY KEY AUTOINCREMENT, key_remote_jid TEXT UNIQUE, subject TEXT,
                        sort_timestamp INTEGER);
CREATE TABLE messages (_id INTEGER PRIMARY KEY AUTOINCREMENT, key_remote_jid TEXT NOT NULL, key_from_me INTEGER,
                       key_id TEXT NOT NULL, status INTEGER, data TEXT, timestamp INTEGER, media_wa_type TEXT,
                       media_size INTEGER, media_name TEXT, media_caption TEXT, media_duration INTEGER,
                       thumb_image TEXT, remote_resource TEXT, raw_data BLOB, quoted_row_id INTEGER);
CREATE INDEX messages_jid_id_index ON messages (key_remote_jid, _id);
CREATE TABLE message_thumbnails (thumbnail BLOB, key_remote_jid TEXT NOT NULL, key_from_me INTEGER, key_id TEXT NOT NULL);
CREATE UNIQUE INDEX messages_thumbnail_key_index ON message_thumbnails (key_remote_jid, key_from_me, key_id);

INSERT INTO chat_list VALUES (1, '15550102@s.whatsapp.net', NULL, 1530727569000);
INSERT INTO messages (key_remote_jid, key_from_me, key_id, status, data, timestamp, media_wa_type, media_size,
                      media_name, thumb_image) VALUES
  ('15550102@s.whatsapp.net', 0, 'C1', 0, 'Is my order ready?', 1530727509000, '0', 0, NULL, NULL),
  ('15550102@s.whatsapp.net', 1, 'C2', 13, NULL, 1530727569000, '9', 20480, 'Invoice.pdf', x'aced0005');
INSERT INTO message_thumbnails VALUES (CAST('the first page' AS BLOB), '15550102@s.whatsapp.net', 1, 'C2');
