CREATE TABLE Message (id INTEGER PRIMARY KEY, chatId INTEGER, status INTEGER DEFAULT 1, sentAt REAL, type INTEGER,
                      userId INTEGER, message TEXT, attachment TEXT, feedType INTEGER, inviterUserId INTEGER,
                      joinMembersUserId TEXT, leaveMemberUserId INTEGER, leaveMemberIds TEXT,
                      thumbnailHeight INTEGER, thumbnailWidth INTEGER, thumbnailUrl TEXT,
                      emoticonReplacementText TEXT);
CREATE TABLE SendingMessage AS SELECT * FROM Message;

INSERT INTO Message (chatId, sentAt, type, userId, message, attachment) VALUES
  (9001, 720000000, 1, 100, 'Have you landed?', NULL),
  (9001, 720000060, 2, 200, NULL, '{"k": "dn/ab/gate.jpg", "thumbnailWidth": 120, "thumbnailHeight": 90}'),
  (9001, 720000120, 51, 200, '{"type": "bye", "duration": 95}', NULL);
INSERT INTO Message (chatId, sentAt, type, userId, feedType, inviterUserId, joinMembersUserId)
VALUES (9002, 720100000, 0, 100, 1, 100, '200');
INSERT INTO SendingMessage (id, chatId, status, sentAt, type, userId, message)
VALUES (1, 9002, 0, 720100060, 1, 100, 'Welcome!');
