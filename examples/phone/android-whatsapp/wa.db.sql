CREATE TABLE wa_contacts (_id INTEGER PRIMARY KEY AUTOINCREMENT, jid TEXT NOT NULL, display_name TEXT);
INSERT INTO wa_contacts VALUES (1, '15550100@s.whatsapp.net', 'Ann Lee'), (2, '15550101@s.whatsapp.net', 'Bob Ray');
