-- An SMS, an MMS with its parts, and the threads and addresses that tell who took part. The provider never gives
-- the _id of an MMS, a part, a thread or an address again (AUTOINCREMENT), so each keeps its own, and the rows
-- that name it still meet it: a part its MMS by mid, a message its thread by thread_id, a thread its addresses by
-- recipient_ids. It does give an SMS's _id again, which nothing names, so an SMS is known by its address and time
-- and its _id is left for the merge to choose. The addresses of an MMS in addr are not read.
INSERT INTO merged_table VALUES
  ('android', 'sms', 'sms', '["thread_id", "address", "date", "type", "body"]', '["address", "date"]', '[]'),
  ('android', 'sms', 'pdu', '["_id", "thread_id", "date", "msg_box", "sub", "m_type"]', '["_id"]', '[]'),
  ('android', 'sms', 'part', '["_id", "mid", "ct", "_data", "text"]', '["_id"]', '[]'),
  ('android', 'sms', 'threads', '["_id", "recipient_ids"]', '["_id"]', '[]'),
  ('android', 'sms', 'canonical_addresses', '["_id", "address"]', '["_id"]', '[]');
