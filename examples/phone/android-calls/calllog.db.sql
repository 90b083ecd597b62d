-- schema: calllog.db.schema.sql
INSERT INTO calls (_id, number, date, duration, type, name, countryiso) VALUES
  (1, '+15550100', 1688493909000, 42, 1, 'Ann Lee', 'US'), (3, '+15550102', 1688580309000, 0, 3, NULL, 'US');
