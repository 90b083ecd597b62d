-- schema: CallHistory.storedata.schema.sql
-- From before the missed call from Bob was deleted.
INSERT INTO ZCALLRECORD VALUES
  (1, 2, 1, 'c1', '+15550100', 710186709.5, 42.5, 0, 1, 1, 'United States', 'com.apple.Telephony',
   X'6A1D2B3C4D5E4F60A1B2C3D4E5F60718'),
  (2, 2, 1, 'c2', '+15550101', 710190309, 0, 0, 0, 1, 'United States', 'com.apple.Telephony', NULL);
INSERT INTO ZHANDLE VALUES (1, 3, 1, 2, '+15550100', '+15550100'), (2, 3, 1, 2, '+15550101', '+15550101');
INSERT INTO Z_2REMOTEPARTICIPANTHANDLES VALUES (1, 1), (2, 2);
