"""Messenger: half of the chats in each family of tables, and a photo for every tenth message."""

from case import Case, Job, run_sql, series
from makephone import EXAMPLES


def make_job(folder, size):
    database = folder / "lightspeed.db"
    text = "'Message number ' || i || ', of the usual length'"
    run_sql(database, (EXAMPLES / "phone/messenger/lightspeed.db.sql").read_text(encoding="utf-8") + f"""
        {series(100)} INSERT INTO client_threads (pk) SELECT 1000 + i FROM n;
        {series(size // 2)} INSERT INTO client_messages
        SELECT 10 + i, 1001 + i % 100, 1700000000000 + i, 1 + i % 2, iif(i % 10, 0, 2), {text}, 0, 2 FROM n;
        INSERT INTO client_attachments
        SELECT pk, pk, 2, pk || '.jpg', 'token' || pk, NULL FROM client_messages WHERE pk % 10 = 0;
        INSERT INTO client_attachment_store_keys SELECT content_token, 'media/' || filename FROM client_attachments;

        {series(100)} INSERT INTO threads (thread_key, thread_type) SELECT 2000 + i, 1 FROM n;
        {series(100)} INSERT INTO _cached_participant_thread_info (thread_key) SELECT 2000 + i FROM n;
        {series(size // 2)} INSERT INTO messages
        SELECT 'mid.$' || i, 2001 + i % 100, 1700000000000 + i, 100 + i % 2 * 100, {text}, 0, 2 FROM n;
        INSERT INTO attachments (message_id, attachment_type, playable_url)
        SELECT message_id, 2, 'https://example.com/' || rowid FROM messages WHERE rowid % 10 = 0;""")
    return Job(
        request={"package_type": 23, "primary_file_object": {"fbomnistore_file_path": database}},
        database=database, road="new",
        shell_sql="""
            SELECT m.*, a.attachment_type, a.filename, k.persisted_path FROM client_messages AS m
            LEFT JOIN client_attachments AS a ON a.message_pk = m.pk
            LEFT JOIN client_attachment_store_keys AS k USING (content_token) ORDER BY thread_pk, display_ts_ms;
            SELECT m.*, a.attachment_type, a.playable_url FROM messages AS m
            LEFT JOIN attachments AS a USING (message_id) ORDER BY thread_key, timestamp_ms;""")


CASES = [Case("Messenger", 300_000, make_job, most_times_shell=4, most_megabytes=150)]
