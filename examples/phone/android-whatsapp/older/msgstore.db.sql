-- Still holds a message that has since been deleted.
CREATE TABLE message (_id INTEGER PRIMARY KEY AUTOINCREMENT, chat_row_id INTEGER NOT NULL, from_me INTEGER NOT NULL,
                      key_id TEXT NOT NULL, sender_jid_row_id INTEGER, status INTEGER, timestamp INTEGER,
                      message_type INTEGER, text_data TEXT);
INSERT INTO message VALUES (1, 1, 0, 'A1', NULL, 0, 1688493909000, 0, 'Lunch at noon?'),
                           (2, 1, 1, 'A2', NULL, 13, 1688493939000, 0, 'Not that place again');
