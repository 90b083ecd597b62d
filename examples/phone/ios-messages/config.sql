-- Every table that a chat, a message or an attachment is read from, with every column that is read and every one
-- that the app declares NOT NULL without a default. The app never gives a ROWID again (AUTOINCREMENT), so each
-- ROWID is copied, and the join tables, a message's handle_id and the chats' members still meet the rows that
-- they name. The deleted-message list of newer systems is left alone: a row of it that only an older copy
-- holds would mark a message that is live again.
INSERT INTO merged_table VALUES
  ('ios', 'sms', 'chat', '["ROWID", "guid", "chat_identifier", "room_name", "display_name"]', '["guid"]', '[]'),
  ('ios', 'sms', 'handle', '["ROWID", "id", "service"]', '["id", "service"]', '[]'),
  ('ios', 'sms', 'chat_handle_join', '["chat_id", "handle_id"]', '["chat_id", "handle_id"]', '[]'),
  ('ios', 'sms', 'message',
   '["ROWID", "guid", "text", "handle_id", "subject", "attributedBody", "service", "error", "date", "date_read",
     "is_from_me", "has_dd_results", "cache_roomnames", "item_type", "destination_caller_id"]', '["guid"]', '[]'),
  ('ios', 'sms', 'chat_message_join', '["chat_id", "message_id", "message_date"]', '["chat_id", "message_id"]',
   '[]'),
  ('ios', 'sms', 'attachment',
   '["ROWID", "guid", "original_guid", "filename", "mime_type", "created_date", "total_bytes", "uti",
     "transfer_name", "start_date", "is_outgoing", "transfer_state", "user_info", "hide_attachment", "is_sticker",
     "sticker_user_info", "attribution_info", "ck_sync_state", "sr_ck_sync_state", "ck_record_id",
     "sr_ck_record_id", "ck_server_change_token_blob", "sr_ck_server_change_token_blob"]', '["guid"]', '[]'),
  ('ios', 'sms', 'message_attachment_join', '["message_id", "attachment_id"]', '["message_id", "attachment_id"]',
   '[]');
