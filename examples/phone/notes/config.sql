-- Core Data never gives a Z_PK again. A note's is copied, as its body names it; no merged table names a body's.
INSERT INTO merged_table VALUES
  ('ios', 'note', 'ZICCLOUDSYNCINGOBJECT',
   '["Z_PK", "ZIDENTIFIER", "ZTITLE1", "ZSNIPPET", "ZMODIFICATIONDATE1", "ZFOLDER", "ZACCOUNT3", "ZISPASSWORDPROTECTED"]',
   '["ZIDENTIFIER"]', '["Z_PK"]'),
  ('ios', 'note', 'ZICNOTEDATA', '["ZNOTE", "ZDATA"]', '["ZNOTE"]', '[]');
