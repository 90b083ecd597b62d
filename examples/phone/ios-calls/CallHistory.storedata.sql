-- schema: CallHistory.storedata.schema.sql
INSERT INTO ZCALLRECORD VALUES
  (1, 2, 1, 'c1', '+15550100', 710186709.5, 42.5, 0, 1, 1, 'United States', 'com.apple.Telephony',
   X'6A1D2B3C4D5E4F60A1B2C3D4E5F60718'),
  (3, 2, 1, 'c3', 'cy@example.org', 710273109, 0, 1, 0, 8, NULL, 'com.apple.FaceTime', NULL);
-- The last handle is all that is left of a deleted call.
INSERT INTO ZHANDLE VALUES (1, 3, 1, 2, '+15550100', '+15550100'), (3, 3, 1, 3, 'cy@example.org', 'cy@example.org'),
                           (4, 3, 1, 2, '+15550103', '+15550103');
INSERT INTO Z_2REMOTEPARTICIPANTHANDLES VALUES (1, 1), (3, 3);
