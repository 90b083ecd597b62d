-- The tables as Android declares them, without the app's triggers.
CREATE TABLE canonical_addresses (_id INTEGER PRIMARY KEY AUTOINCREMENT, address TEXT);
CREATE TABLE threads (_id INTEGER PRIMARY KEY AUTOINCREMENT, date INTEGER DEFAULT 0, message_count INTEGER DEFAULT 0,
                      recipient_ids TEXT, snippet TEXT, snippet_cs INTEGER DEFAULT 0, read INTEGER DEFAULT 1,
                      type INTEGER DEFAULT 0, error INTEGER DEFAULT 0, has_attachment INTEGER DEFAULT 0);
CREATE TABLE pdu (_id INTEGER PRIMARY KEY AUTOINCREMENT, thread_id INTEGER, date INTEGER, date_sent INTEGER DEFAULT 0,
                  msg_box INTEGER, read INTEGER DEFAULT 0, m_id TEXT, sub TEXT, sub_cs INTEGER, ct_t TEXT, ct_l TEXT,
                  exp INTEGER, m_cls TEXT, m_type INTEGER, v INTEGER, m_size INTEGER, pri INTEGER, rr INTEGER,
                  rpt_a INTEGER, resp_st INTEGER, st INTEGER, tr_id TEXT, retr_st INTEGER, retr_txt TEXT,
                  retr_txt_cs INTEGER, read_status INTEGER, ct_cls INTEGER, resp_txt TEXT, d_tm INTEGER,
                  d_rpt INTEGER, locked INTEGER DEFAULT 0, seen INTEGER DEFAULT 0, text_only INTEGER DEFAULT 0);
CREATE TABLE part (_id INTEGER PRIMARY KEY AUTOINCREMENT, mid INTEGER, seq INTEGER DEFAULT 0, ct TEXT, name TEXT,
                   chset INTEGER, cd TEXT, fn TEXT, cid TEXT, cl TEXT, ctt_s INTEGER, ctt_t TEXT, _data TEXT,
                   text TEXT);
CREATE TABLE addr (_id INTEGER PRIMARY KEY, msg_id INTEGER, contact_id INTEGER, address TEXT, type INTEGER,
                   charset INTEGER);
CREATE TABLE sms (_id INTEGER PRIMARY KEY, thread_id INTEGER, address TEXT, person INTEGER, date INTEGER,
                  date_sent INTEGER DEFAULT 0, protocol INTEGER, read INTEGER DEFAULT 0, status INTEGER DEFAULT -1,
                  type INTEGER, reply_path_present INTEGER, subject TEXT, body TEXT, service_center TEXT,
                  locked INTEGER DEFAULT 0, error_code INTEGER DEFAULT 0, seen INTEGER DEFAULT 0);

INSERT INTO canonical_addresses VALUES (1, '+1 555-0100'), (2, '+15550101');
INSERT INTO threads (_id, recipient_ids) VALUES (1, '1'), (2, '1 2');
INSERT INTO sms (_id, thread_id, address, date, type, body) VALUES
  (1, 1, '+1 555-0100', 1688493909000, 1, 'Lunch at noon?'), (3, 1, '+15550100', 1688494029000, 2, 'See you there.');
-- A picture with its words, which Ann sent to the two, and an MMS that the phone was told of and has not yet
-- downloaded.
INSERT INTO pdu (_id, thread_id, date, msg_box, sub, m_type) VALUES
  (1, 2, 1688580309, 2, 'The lake', 128), (2, 1, 1688666709, 1, NULL, 130);
INSERT INTO part (_id, mid, seq, ct, _data, text) VALUES
  (1, 1, -1, 'application/smil', NULL, '<smil/>'), (2, 1, 0, 'text/plain', NULL, 'Look at this!'),
  (3, 1, 1, 'image/jpeg', '/data/data/com.android.providers.telephony/app_parts/PART_1', NULL);
INSERT INTO addr (_id, msg_id, address, type, charset) VALUES
  (1, 1, 'insert-address-token', 137, 106), (2, 1, '+1 555-0100', 151, 106), (3, 1, '+15550101', 151, 106);
