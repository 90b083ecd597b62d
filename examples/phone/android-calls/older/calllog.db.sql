-- schema: calllog.db.schema.sql
-- From before the call to Bob was deleted.
INSERT INTO calls (_id, number, date, duration, type, name, countryiso) VALUES
  (1, '+15550100', 1688493909000, 42, 1, 'Ann Lee', 'US'), (2, '+15550101', 1688497509000, 310, 2, 'Bob Müller', 'US');
