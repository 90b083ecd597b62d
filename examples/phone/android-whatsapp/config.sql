INSERT INTO merged_table VALUES ('android', 'whatsapp', 'message',
  '["_id", "chat_row_id", "from_me", "key_id", "sender_jid_row_id", "status", "timestamp", "message_type", "text_data"]',
  '["chat_row_id", "from_me", "key_id"]', '["_id"]');
