-- Of the chat with Dee, only this index knows.
CREATE TABLE fts_message_table_0 (usernameid INTEGER, MesLocalID INTEGER, CreateTime INTEGER, Message TEXT);
INSERT INTO fts_message_table_0 VALUES
  (1, 1, 1688493909, 'Lunch at noon?'),
  (2, 1, 1688200000, 'The key is under the pot');
