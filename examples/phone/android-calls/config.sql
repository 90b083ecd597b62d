INSERT INTO merged_table VALUES ('android', 'callhistory', 'calls',
  '["number", "date", "duration", "type", "name", "countryiso"]', '["number", "date"]', '[]');
