-- The tables as iOS 16 declares them, but for their foreign keys: the columns that the library reads, and those
-- that the app requires.
CREATE TABLE message (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, guid TEXT UNIQUE NOT NULL, text TEXT,
                      handle_id INTEGER DEFAULT 0, subject TEXT, attributedBody BLOB, service TEXT,
                      error INTEGER DEFAULT 0, date INTEGER, date_read INTEGER, is_from_me INTEGER DEFAULT 0,
                      has_dd_results INTEGER DEFAULT 0, cache_roomnames TEXT, item_type INTEGER DEFAULT 0,
                      other_handle INTEGER DEFAULT 0, destination_caller_id TEXT);
CREATE TABLE chat_message_join (chat_id INTEGER, message_id INTEGER, message_date INTEGER DEFAULT 0,
                                PRIMARY KEY (chat_id, message_id));
CREATE TABLE chat (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, guid TEXT UNIQUE NOT NULL, style INTEGER,
                   chat_identifier TEXT, service_name TEXT, room_name TEXT, display_name TEXT);
CREATE TABLE handle (ROWID INTEGER PRIMARY KEY AUTOINCREMENT UNIQUE, id TEXT NOT NULL, country TEXT,
                     service TEXT NOT NULL, UNIQUE (id, service));
CREATE TABLE attachment (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, guid TEXT UNIQUE NOT NULL,
                         created_date INTEGER DEFAULT 0, start_date INTEGER DEFAULT 0, filename TEXT, uti TEXT,
                         mime_type TEXT, transfer_state INTEGER DEFAULT 0, is_outgoing INTEGER DEFAULT 0,
                         user_info BLOB, transfer_name TEXT, total_bytes INTEGER DEFAULT 0,
                         is_sticker INTEGER DEFAULT 0, sticker_user_info BLOB, attribution_info BLOB,
                         hide_attachment INTEGER DEFAULT 0, ck_sync_state INTEGER DEFAULT 0,
                         ck_server_change_token_blob BLOB, ck_record_id TEXT, original_guid TEXT UNIQUE NOT NULL,
                         sr_ck_sync_state INTEGER DEFAULT 0, sr_ck_server_change_token_blob BLOB,
                         sr_ck_record_id TEXT);
CREATE TABLE chat_handle_join (chat_id INTEGER, handle_id INTEGER, UNIQUE (chat_id, handle_id));
CREATE TABLE message_attachment_join (message_id INTEGER, attachment_id INTEGER,
                                      UNIQUE (message_id, attachment_id));
CREATE TABLE chat_recoverable_message_join (chat_id INTEGER, message_id INTEGER, delete_date INTEGER,
                                            PRIMARY KEY (chat_id, message_id));
CREATE INDEX chat_message_join_idx_message_id_only ON chat_message_join(message_id);

INSERT INTO handle VALUES (1, '+15550100', 'US', 'iMessage'), (2, 'cy@example.org', 'US', 'iMessage'),
                          (3, '+15550103', 'US', 'SMS');
INSERT INTO chat VALUES (1, 'iMessage;-;+15550100', 45, '+15550100', 'iMessage', NULL, ''),
                        (2, 'iMessage;+;chat4711', 43, 'chat4711', 'iMessage', 'chat4711', 'Hiking'),
                        (3, 'SMS;-;+15550103', 45, '+15550103', 'SMS', NULL, '');
INSERT INTO chat_handle_join VALUES (1, 1), (2, 1), (2, 2), (3, 3);
INSERT INTO message (ROWID, guid, handle_id, is_from_me, date, text, service, destination_caller_id) VALUES
  (1, 'm1', 1, 0, 710186709000000000, 'Lunch at noon?', 'iMessage', '+15550199'),
  (3, 'm3', 1, 1, 710186829000000000, 'See you there.', 'iMessage', '+15550199');
-- A picture and a card, sent to the group by Cy and read the next morning.
INSERT INTO message (ROWID, guid, handle_id, date, date_read, text, subject, service, destination_caller_id,
                     has_dd_results, cache_roomnames) VALUES
  (4, 'm4', 2, 710273109000000000, 710316309000000000, char(65532) || char(65532) || 'The lake, this morning',
   'Saturday', 'iMessage', 'own@example.org', 1, 'chat4711');
INSERT INTO message (ROWID, guid, handle_id, date, text, service, destination_caller_id) VALUES
  (6, 'm6', 3, 710276709000000000, 'Running late, start without me', 'SMS', '+15550199');
INSERT INTO chat_message_join SELECT CASE ROWID WHEN 4 THEN 2 WHEN 6 THEN 3 ELSE 1 END, ROWID, date FROM message;
-- An event of the group, not a message: the owner added Cy.
INSERT INTO message (ROWID, guid, handle_id, date, item_type, other_handle, is_from_me, service) VALUES
  (7, 'm7', 0, 710273000000000000, 1, 2, 1, 'iMessage');
INSERT INTO chat_message_join VALUES (2, 7, 710273000000000000);
INSERT INTO attachment (ROWID, guid, original_guid, filename, mime_type, uti, transfer_name, total_bytes,
                        created_date, transfer_state, is_outgoing) VALUES
  (1, 'a1', 'a1', '~/Library/SMS/Attachments/0a/lake.jpeg', 'image/jpeg', 'public.jpeg', 'lake.jpeg', 22,
   710273109, 5, 0),
  (2, 'a2', 'a2', '~/Library/SMS/Attachments/0b/Cy.vcf', 'text/vcard', 'public.vcard', 'Cy.vcf', 28, 710273109,
   5, 0);
INSERT INTO message_attachment_join VALUES (4, 1), (4, 2);

-- In "Recently Deleted": it has left its chat, and its text is only in the archived body.
INSERT INTO message (ROWID, guid, handle_id, date, service, destination_caller_id, attributedBody) VALUES
  (5, 'm5', 1, 710359509000000000, 'iMessage', '+15550199',
   CAST(printf('%72s+%c%s%60s', '', char(15), 'Forget I asked.', '') AS BLOB));
INSERT INTO chat_recoverable_message_join VALUES (1, 5, 710359600000000000);
