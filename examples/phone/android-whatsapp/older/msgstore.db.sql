-- Still holds a message that has since been deleted.
CREATE TABLE message (_id INTEGER PRIMARY KEY AUTOINCREMENT, chat_row_id INTEGER NOT NULL, from_me INTEGER NOT NULL,
                      key_id TEXT NOT NULL, sender_jid_row_id INTEGER, status INTEGER, broadcast INTEGER,
                      recipient_count INTEGER, participant_hash TEXT, origination_flags INTEGER, origin INTEGER,
                      timestamp INTEGER, received_timestamp INTEGER, receipt_server_timestamp INTEGER,
                      message_type INTEGER, text_data TEXT, starred INTEGER, lookup_tables INTEGER,
                      sort_id INTEGER NOT NULL DEFAULT 0);
CREATE UNIQUE INDEX message_key_index ON message (chat_row_id, from_me, key_id, sender_jid_row_id);
INSERT INTO message (_id, chat_row_id, from_me, key_id, sender_jid_row_id, status, timestamp, message_type,
                     text_data)
  VALUES (1, 1, 0, 'A1', NULL, 0, 1688493909000, 0, 'Lunch at noon?'),
         (2, 1, 1, 'A2', NULL, 13, 1688493939000, 0, 'Not that place again');
