CREATE TABLE message (ROWID INTEGER PRIMARY KEY, guid TEXT UNIQUE NOT NULL, text TEXT, handle_id INTEGER DEFAULT 0,
                      subject TEXT, attributedBody BLOB, service TEXT DEFAULT 'iMessage', error INTEGER DEFAULT 0,
                      date INTEGER, date_read INTEGER DEFAULT 0, is_from_me INTEGER DEFAULT 0,
                      has_dd_results INTEGER DEFAULT 0, cache_roomnames TEXT, item_type INTEGER DEFAULT 0,
                      destination_caller_id TEXT DEFAULT '+15550199');
CREATE TABLE chat_message_join (chat_id INTEGER, message_id INTEGER, message_date INTEGER DEFAULT 0,
                                PRIMARY KEY (chat_id, message_id));
CREATE TABLE chat (ROWID INTEGER PRIMARY KEY, chat_identifier TEXT, room_name TEXT, display_name TEXT);
CREATE TABLE handle (ROWID INTEGER PRIMARY KEY, id TEXT NOT NULL, service TEXT NOT NULL);
CREATE TABLE attachment (ROWID INTEGER PRIMARY KEY, guid TEXT, filename TEXT, mime_type TEXT, uti TEXT,
                         transfer_name TEXT, total_bytes INTEGER, created_date INTEGER, start_date INTEGER,
                         transfer_state INTEGER, is_outgoing INTEGER, user_info BLOB);
CREATE TABLE chat_handle_join (chat_id INTEGER, handle_id INTEGER, UNIQUE(chat_id, handle_id));
CREATE TABLE message_attachment_join (message_id INTEGER, attachment_id INTEGER, UNIQUE(message_id, attachment_id));
CREATE TABLE chat_recoverable_message_join (chat_id INTEGER, message_id INTEGER);
CREATE INDEX chat_message_join_idx_message_id_only ON chat_message_join(message_id);

INSERT INTO handle VALUES (1, '+15550100', 'iMessage'), (2, 'cy@example.org', 'iMessage');
INSERT INTO chat VALUES (1, '+15550100', NULL, ''), (2, 'chat4711', 'chat4711', 'Hiking');
INSERT INTO chat_handle_join VALUES (1, 1), (2, 1), (2, 2);
INSERT INTO message (ROWID, guid, handle_id, is_from_me, date, text) VALUES
  (1, 'm1', 1, 0, 710186709000000000, 'Lunch at noon?'),
  (3, 'm3', 1, 1, 710186829000000000, 'See you there.'),
  (4, 'm4', 1, 0, 710273109000000000, char(65532) || 'The lake, this morning');
INSERT INTO chat_message_join SELECT iif(ROWID = 4, 2, 1), ROWID, date FROM message;
INSERT INTO attachment VALUES (1, 'a1', '~/Library/SMS/Attachments/0a/lake.jpeg', 'image/jpeg', 'public.jpeg',
                               'lake.jpeg', 22, 710273109, 0, 5, 0, NULL);
INSERT INTO message_attachment_join VALUES (4, 1);

-- In "Recently Deleted": it has left its chat, and its text is only in the archived body.
INSERT INTO message (ROWID, guid, handle_id, date, attributedBody) VALUES
  (5, 'm5', 1, 710359509000000000, CAST(printf('%72s+%c%s%60s', '', char(15), 'Forget I asked.', '') AS BLOB));
INSERT INTO chat_recoverable_message_join VALUES (1, 5);
