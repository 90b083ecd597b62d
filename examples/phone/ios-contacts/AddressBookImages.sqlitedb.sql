CREATE TABLE ABFullSizeImage (record_id INTEGER, data BLOB);
CREATE TABLE ABThumbnailImage (record_id INTEGER, data BLOB);
INSERT INTO ABFullSizeImage VALUES (1, CAST('A portrait of Ann' AS BLOB));
INSERT INTO ABThumbnailImage VALUES (1, CAST('A small portrait of Ann' AS BLOB));
