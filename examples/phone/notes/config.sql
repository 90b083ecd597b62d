-- Core Data never gives a Z_PK again, and the objects of a note name each other by it: a body names its note,
-- a note its folder and account, an attachment its note and media, a media object its attachment, a gallery's
-- pages the gallery. So it is copied, and a restored object meets the objects that name it. Z_ENT tells which
-- kind of object a row is. A note names its account in the column of that name or in a numbered one, which
-- differs from version to version; a table keeps its cells' text in ZSUMMARY. Notes come in the order of their
-- bodies, and a note names its body by the body's Z_PK: that is copied too, so that a restored note takes its
-- place among the others.
INSERT INTO merged_table VALUES
  ('ios', 'note', 'ZICCLOUDSYNCINGOBJECT',
   '["Z_PK", "Z_ENT", "Z_OPT", "ZIDENTIFIER", "ZTITLE1", "ZSNIPPET", "ZMODIFICATIONDATE1", "ZFOLDER",
     "ZISPASSWORDPROTECTED", "ZMARKEDFORDELETION", "ZTITLE2", "ZNAME", "ZACCOUNT", "ZACCOUNT1", "ZACCOUNT2",
     "ZACCOUNT3", "ZACCOUNT4", "ZACCOUNT5", "ZACCOUNT6", "ZACCOUNT7", "ZACCOUNT8", "ZACCOUNT9", "ZNOTE", "ZMEDIA",
     "ZATTACHMENT1", "ZPARENTATTACHMENT", "ZTYPEUTI", "ZCREATIONDATE", "ZFILENAME", "ZGENERATION", "ZGENERATION1",
     "ZFALLBACKIMAGEGENERATION", "ZHEIGHT", "ZTITLE", "ZSUMMARY", "ZTHUMBNAILATTACHMENTIDENTIFIER"]',
   '["ZIDENTIFIER"]', '["Z_PK"]'),
  ('ios', 'note', 'ZICNOTEDATA', '["Z_PK", "Z_ENT", "Z_OPT", "ZNOTE", "ZDATA"]', '["ZNOTE"]', '["Z_PK"]');

-- The store of older versions, merged under the same rows. A note names its body, and an attachment its note.
INSERT INTO merged_table VALUES
  ('ios', 'note', 'ZNOTE', '["Z_PK", "Z_ENT", "Z_OPT", "ZTITLE", "ZMODIFICATIONDATE", "ZBODY"]', '["Z_PK"]', '[]'),
  ('ios', 'note', 'ZNOTEBODY', '["Z_PK", "Z_ENT", "Z_OPT", "ZCONTENT"]', '["Z_PK"]', '[]'),
  ('ios', 'note', 'ZNOTEATTACHMENT', '["Z_PK", "Z_ENT", "Z_OPT", "ZNOTE", "ZFILENAME", "ZCONTENTID"]', '["Z_PK"]',
   '[]');
