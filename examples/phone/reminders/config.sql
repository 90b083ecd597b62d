-- No other merged table refers to a reminder's Z_PK, so that is left for the merge to choose.
INSERT INTO merged_table VALUES ('ios', 'reminder', 'ZREMCDREMINDER',
  '["ZTITLE", "ZLIST", "ZNOTES", "ZCOMPLETED", "ZDISPLAYDATEDATE", "ZPRIORITY", "ZFLAGGED",
    "ZDACALENDARITEMUNIQUEIDENTIFIER", "ZMARKEDFORDELETION"]', '["ZDACALENDARITEMUNIQUEIDENTIFIER"]', '[]');
