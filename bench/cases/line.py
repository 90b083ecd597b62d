"""Line on both phones: the sample phone's database, with text messages in 200 further chats."""

from case import Case, Job, backup_file, run_sql, series
from makephone import EXAMPLES


def sample(name):
    return (EXAMPLES / "phone" / name).read_text(encoding="utf-8")


def android(folder, size):
    database = folder / "naver_line"
    run_sql(database, sample("android-line/naver_line.sql") + f"""
        {series(200)} INSERT INTO contacts SELECT printf('u%032x', i), 'Friend ' || i, NULL FROM n;
        {series(200)} INSERT INTO chat (chat_id, type) SELECT printf('u%032x', i), 1 FROM n;
        {series(size)}
        INSERT INTO chat_history (server_id, type, chat_id, from_mid, content, created_time, attachement_type)
        SELECT 1000 + i, 1, printf('u%032x', i % 200 + 1), iif(i % 3, printf('u%032x', i % 200 + 1), NULL),
               'Message number ' || i || ', of the usual length', 1600000000000 + i * 1000, 0 FROM n;""")
    return Job(
        request={"package_type": 30, "primary_file_object": {"line_file_path": database}},
        road="new",
        database=database,
        shell_sql="""SELECT *, datetime(created_time / 1000, 'unixepoch', 'localtime') AS send_time
                     FROM chat_history ORDER BY id""")


def ios(folder, size):
    database = folder / "Line.sqlite"
    run_sql(database, sample("ios-line/Line.sqlite.sql") + f"""
        {series(200)} INSERT INTO ZUSER (Z_PK, ZMID, ZNAME) SELECT 100 + i, printf('u%032x', i), 'Friend ' || i FROM n;
        {series(200)} INSERT INTO ZCHAT (Z_PK, ZTYPE, ZMID) SELECT 100 + i, 0, printf('u%032x', i) FROM n;
        {series(size)}
        INSERT INTO ZMESSAGE (ZCHAT, ZCONTENTTYPE, ZTIMESTAMP, ZSENDER, ZID, ZTEXT)
        SELECT 101 + i % 200, 0, 1600000000000 + i * 1000, iif(i % 3, 101 + i % 200, NULL), 1000 + i,
               'Message number ' || i || ', of the usual length' FROM n;""")
    backup_file(folder / "backup", "HomeDomain", "Library")
    return Job(
        request={"package_type": 15, "addtional_param": folder / "backup",
                 "primary_file_object": {"line_file_path": database,
                                         "manifest_file_path": folder / "backup" / "Manifest.db"},
                 "other_info": {"line_account_id": "P_u1", "has_sub_dir": "1"}},
        database=database,
        shell_sql="""SELECT ZMESSAGE.*, datetime(ZTIMESTAMP / 1000, 'unixepoch', 'localtime') AS send_date,
                            ZADDRESSBOOKNAME, ZNAME, ZMID
                     FROM ZMESSAGE LEFT JOIN ZUSER ON ZSENDER = ZUSER.Z_PK ORDER BY ZCHAT""")


CASES = [
    Case("Line on Android", 300_000, android, most_times_shell=6),
    Case("Line on iOS", 300_000, ios, most_times_shell=4),
]
