"""WhatsApp in its three forms: 200 chats whose messages interleave, a tenth of them pictures."""

import pathlib

from case import Case, Job, run_sql, series

PHONE = pathlib.Path(__file__).resolve().parents[2] / "examples" / "phone"
CHATS = 200
CHAT = f"(i * 7919 % {CHATS} + 1)"
IS_PICTURE = "(i % 10 = 0)"
KEY = "printf('3EB0%016X', i * 2654435761)"
TEXT = "'Message number ' || i || ', of the usual length'"
THUMBNAIL = "randomblob(6000)"
DATE = "strftime('%m - %d - %Y %H:%M : %S', substr(timestamp, 1, 10), 'unixepoch', 'localtime') AS send_date"


def user(number):
    return f"(15550000 + {number})"


def jid(number):
    return f"{user(number)} || '@s.whatsapp.net'"


def database(folder, sample, *inserts):
    """The tables of a database of the sample phone, with other rows."""
    tables = (PHONE / sample).read_text(encoding="utf-8").split("INSERT")[0]
    run_sql(folder / "messages.db", tables + "".join(inserts))
    return folder / "messages.db"


def android_job(source, shell_sql):
    return Job({"package_type": 0, "primary_file_object": {"msg_file_path": source}}, source, shell_sql)


def newer(folder, size):
    source = database(
        folder, "android-whatsapp/msgstore.db.sql",
        series(CHATS) + f"""INSERT INTO jid (_id, user, server, type, raw_string)
                            SELECT i, {user('i')}, 's.whatsapp.net', 0, {jid('i')} FROM n;""",
        series(CHATS) + """INSERT INTO chat (_id, jid_row_id, subject, sort_timestamp, group_type)
                           SELECT i, i, NULL, i, 0 FROM n;""",
        series(size) + f"""
            INSERT INTO message (_id, chat_row_id, from_me, key_id, sender_jid_row_id, status, timestamp,
                                 message_type, text_data)
              SELECT i, {CHAT}, i % 2, {KEY}, {CHAT}, 13, 1600000000000 + i * 1000, {IS_PICTURE}, {TEXT} FROM n;""",
        """INSERT INTO message_media (message_row_id, file_path, file_size, media_name, media_duration)
           SELECT _id, 'Media/WhatsApp Images/IMG-' || _id || '.jpg', 48213, NULL, 0
           FROM message WHERE message_type = 1;""")
    return android_job(source, f"""
        SELECT message._id AS row_id, from_me AS is_from_me, {DATE}, message_type AS type, status AS send_status,
               text_data AS content, key_id, ifnull(action_type, 0) AS size, raw_string AS sender_id,
               file_path, file_size, media_name, media_duration
        FROM message LEFT JOIN message_system AS system ON system.message_row_id = message._id
        LEFT JOIN message_media AS media ON media.message_row_id = message._id
        LEFT JOIN jid ON jid._id = sender_jid_row_id
        ORDER BY message.chat_row_id, message._id""")


def older(folder, size):
    source = database(
        folder, "android-whatsapp-business/msgstore.db.sql",
        series(CHATS) + f"INSERT INTO chat_list (_id, key_remote_jid, subject, sort_timestamp)"
                        f" SELECT i, {jid('i')}, NULL, i FROM n;",
        series(size) + f"""
            INSERT INTO messages (_id, key_remote_jid, key_from_me, key_id, status, data, timestamp, media_wa_type,
                                  media_size, media_name, media_caption, media_duration, thumb_image,
                                  remote_resource, raw_data, quoted_row_id)
              SELECT i, {jid(CHAT)}, i % 2, {KEY}, 13, {TEXT}, 1600000000000 + i * 1000, {IS_PICTURE}, 0,
                     iif({IS_PICTURE}, 'IMG-' || i || '.jpg', NULL), NULL, 0, iif({IS_PICTURE}, zeroblob(860), NULL),
                     {jid(CHAT)}, NULL, 0 FROM n;""")
    return android_job(source, f"""
        SELECT _id AS row_id, remote_resource AS sender_id, key_from_me AS is_from_me, {DATE},
               media_wa_type AS type, status AS send_status, data AS content, media_name, media_size AS size,
               media_duration, media_caption, key_id
        FROM messages ORDER BY key_remote_jid, timestamp""")


def with_thumbnails(make, insert):
    """Gives each picture a thumbnail. Together they exceed the memory allowed, so none may be kept."""
    def make_with_thumbnails(folder, size):
        job = make(folder, size)
        run_sql(job.database, f"INSERT INTO {insert};")
        return job
    return make_with_thumbnails


def ios(folder, size):
    source = database(
        folder, "ios-whatsapp/ChatStorage.sqlite.sql",
        series(CHATS) + f"""INSERT INTO ZWACHATSESSION (Z_PK, ZSESSIONTYPE, ZCONTACTJID)
                            SELECT i, 0, {jid('i')} FROM n;""",
        series(CHATS) + f"INSERT INTO ZWAPROFILEPUSHNAME SELECT i, {jid('i')}, 'Friend ' || i FROM n;",
        series(size) + f"""
            INSERT INTO ZWAMESSAGE SELECT i, 9, 2, 16777216, 0, i % 2, 0, 8, {IS_PICTURE}, 0, {CHAT}, NULL, NULL,
              iif({IS_PICTURE}, i, NULL), NULL, NULL, 620000000 + i, {jid(CHAT)}, NULL, NULL, 'Friend ' || {CHAT},
              {KEY}, {TEXT}, NULL FROM n;""",
        """INSERT INTO ZWAMEDIAITEM (Z_PK, ZFILESIZE, ZMEDIALOCALPATH)
           SELECT Z_PK, 48213, 'Media/' || Z_PK || '.jpg' FROM ZWAMESSAGE WHERE ZMEDIAITEM IS NOT NULL;""")
    files = {"msg_file_path": source, "name_file_path": "",
             "owner_plist_file_path": PHONE / "ios-whatsapp" / "owner.plist"}
    return Job({"package_type": 14, "primary_file_object": files, "other_info": {"has_sub_dir": "1"},
                "addtional_param": folder}, source, """
        SELECT * FROM ZWAMESSAGE LEFT JOIN ZWAMEDIAITEM ON ZWAMEDIAITEM.Z_PK = ZMEDIAITEM
        ORDER BY ZCHATSESSION, ZMESSAGEDATE""")


CASES = [
    Case("WhatsApp, Android, newer layout", 300_000, newer, most_times_shell=2.5, most_megabytes=150),
    Case("WhatsApp, Android, older layout", 300_000, older, most_times_shell=3.5, most_megabytes=150),
    # The shell writes no file for each picture, so these two have no target for time.
    Case("WhatsApp, Android, newer layout, thumbnails", 300_000, with_thumbnails(
        newer, f"""message_thumbnail (message_row_id, thumbnail)
                   SELECT _id, {THUMBNAIL} FROM message WHERE message_type = 1"""),
        most_megabytes=150),
    Case("WhatsApp, Android, older layout, thumbnails", 300_000, with_thumbnails(
        older, f"""message_thumbnails (thumbnail, key_remote_jid, key_from_me, key_id)
                   SELECT {THUMBNAIL}, key_remote_jid, key_from_me, key_id FROM messages WHERE media_wa_type = 1"""),
        most_megabytes=150),
    Case("WhatsApp, iOS", 300_000, ios, most_times_shell=3.5, most_megabytes=150),
]
