-- A row is known by the app's own unique key, or by what it belongs to. The app never gives an _id of
-- `message`, `chat` or `jid` again (AUTOINCREMENT), and other tables name each of them: a message's media,
-- quote, thumbnail, card, links and system details name it by message_row_id, and a chat's messages are
-- reported in the order of their _id; messages name their chat, and chats and senders name their JID. So those
-- ids are copied, and a restored row meets the rows that name it. The newer layout's details have one row for
-- each message, or for each card, link or person of it, and are known by that. NOT NULL columns without a
-- default are copied, as a row without them would be refused.

-- The newer layout.
INSERT INTO merged_table VALUES
  ('android', 'whatsapp', 'message',
   '["_id", "chat_row_id", "from_me", "key_id", "sender_jid_row_id", "status", "timestamp", "message_type",
     "text_data"]',
   '["chat_row_id", "from_me", "key_id", "sender_jid_row_id"]', '["_id"]'),
  ('android', 'whatsapp', 'message_media',
   '["message_row_id", "chat_row_id", "file_path", "file_size", "media_name", "media_duration"]',
   '["message_row_id"]', '[]'),
  ('android', 'whatsapp', 'message_thumbnail', '["message_row_id", "thumbnail"]', '["message_row_id"]', '[]'),
  ('android', 'whatsapp', 'message_quoted',
   '["message_row_id", "chat_row_id", "parent_message_chat_row_id", "from_me", "sender_jid_row_id", "key_id",
     "message_type", "text_data"]',
   '["message_row_id"]', '[]'),
  ('android', 'whatsapp', 'message_vcard', '["message_row_id", "vcard"]', '["message_row_id", "vcard"]', '[]'),
  ('android', 'whatsapp', 'message_link', '["chat_row_id", "message_row_id", "link_index"]',
   '["message_row_id", "link_index"]', '[]'),
  ('android', 'whatsapp', 'message_system', '["message_row_id", "action_type"]', '["message_row_id"]', '[]'),
  ('android', 'whatsapp', 'message_system_chat_participant', '["message_row_id", "user_jid_row_id"]',
   '["message_row_id", "user_jid_row_id"]', '[]'),
  ('android', 'whatsapp', 'message_system_group_with_parent', '["message_row_id", "linked_parent_group_name"]',
   '["message_row_id"]', '[]'),
  ('android', 'whatsapp', 'message_system_sibling_group_link_change',
   '["message_row_id", "subgroup_raw_jid", "subgroup_subject"]', '["message_row_id", "subgroup_raw_jid"]', '[]'),
  ('android', 'whatsapp', 'message_view_once_media', '["message_row_id", "state"]', '["message_row_id"]', '[]'),
  ('android', 'whatsapp', 'message_ephemeral_setting', '["message_row_id", "setting_duration"]',
   '["message_row_id"]', '[]'),
  ('android', 'whatsapp', 'chat', '["_id", "jid_row_id", "subject", "sort_timestamp", "group_type"]',
   '["jid_row_id"]', '["_id"]'),
  ('android', 'whatsapp', 'jid', '["_id", "user", "server", "agent", "device", "type", "raw_string"]',
   '["raw_string"]', '["_id"]'),
  ('android', 'whatsapp', 'group_participant_user', '["group_jid_row_id", "user_jid_row_id"]',
   '["group_jid_row_id", "user_jid_row_id"]', '[]');

-- The older layout, which names a message by its chat's JID and its key, and orders a chat's messages by time and
-- then by _id, which the app never gives again either. A message names its quote by the quote's own _id, which is
-- its key. A thumbnail is known by the chat's JID and the message's key, by which alone it is looked up, so that a
-- table without key_from_me still fits.
INSERT INTO merged_table VALUES
  ('android', 'whatsapp', 'messages',
   '["_id", "key_remote_jid", "key_from_me", "key_id", "remote_resource", "status", "timestamp", "media_wa_type",
     "data", "media_name", "media_size", "media_duration", "media_caption", "raw_data", "thumb_image",
     "quoted_row_id"]',
   '["key_remote_jid", "key_from_me", "key_id"]', '["_id"]'),
  ('android', 'whatsapp', 'messages_quotes',
   '["_id", "key_remote_jid", "key_from_me", "key_id", "remote_resource", "media_wa_type", "data", "media_name",
     "media_duration", "thumb_image"]',
   '["_id"]', '[]'),
  ('android', 'whatsapp', 'message_thumbnails', '["key_remote_jid", "key_from_me", "key_id", "thumbnail"]',
   '["key_remote_jid", "key_id"]', '[]'),
  ('android', 'whatsapp', 'chat_list', '["key_remote_jid", "subject", "sort_timestamp"]', '["key_remote_jid"]',
   '[]'),
  ('android', 'whatsapp', 'group_participants', '["gjid", "jid"]', '["gjid", "jid"]', '[]');

-- The contacts database, merged under the same rows: the names of the people whom the messages name.
INSERT INTO merged_table VALUES
  ('android', 'whatsapp', 'wa_contacts', '["jid", "is_whatsapp_user", "display_name"]', '["jid"]', '[]');
