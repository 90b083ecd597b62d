-- No other merged table refers to an event's ROWID, so that is left for the merge to choose.
INSERT INTO merged_table VALUES ('ios', 'calendar', 'CalendarItem',
  '["summary", "description", "start_date", "end_date", "url", "all_day", "calendar_id", "location_id",
    "unique_identifier", "entity_type"]', '["unique_identifier"]', '[]');
