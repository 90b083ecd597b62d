-- No other merged table refers to a call's Z_PK, so that is left for the merge to choose.
INSERT INTO merged_table VALUES ('ios', 'callhistory', 'ZCALLRECORD',
  '["ZUNIQUE_ID", "ZADDRESS", "ZDATE", "ZDURATION", "ZORIGINATED", "ZANSWERED", "ZCALLTYPE", "ZLOCATION",
    "ZSERVICE_PROVIDER"]', '["ZUNIQUE_ID"]', '[]');
