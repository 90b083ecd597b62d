"""KakaoTalk: texts in many chats, and a photo for every tenth message."""

from case import Case, Job, run_sql, series
from makephone import EXAMPLES


def sample(name):
    return (EXAMPLES / "phone/kakaotalk" / name).read_text(encoding="utf-8")


def make_job(folder, size):
    talk, messages = folder / "Talk.sqlite", folder / "Message.sqlite"
    run_sql(talk, sample("Talk.sqlite.sql") + f"{series(200)} INSERT INTO ZCHAT (Z_ENT, ZID) SELECT 1, i FROM n;")
    run_sql(messages, sample("Message.sqlite.sql") + f"""
        {series(size)} INSERT INTO Message (chatId, sentAt, userId, type, message, attachment)
        SELECT 1 + i % 200, 700000000 + i, 100 + i % 3 * 100, iif(i / 200 % 10, 1, 2),
               'Message number ' || i || ', of the usual length',
               iif(i / 200 % 10, NULL, '{{"k": "dn/ab/' || i || '.jpg", "thumbnailWidth": 120, "thumbnailHeight": 90}}')
        FROM n;""")
    return Job(
        request={"package_type": 31, "addtional_param": folder / "backup",
                 "primary_file_object": {"kakao_message_db_path": messages, "kakao_talk_db_path": talk}},
        database=messages, road="new",
        shell_sql="""SELECT id, chatId, status, type, userId, message, attachment,
                            strftime('%Y-%m-%d %H:%M:%S', sentAt + 978307200, 'unixepoch', 'localtime') AS send_date
                     FROM Message ORDER BY chatId, send_date""")


CASES = [Case("KakaoTalk", 300_000, make_job, most_times_shell=4, most_megabytes=150)]
