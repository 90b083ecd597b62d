CREATE TABLE wa_contacts (_id INTEGER PRIMARY KEY AUTOINCREMENT, jid TEXT NOT NULL, is_whatsapp_user BOOLEAN NOT NULL,
                          status TEXT, number TEXT, display_name TEXT, given_name TEXT, family_name TEXT);
INSERT INTO wa_contacts (_id, jid, is_whatsapp_user, display_name)
  VALUES (1, '15550100@s.whatsapp.net', 1, 'Ann Lee'), (2, '15550101@s.whatsapp.net', 1, 'Bob Ray');
