"""Viber: the sample phone's database, with text messages in 200 further conversations."""

from case import Case, Job, run_sql, series
from makephone import EXAMPLES


def make(folder, size):
    database = folder / "Contacts.data"
    run_sql(database, (EXAMPLES / "phone/viber/Contacts.data.sql").read_text(encoding="utf-8") + f"""
        {series(200)} INSERT INTO ZMEMBER (Z_PK, ZDISPLAYFULLNAME) SELECT 100 + i, 'Friend ' || i FROM n;
        {series(200)} INSERT INTO ZCONVERSATION (Z_PK, ZINTERLOCUTOR) SELECT 100 + i, 100 + i FROM n;
        {series(size)}
        INSERT INTO ZVIBERMESSAGE (ZCONVERSATION, ZDATE, ZPHONENUMINDEX, ZSTATE, ZTEXT)
        SELECT 101 + i % 200, 600000000 + i, iif(i % 3, 101 + i % 200, NULL), 'received',
               'Message number ' || i || ', of the usual length' FROM n;""")
    return Job(
        request={"package_type": 18, "addtional_param": folder, "other_info": {"has_sub_dir": "1"},
                 "primary_file_object": {"viber_file_path": database}},
        database=database,
        shell_sql="""SELECT datetime(ZDATE + 978307200, 'unixepoch', 'localtime') AS send_date, ZDISPLAYFULLNAME,
                            ZPHONENUMINDEX, ZSTATE, ZTEXT, ZSYSTEMTYPE
                     FROM ZVIBERMESSAGE LEFT JOIN ZMEMBER ON ZPHONENUMINDEX = ZMEMBER.Z_PK
                     ORDER BY ZCONVERSATION, ZDATE""")


CASES = [Case("Viber", 300_000, make, most_times_shell=4)]
