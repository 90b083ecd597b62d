"""Both merge routines, on a table that no packager reads. Beside it the primary copy holds the packager's own
tables, empty, so that packaging adds nothing to the time and finds the database to be the app's."""

import functools

from case import Case, Job, run_sql, series

TABLE = "CREATE TABLE records (id INTEGER PRIMARY KEY, sender TEXT, sent INTEGER, body TEXT);"
APP_TABLES = {
    0: """CREATE TABLE messages (key_remote_jid TEXT);
          CREATE TABLE chat_list (key_remote_jid TEXT, subject TEXT, sort_timestamp INTEGER);""",
    3: "CREATE TABLE calls (number TEXT, date INTEGER, duration INTEGER, type INTEGER, name TEXT, countryiso TEXT);",
}


def rows(count, first):
    return series(count) + f"""
        INSERT INTO records SELECT i, '+1555' || ((i + {first}) * 7919 % 200), 1600000000000 + i + {first},
                                   'Message number ' || i || ', of the usual length' FROM n;"""


def make(package_type, data_type, primary_key, queue_key, folder, size):
    # A tenth of the second copy is known to the primary. Neither has an index on the key.
    run_sql(folder / "primary.db", APP_TABLES[package_type] + TABLE + rows(size // 10, size // 2))
    run_sql(folder / "second.db", TABLE + rows(size, 0))
    # The whole-table merge would refuse the clashing ids; the merge by key renumbers them.
    fields = '["id", "sender", "sent", "body"]' if package_type == 0 else '["sender", "sent", "body"]'
    return Job(
        request={"package_type": package_type, "primary_file_object": {primary_key: folder / "primary.db"},
                 "second_file_objects": {queue_key: [folder / "second.db"]}},
        config=f"""INSERT INTO merged_table VALUES
                   ('android', '{data_type}', 'records', '{fields}', '["sender", "sent"]', '["id"]');""",
        database=folder / "primary.db",
        shell_sql=f"""
            ALTER TABLE records ADD COLUMN is_deleted INTEGER DEFAULT 0;
            CREATE UNIQUE INDEX by_key ON records (sender, sent);
            ATTACH '{folder / "second.db"}' AS second;
            INSERT OR IGNORE INTO records (sender, sent, body, is_deleted)
              SELECT sender, sent, body, 1 FROM second.records;""")


CASES = [
    Case("Merge, whole tables", 300_000,
         functools.partial(make, 3, "callhistory", "callhistory_file_path", "callhistory_files_path"),
         most_times_shell=4),
    Case("Merge, by key", 300_000,
         functools.partial(make, 0, "whatsapp", "msg_file_path", "msg_files_path"), most_times_shell=4),
]
