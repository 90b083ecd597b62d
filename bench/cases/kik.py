"""Kik: the sample phone's database, with text messages in 200 further chats."""

from case import Case, Job, backup_file, run_sql, series
from makephone import EXAMPLES


def make(folder, size):
    database = folder / "kik.sqlite"
    run_sql(database, (EXAMPLES / "phone/kik/kik.sqlite.sql").read_text(encoding="utf-8") + f"""
        {series(200)} INSERT INTO ZKIKUSER SELECT 100 + i, 'Friend ' || i, i || '@talk.kik.com' FROM n;
        {series(200)} INSERT INTO ZKIKCHAT SELECT 100 + i, 100 + i, 700000000 + i FROM n;
        {series(size)} INSERT INTO ZKIKMESSAGE SELECT 100 + i, 1 + i % 2, 16, 101 + i % 200, 600000000 + i,
                                                      'Message number ' || i || ', of the usual length' FROM n;
        {series(size)} INSERT INTO Z_4MESSAGES SELECT 101 + i % 200, 100 + i FROM n;""")
    backup_file(folder / "backup", "HomeDomain", "Library")
    return Job(
        request={"package_type": 17, "addtional_param": folder / "backup",
                 "primary_file_object": {"kik_file_path": database,
                                         "manifest_file_path": folder / "backup" / "Manifest.db"},
                 "other_info": {"kik_account_id": "a1", "has_sub_dir": "1"}},
        database=database,
        shell_sql="""SELECT MSG.Z_PK, MSG.ZTYPE AS is_from_me, ZTIMESTAMP, ZBODY AS text, ZBODY AS display, ZCONTENT,
                            ZDISPLAYNAME, ZSTATE, ATCH.ZTYPE
                     FROM Z_4MESSAGES JOIN ZKIKMESSAGE AS MSG ON Z_6MESSAGES = MSG.Z_PK
                       LEFT JOIN ZKIKATTACHMENT AS ATCH ON MSG.Z_PK = ZMESSAGE
                       LEFT JOIN ZKIKUSER ON ZUSER = ZKIKUSER.Z_PK
                     ORDER BY Z_4CHAT""")


CASES = [Case("Kik", 300_000, make, most_times_shell=4)]
