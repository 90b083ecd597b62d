-- A call is one row, known by its number and time. Nothing names its _id, so the merge chooses one, and a
-- restored call comes after the live ones.
INSERT INTO merged_table VALUES ('android', 'callhistory', 'calls',
  '["number", "date", "duration", "type", "name", "countryiso"]', '["number", "date"]', '[]');
