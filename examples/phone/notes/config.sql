-- Core Data never gives a Z_PK again. A note's is copied, as its body names it; no merged table names a body's.
-- A note names its account in the third column of that name, the fourth on iOS 15, the seventh on macOS 15.
INSERT INTO merged_table VALUES
  ('ios', 'note', 'ZICCLOUDSYNCINGOBJECT',
   '["Z_PK", "ZIDENTIFIER", "ZTITLE1", "ZSNIPPET", "ZMODIFICATIONDATE1", "ZFOLDER", "ZACCOUNT3", "ZACCOUNT4",
     "ZACCOUNT7", "ZISPASSWORDPROTECTED"]',
   '["ZIDENTIFIER"]', '["Z_PK"]'),
  ('ios', 'note', 'ZICNOTEDATA', '["ZNOTE", "ZDATA"]', '["ZNOTE"]', '[]');
