-- Music and video exports have one layout, so this serves as both.
CREATE TABLE mediaInfo (ID INTEGER, Filename TEXT, Title TEXT, Size INTEGER, Duration REAL, Album TEXT,
                        Artist TEXT, MediaType INTEGER, FileExtendName TEXT);
CREATE TABLE PlayListAsset (MediaID INTEGER, PlayListID INTEGER);
CREATE TABLE PlayListInfo (ID INTEGER, Title TEXT, IndexValue INTEGER, Total INTEGER);

INSERT INTO mediaInfo VALUES (1, 'ABCD.mp4', 'Morning Mist', 4200000, 201000, 'Still Water', 'The Paddlers', 1, '.mp4'),
                             (2, 'IJKL.mp4', 'Portage (live)', 52000000, 240000, NULL, 'The Paddlers', 33, '.mp4');
INSERT INTO PlayListAsset VALUES (2, 1);
INSERT INTO PlayListInfo VALUES (1, 'On the road', 0, 1);
