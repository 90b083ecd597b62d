-- The table as Android declares it.
CREATE TABLE calls (_id INTEGER PRIMARY KEY AUTOINCREMENT, number TEXT, presentation INTEGER NOT NULL DEFAULT 1,
                    post_dial_digits TEXT NOT NULL DEFAULT '', via_number TEXT NOT NULL DEFAULT '', date INTEGER,
                    duration INTEGER, data_usage INTEGER, type INTEGER, features INTEGER NOT NULL DEFAULT 0,
                    subscription_component_name TEXT, subscription_id TEXT, phone_account_address TEXT,
                    phone_account_hidden INTEGER NOT NULL DEFAULT 0, sub_id INTEGER DEFAULT -1, new INTEGER,
                    name TEXT, numbertype INTEGER, numberlabel TEXT, countryiso TEXT, voicemail_uri TEXT,
                    is_read INTEGER, geocoded_location TEXT, lookup_uri TEXT, matched_number TEXT,
                    normalized_number TEXT, photo_id INTEGER NOT NULL DEFAULT 0, photo_uri TEXT,
                    formatted_number TEXT, add_for_all_users INTEGER NOT NULL DEFAULT 1,
                    last_modified INTEGER DEFAULT 0, call_screening_component_name TEXT, call_screening_app_name TEXT,
                    block_reason INTEGER NOT NULL DEFAULT 0, _data TEXT, has_content INTEGER, mime_type TEXT,
                    source_data TEXT, source_package TEXT, transcription TEXT,
                    transcription_state INTEGER NOT NULL DEFAULT 0, state INTEGER, dirty INTEGER NOT NULL DEFAULT 0,
                    deleted INTEGER NOT NULL DEFAULT 0, backed_up INTEGER NOT NULL DEFAULT 0,
                    restored INTEGER NOT NULL DEFAULT 0, archived INTEGER NOT NULL DEFAULT 0,
                    is_omtp_voicemail INTEGER NOT NULL DEFAULT 0, missed_reason INTEGER NOT NULL DEFAULT 0,
                    priority INTEGER NOT NULL DEFAULT 0, subject TEXT, location TEXT, composer_photo_uri TEXT);
INSERT INTO calls (_id, number, date, duration, type, name, countryiso) VALUES
  (1, '+15550100', 1688493909000, 42, 1, 'Ann Lee', 'US'), (3, '+15550102', 1688580309000, 0, 3, NULL, 'US');
