CREATE TABLE canonical_addresses (_id INTEGER PRIMARY KEY, address TEXT);
CREATE TABLE threads (_id INTEGER PRIMARY KEY, recipient_ids TEXT);
CREATE TABLE pdu (_id INTEGER PRIMARY KEY, thread_id INTEGER, date INTEGER, msg_box INTEGER, sub TEXT,
                  m_type INTEGER);
CREATE TABLE part (_id INTEGER PRIMARY KEY, mid INTEGER, ct TEXT, _data TEXT, text TEXT);
CREATE TABLE sms (_id INTEGER PRIMARY KEY, thread_id INTEGER, address TEXT, date INTEGER, type INTEGER, body TEXT);

INSERT INTO canonical_addresses VALUES (1, '+1 555-0100'), (2, '+15550101');
INSERT INTO threads VALUES (1, '1'), (2, '1 2');
INSERT INTO sms VALUES (1, 1, '+1 555-0100', 1688493909000, 1, 'Lunch at noon?'),
                       (3, 1, '+15550100', 1688494029000, 2, 'See you there.');
-- The second is an MMS that the phone was told of and has not yet downloaded.
INSERT INTO pdu VALUES (1, 2, 1688580309, 2, 'The lake', 128), (2, 1, 1688666709, 1, NULL, 130);
INSERT INTO part VALUES (1, 1, 'application/smil', NULL, '<smil/>'), (2, 1, 'text/plain', NULL, 'Look at this!'),
                        (3, 1, 'image/jpeg', '/data/data/com.android.providers.telephony/app_parts/PART_1', NULL);
