INSERT INTO merged_table VALUES ('android', 'sms', 'sms',
  '["thread_id", "address", "date", "type", "body"]', '["address", "date"]', '[]');
