CREATE TABLE SessionTable (sessionId TEXT PRIMARY KEY);
INSERT INTO SessionTable VALUES ('gh_weather');
