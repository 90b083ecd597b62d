"""WeChat: live messages in many chats, and recovery from one level file."""

import hashlib
import runpy

from case import Case, Job, backup_file, run_sql, series
from makephone import EXAMPLES

ACCOUNT = "0123456789abcdef0123456789abcdef"
CHATS = [f"wxid_friend{i}" if i % 4 else f"{1000 + i}@chatroom" for i in range(200)]
BLOBS = runpy.run_path(EXAMPLES / "phone/wechat/blobs.functions.py")

# All that a request names, but for the messages, can be one database.
SMALL_TABLES = """
    CREATE TABLE SessionAbstract (UsrName TEXT, ConStrRes1 TEXT);
    CREATE TABLE Friend (userName TEXT, type INTEGER, encodeUserName TEXT, dbContactRemark BLOB,
                         dbContactChatRoom BLOB, dbContactBrand BLOB);
    CREATE TABLE fts_username_id (UsrName TEXT, usernameid INTEGER);
    CREATE TABLE fts_message_table_0 (usernameid INTEGER, MesLocalID INTEGER, CreateTime INTEGER, Message TEXT);
    CREATE TABLE SessionTable (sessionId TEXT);
""" + "".join(f"INSERT INTO SessionAbstract VALUES ('{chat}', NULL);" for chat in CHATS)


def table(chat):
    return "Chat_" + hashlib.md5(chat.encode()).hexdigest()


def messages(chat, count):
    sender = "'wxid_friend' || (i % 20) || ':' || char(10) || " if "@" in chat else ""
    return f"""
        CREATE TABLE {table(chat)} (MesLocalID INTEGER PRIMARY KEY, CreateTime INTEGER, Message TEXT,
                                    Status INTEGER, Type INTEGER, Des INTEGER);
        {series(count)} INSERT INTO {table(chat)} SELECT i, 1600000000 + i, {sender} CASE i % 20
          WHEN 0 THEN '<msg><img length="48211" md5="0123456789abcdef0123456789abcdef"/></msg>'
          WHEN 10 THEN '<msg><appmsg><title>A page</title><type>5</type><url>https://example.com/</url></appmsg></msg>'
          ELSE 'Message number ' || i || ', of the usual length' END, 2, 1, i % 2 FROM n;"""


def make_job(folder, size, level_bytes):
    """`size` live messages, which the shell writes too."""
    run_sql(folder / "small.db", SMALL_TABLES)
    run_sql(folder / "messages.db", "".join(messages(chat, size // len(CHATS)) for chat in CHATS))
    backup = folder / "backup"
    backup_file(backup, "AppDomain-com.tencent.xin",
                f"Documents/{ACCOUNT}/session/lsm_data/level_0").write_bytes(level_bytes)
    small = ["session_file_path", "contact_file_path", "fts_file_path", "sub_session_file", "sub_content_file"]
    return Job(
        request={"package_type": 19, "addtional_param": backup, "other_info": {"wechat_account_id": ACCOUNT},
                 "primary_file_object": {**dict.fromkeys(small, folder / "small.db"),
                                         "msg_file_path": folder / "messages.db",
                                         "manifest_file_path": backup / "Manifest.db"},
                 "second_file_objects": {"fts_file_path": [folder / "small.db"]}},
        database=folder / "messages.db",
        shell_sql="".join(f"""
            SELECT strftime('%m-%d-%Y %H:%M:%S', CreateTime, 'unixepoch', 'localtime') AS data_time,
                   Des AS is_from_other, Message AS text, MesLocalID, Status, Type FROM {table(chat)};"""
                          for chat in CHATS))


def make_live(folder, size):
    return make_job(folder, size, b"")


def make_recovered(folder, size):
    """The shell has no level files to read, so only the growth counts."""
    cells = (BLOBS["cell"](CHATS[i % len(CHATS)], "A name", i, 1700000000 + i, f"Deleted message number {i}")
             for i in range(size))
    return make_job(folder, len(CHATS), b"".join(cells))


CASES = [
    Case("WeChat, messages", 300_000, make_live, most_times_shell=5, most_megabytes=150),
    Case("WeChat, level file", 100_000, make_recovered, most_growth=12),
]
