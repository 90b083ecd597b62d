-- The tables of QXDataConfiger.db. Each app of the sample phone adds its rows in a config.sql of its own.

CREATE TABLE scan_table_info (
  system_type TEXT, data_type TEXT, table_name TEXT,
  is_small_table INTEGER DEFAULT 0, is_virtual_table INTEGER DEFAULT 0,
  scan_type INTEGER DEFAULT 0, flexible_cnt INTEGER DEFAULT 0);

CREATE TABLE result_field_info (
  system_type TEXT, data_type TEXT, table_name TEXT, field_name TEXT,
  is_unique_field INTEGER, is_row_id_field INTEGER,
  field_type_text TEXT DEFAULT '', field_type INTEGER DEFAULT 0);

CREATE TABLE index_field_info (data_type TEXT, table_name TEXT, field_name TEXT);

-- A shorthand for filling the first two; the library does not read it. One row describes one table, with
-- its fields as JSON arrays: all that are copied, those that tell one row from another, those that are ids.
CREATE TEMP VIEW merged_table (system_type, data_type, table_name, fields, unique_fields, row_id_fields)
  AS SELECT NULL, NULL, NULL, NULL, NULL, NULL;
CREATE TEMP TRIGGER describe_table INSTEAD OF INSERT ON merged_table BEGIN
  INSERT INTO scan_table_info (system_type, data_type, table_name)
    VALUES (NEW.system_type, NEW.data_type, NEW.table_name);
  INSERT INTO result_field_info (system_type, data_type, table_name, field_name, is_unique_field, is_row_id_field)
    SELECT NEW.system_type, NEW.data_type, NEW.table_name, value,
           value IN (SELECT value FROM json_each(NEW.unique_fields)),
           value IN (SELECT value FROM json_each(NEW.row_id_fields))
    FROM json_each(NEW.fields);
END;
