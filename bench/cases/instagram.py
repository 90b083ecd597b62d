"""Instagram: every message is a keyed archive. The shell cannot read those, so only growth and memory count."""

from case import Case, Job, run_sql, series
from makephone import EXAMPLES


def make_job(folder, size):
    database = folder / "direct.db"
    run_sql(database, (EXAMPLES / "phone/instagram/direct.db.sql").read_text(encoding="utf-8") + f"""
        {series(200)} INSERT INTO threads (thread_id, metadata) SELECT i, metadata FROM n, threads WHERE row_id = 1;
        {series(size)} INSERT INTO messages (message_id, thread_id, archive)
        SELECT i, 1 + i % 200, archive FROM n JOIN messages ON row_id = 1 + i % 3;""")
    return Job(request={"package_type": 32, "instagram_account_id": "100",
                        "primary_file_object": {"instagram_message_db_path": database}},
               database=database, shell_sql="SELECT message_id, row_id, hex(archive) FROM messages", road="new")


CASES = [Case("Instagram", 50_000, make_job, most_growth=12, most_megabytes=150)]
