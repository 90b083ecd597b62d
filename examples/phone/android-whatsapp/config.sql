-- A message is known by the app's own unique key, in the newer layout and in the older. No other merged table
-- refers to its _id, so that is left for the merge to choose.
INSERT INTO merged_table VALUES
  ('android', 'whatsapp', 'message',
   '["chat_row_id", "from_me", "key_id", "sender_jid_row_id", "status", "timestamp", "message_type", "text_data"]',
   '["chat_row_id", "from_me", "key_id", "sender_jid_row_id"]', '[]'),
  ('android', 'whatsapp', 'messages',
   '["key_remote_jid", "key_from_me", "key_id", "remote_resource", "status", "timestamp", "media_wa_type", "data",
     "media_name", "media_size", "media_duration", "media_caption", "raw_data", "thumb_image"]',
   '["key_remote_jid", "key_from_me", "key_id"]', '[]');
