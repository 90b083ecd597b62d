CREATE TABLE threads (thread_id TEXT UNIQUE NOT NULL, metadata BLOB, row_id INTEGER PRIMARY KEY);
CREATE TABLE messages (message_id TEXT NOT NULL, thread_id TEXT NOT NULL, archive BLOB NOT NULL,
                       row_id INTEGER PRIMARY KEY);

INSERT INTO threads (thread_id, metadata) VALUES ('3401', archive('{
  "BOOLisGroup": false,
  "NSArray<IGUser *>*users": [{"fullName": "Ann Lee", "pk": "200", "profilePicUrl": "https://example.com/ann.jpg"}]}'));

-- The thread 3402 has been deleted.
WITH sent(id, thread, sender, time, content) AS (VALUES
  ('m1', '3401', '100', 720000000, '{"codedSubtype": "SUBTYPE_TEXT", "NSString*string": "Seen this?"}'),
  ('m2', '3401', '100', 720000030, '{"codedSubtype": "SUBTYPE_XMA", "IGDirectXMA*xma": {
     "contentType": "xma_link",
     "xmaItems": [{"titleText": "Ten hikes", "targetURL": {"NS.relative": "https://example.com/hikes"}}]}}'),
  ('m3', '3401', '200', 720000090, '{"codedSubtype": "SUBTYPE_LIKE"}'),
  ('m4', '3402', '300', 719000000, '{"codedSubtype": "SUBTYPE_TEXT", "NSString*string": "Is the bike still for sale?"}'))
INSERT INTO messages (message_id, thread_id, archive)
SELECT id, thread, archive(printf('{
  "IGDirectPublishedMessageContent*content": %s,
  "IGDirectPublishedMessageMetadata*metadata": {"NSString*senderPk": "%s", "NSDate*serverTimestamp": {"NS.time": %d.0}}}',
  content, sender, time)) FROM sent;
