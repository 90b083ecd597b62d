-- The calendar never gives a ROWID again (AUTOINCREMENT), and its tables name each other by it: an event's
-- place, attendees and attachments name the event, an event its calendar and place, an attendee the identity
-- that holds the name, an attachment its file. So the ROWIDs are copied. An event is known by its own
-- identifier; the rows that belong to an event have none, and are known by their ROWID.
INSERT INTO merged_table VALUES
  ('ios', 'calendar', 'CalendarItem',
   '["ROWID", "summary", "description", "start_date", "end_date", "url", "all_day", "calendar_id", "location_id",
     "unique_identifier", "entity_type"]',
   '["unique_identifier"]', '["ROWID"]'),
  ('ios', 'calendar', 'Calendar', '["ROWID", "title"]', '["ROWID"]', '[]'),
  ('ios', 'calendar', 'Location', '["ROWID", "title", "address", "item_owner_id"]', '["ROWID"]', '[]'),
  ('ios', 'calendar', 'Participant', '["ROWID", "owner_id", "identity_id", "is_self"]', '["ROWID"]', '[]'),
  ('ios', 'calendar', 'Identity', '["ROWID", "display_name", "address"]', '["ROWID"]', '[]'),
  ('ios', 'calendar', 'Attachment', '["ROWID", "owner_id", "filename", "file_id"]', '["ROWID"]', '[]'),
  ('ios', 'calendar', 'AttachmentFile', '["ROWID", "filename"]', '["ROWID"]', '[]');
