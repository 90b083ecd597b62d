-- Core Data never gives a Z_PK again, and the objects of a reminder name each other by it: a reminder names
-- its list, an alarm, a link or an attachment names its reminder, a place its alarm. So it is copied, and a
-- restored object meets the objects that name it. Z_ENT tells which kind of object a row is. A reminder is
-- known by its identifier; the other objects by their Z_PK. The iCloud account is an object too, found by
-- ZPERSONID and ZNAME, whose ZCKIDENTIFIER names the folder of its reminders' files. The oldest stores keep
-- reminders and lists among the objects, and number the columns that several kinds share.
INSERT INTO merged_table VALUES
  ('ios', 'reminder', 'ZREMCDREMINDER',
   '["Z_PK", "Z_ENT", "Z_OPT", "ZTITLE", "ZLIST", "ZNOTES", "ZCOMPLETED", "ZDISPLAYDATEDATE", "ZPRIORITY",
     "ZFLAGGED", "ZDACALENDARITEMUNIQUEIDENTIFIER", "ZMARKEDFORDELETION"]',
   '["ZDACALENDARITEMUNIQUEIDENTIFIER"]', '["Z_PK"]'),
  ('ios', 'reminder', 'ZREMCDBASELIST', '["Z_PK", "Z_ENT", "Z_OPT", "ZNAME", "ZMARKEDFORDELETION"]', '["Z_PK"]',
   '[]'),
  ('ios', 'reminder', 'ZREMCDOBJECT',
   '["Z_PK", "Z_ENT", "Z_OPT", "ZREMINDER", "ZREMINDER1", "ZREMINDER2", "ZALARM", "ZTITLE", "ZURL", "ZFILENAME",
     "ZSHA512SUM", "ZCKIDENTIFIER", "ZPERSONID", "ZTITLE1", "ZLIST", "ZNOTES", "ZCOMPLETED", "ZDISPLAYDATEDATE",
     "ZPRIORITY", "ZFLAGGED", "ZDACALENDARITEMUNIQUEIDENTIFIER", "ZMARKEDFORDELETION", "ZNAME", "ZNAME1", "ZNAME2",
     "ZNAME3", "ZNAME4", "ZNAME5"]',
   '["Z_PK"]', '[]');

-- Before that, reminders were items of the calendar's database. It never gives a ROWID again
-- (AUTOINCREMENT): an alarm names its reminder and place by theirs, a reminder its list.
INSERT INTO merged_table VALUES
  ('ios', 'reminder', 'CalendarItem',
   '["ROWID", "summary", "description", "start_date", "priority", "url", "completion_date", "calendar_id",
     "unique_identifier", "entity_type"]',
   '["unique_identifier"]', '["ROWID"]'),
  ('ios', 'reminder', 'Calendar', '["ROWID", "title"]', '["ROWID"]', '[]'),
  ('ios', 'reminder', 'Alarm', '["ROWID", "calendaritem_owner_id", "location_id"]', '["ROWID"]', '[]'),
  ('ios', 'reminder', 'Location', '["ROWID", "title", "address"]', '["ROWID"]', '[]');
