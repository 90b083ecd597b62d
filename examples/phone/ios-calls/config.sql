-- A call, and the handles of the other party that the app links to it. Core Data never gives a Z_PK again, so
-- the calls and handles keep theirs: the links still meet them, and a restored call's handle is not taken for
-- what is left of a call that is gone.
INSERT INTO merged_table VALUES
  ('ios', 'callhistory', 'ZCALLRECORD',
   '["Z_PK", "ZUNIQUE_ID", "ZADDRESS", "ZDATE", "ZDURATION", "ZORIGINATED", "ZANSWERED", "ZCALLTYPE", "ZLOCATION",
     "ZSERVICE_PROVIDER", "ZLOCALPARTICIPANTUUID"]', '["ZUNIQUE_ID"]', '[]'),
  ('ios', 'callhistory', 'ZHANDLE', '["Z_PK", "ZVALUE"]', '["Z_PK"]', '[]'),
  ('ios', 'callhistory', 'Z_2REMOTEPARTICIPANTHANDLES', '["Z_2REMOTEPARTICIPANTCALLS", "Z_3REMOTEPARTICIPANTHANDLES"]',
   '["Z_2REMOTEPARTICIPANTCALLS", "Z_3REMOTEPARTICIPANTHANDLES"]', '[]');
