CREATE TABLE _user_info (facebook_user_id INTEGER);
CREATE TABLE contacts (id INTEGER PRIMARY KEY, name TEXT, profile_picture_url TEXT,
                       profile_picture_large_url TEXT, phone_number TEXT, email_address TEXT);
CREATE TABLE threads (thread_key INTEGER, thread_type INTEGER, thread_name TEXT, snippet TEXT,
                      last_activity_timestamp_ms INTEGER, parent_thread_key INTEGER);
CREATE TABLE _cached_participant_thread_info (thread_key INTEGER, thread_name TEXT,
                                              other_participant_profile_picture_url TEXT);
CREATE TABLE participants (thread_key INTEGER, contact_id INTEGER, nickname TEXT);
CREATE TABLE messages (message_id TEXT, thread_key INTEGER, timestamp_ms INTEGER, sender_id INTEGER,
                       text TEXT, is_admin_message INTEGER, send_status INTEGER);
CREATE TABLE attachments (message_id TEXT, attachment_type INTEGER, filename TEXT, filesize INTEGER,
                          playable_url TEXT, is_sharable INTEGER, title_text TEXT, subtitle_text TEXT,
                          image_url TEXT, default_cta_type TEXT, cta1_type TEXT, cta2_type TEXT);

CREATE TABLE client_accounts (contact_pk INTEGER, is_root_account INTEGER);
CREATE TABLE client_contacts (pk INTEGER PRIMARY KEY, displayed_name TEXT);
CREATE TABLE fb_transport_contacts (client_contact_pk INTEGER, server_contact_id INTEGER);
CREATE TABLE client_threads (pk INTEGER, is_group_thread INTEGER, thread_name TEXT, default_thread_name TEXT,
                             default_thread_name_without_nickname TEXT, is_hidden INTEGER, snippet_v2 TEXT,
                             last_activity_timestamp_ms INTEGER,
                             default_other_participant_profile_picture_url_list TEXT);
CREATE TABLE mi_act_mapping_table (client_thread_pk INTEGER, server_thread_key INTEGER);
CREATE TABLE client_participants (thread_pk INTEGER, contact_pk INTEGER, nickname TEXT);
CREATE TABLE client_messages (pk INTEGER PRIMARY KEY, thread_pk INTEGER, display_ts_ms INTEGER,
                              sender_contact_pk INTEGER, message_content_type INTEGER, text TEXT,
                              is_hidden INTEGER, send_status INTEGER);
CREATE TABLE client_attachments (pk INTEGER PRIMARY KEY, message_pk INTEGER, attachment_type INTEGER,
                                 filename TEXT, content_token TEXT, preview_content_token TEXT);
CREATE TABLE client_attachment_store_keys (content_token TEXT, persisted_path TEXT);
CREATE TABLE client_xmas (attachment_pk INTEGER, target_type INTEGER, title_text TEXT, subtitle_text TEXT);

CREATE TABLE "collection_index#messenger_contacts_ios:1" (primary_key TEXT, field_name TEXT, field_value TEXT);
INSERT INTO "collection_index#messenger_contacts_ios:1" VALUES
  ('300', 'username', 'cara.diaz'), ('300', 'name_search_tokens', 'cara'), ('300', 'phone_number_tokens', '5550103');

INSERT INTO _user_info VALUES (100);
INSERT INTO contacts VALUES (100, 'Sam Owner', NULL, NULL, '+15550100', 'sam@example.com'),
                            (200, 'Ann Lee', 'https://example.com/ann.jpg', NULL, '+15550101', NULL);
INSERT INTO threads VALUES (200, 1, NULL, 'Missed call', 1700000060000, -1);
INSERT INTO _cached_participant_thread_info VALUES (200, 'Ann Lee', 'https://example.com/ann.jpg');
INSERT INTO messages VALUES ('mid.1', 200, 1700000000000, 100, 'Are you free on Sunday?', 0, 2),
                            ('mid.2', 200, 1700000060000, 200, NULL, 0, 2);
INSERT INTO attachments (message_id, attachment_type, title_text, default_cta_type)
VALUES ('mid.2', 7, 'Missed call', 'xma_rtc_missed_audio');

INSERT INTO client_accounts VALUES (1, 1);
INSERT INTO client_contacts VALUES (1, 'Sam'), (2, 'Ann');
INSERT INTO fb_transport_contacts VALUES (1, 100), (2, 200);
INSERT INTO client_threads VALUES (1, 1, 'Hiking', NULL, NULL, 0, 'Ann sent 2 photos.', 1700100060000, NULL);
INSERT INTO client_participants VALUES (1, 1, NULL), (1, 2, 'Annie');
INSERT INTO client_messages VALUES (1, 1, 1700100000000, 1, 0, 'How was the view?', 0, 2),
                                   (2, 1, 1700100060000, 2, 2, NULL, 0, 2);
INSERT INTO client_attachments VALUES (1, 2, 2, 'lake.jpg', 'token-1', NULL), (2, 2, 2, 'peak.jpg', 'token-2', NULL);
INSERT INTO client_attachment_store_keys VALUES ('token-1', 'media/lake.jpg'), ('token-2', 'media/peak.jpg');
