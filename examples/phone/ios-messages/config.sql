INSERT INTO merged_table VALUES
  ('ios', 'sms', 'message', '["ROWID", "guid", "text", "handle_id", "attributedBody", "date", "is_from_me"]',
   '["guid"]', '[]'),
  ('ios', 'sms', 'chat_message_join', '["chat_id", "message_id", "message_date"]', '["chat_id", "message_id"]', '[]');
