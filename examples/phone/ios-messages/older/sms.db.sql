-- From before one answer was deleted.
CREATE TABLE message (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, guid TEXT UNIQUE NOT NULL, text TEXT,
                      handle_id INTEGER DEFAULT 0, subject TEXT, attributedBody BLOB, service TEXT,
                      error INTEGER DEFAULT 0, date INTEGER, date_read INTEGER, is_from_me INTEGER DEFAULT 0,
                      has_dd_results INTEGER DEFAULT 0, cache_roomnames TEXT, item_type INTEGER DEFAULT 0,
                      other_handle INTEGER DEFAULT 0, destination_caller_id TEXT);
CREATE TABLE chat_message_join (chat_id INTEGER REFERENCES chat (ROWID) ON DELETE CASCADE,
                                message_id INTEGER REFERENCES message (ROWID) ON DELETE CASCADE,
                                message_date INTEGER DEFAULT 0, PRIMARY KEY (chat_id, message_id));
INSERT INTO message (ROWID, guid, handle_id, is_from_me, date, text, service, destination_caller_id) VALUES
  (1, 'm1', 1, 0, 710186709000000000, 'Lunch at noon?', 'iMessage', '+15550199'),
  (2, 'm2', 1, 1, 710186769000000000, 'Only if Bob stays away.', 'iMessage', '+15550199');
INSERT INTO chat_message_join SELECT 1, ROWID, date FROM message;
