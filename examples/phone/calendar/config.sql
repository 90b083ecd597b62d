INSERT INTO merged_table VALUES ('ios', 'calendar', 'CalendarItem',
  '["ROWID", "summary", "description", "start_date", "end_date", "url", "all_day", "calendar_id", "location_id",
    "unique_identifier", "entity_type"]', '["unique_identifier"]', '["ROWID"]');
