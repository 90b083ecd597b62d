"""Notes, calendar, reminders and Safari: the sample phone's databases, grown, beside a manifest of real size."""

import functools
import runpy

from case import Case, Job, run_sql, series
from makephone import EXAMPLES, SQL_FUNCTIONS, database_script

PHONE = EXAMPLES / "phone"
MANIFEST_ROWS = 100_000
NOTE_FUNCTIONS = {**SQL_FUNCTIONS, "note_body": runpy.run_path(PHONE / "notes/notes.functions.py")["note_body"]}


def grown(folder, sample, size, *inserts):
    """Each insert selects from the series `n`. The sample's own rows have ids below 10."""
    script = database_script(PHONE / f"{sample}.sql")
    database = folder / sample.split("/")[-1]
    run_sql(database, script + "".join(f"{series(size)}{insert} FROM n;" for insert in inserts), NOTE_FUNCTIONS)
    return database


def request(package_type, folder, **primary_files):
    run_sql(folder / "Manifest.db", f"""
        CREATE TABLE Files (fileID TEXT PRIMARY KEY, domain TEXT, relativePath TEXT, flags INTEGER, file BLOB);
        {series(MANIFEST_ROWS)} INSERT INTO Files SELECT printf('%040x', i), 'HomeDomain', CASE i % 3
            WHEN 0 THEN 'Library/Calendar/Attachments/' || i || '/agenda ' || (i / 3) || '.pdf'
            WHEN 1 THEN 'Library/Notes/attachments/x-coredata:/ID/NoteAttachment/p' || (i / 3) || '/photo.jpg'
            ELSE 'Media/DCIM/100APPLE/IMG_' || i || '.HEIC' END, 1, NULL FROM n;""")
    return {"package_type": package_type, "addtional_param": folder,
            "primary_file_object": {**primary_files, "manifest_file_path": folder / "Manifest.db"}}


def notes(folder, size):
    picture = "printf('%08X-0000-4000-8000-000000000000', i)"
    into = "INSERT INTO ZICCLOUDSYNCINGOBJECT"
    store = grown(
        folder, "notes/NoteStore.sqlite", size,
        f"""{into} (Z_PK, ZIDENTIFIER, ZTITLE1, ZMODIFICATIONDATE1, ZFOLDER, ZACCOUNT3)
            SELECT 10 * i, 'NOTE ' || i, 'Note ' || i, 700000000 + i, 2, 1""",
        f"""{into} (Z_PK, ZIDENTIFIER, ZTYPEUTI, ZCREATIONDATE, ZNOTE, ZMEDIA)
            SELECT 10 * i + 1, {picture}, 'public.jpeg', 700000000 + i, 10 * i, 10 * i + 2""",
        f"{into} (Z_PK, ZIDENTIFIER, ZFILENAME, ZATTACHMENT1) SELECT 10 * i + 2, 'MEDIA ' || i, 'a.jpg', 10 * i + 1",
        f"{into} (Z_PK, ZIDENTIFIER, ZHEIGHT) SELECT 10 * i + 3, {picture} || '-1-192x144-0', 144",
        f"""INSERT INTO ZICNOTEDATA (Z_PK, ZNOTE, ZDATA)
            SELECT 10 * i, 10 * i, gzip(note_body('Note ' || i || ' {{}}', {picture}, 'public.jpeg'))""")
    return Job(request(9, folder, icloud_note_file_path=store, other_note_file_path=""), store,
               "SELECT * FROM ZICCLOUDSYNCINGOBJECT")


def legacy_notes(folder, size):
    store = grown(folder, "notes/notes.sqlite", size,
                  """INSERT INTO ZNOTE (Z_PK, ZTITLE, ZMODIFICATIONDATE, ZBODY)
                     SELECT 10 + i, 'Note ' || i, 450000000 + i, 10 + i""",
                  "INSERT INTO ZNOTEBODY (Z_PK, ZCONTENT) SELECT 10 + i, '<div>Note ' || i || '</div>'",
                  """INSERT INTO ZNOTEATTACHMENT (Z_PK, ZNOTE, ZFILENAME, ZCONTENTID)
                     SELECT 10 + i, 10 + i, 'photo.jpg', 'C' || i""")
    return Job(request(9, folder, icloud_note_file_path="", other_note_file_path=store), store,
               "SELECT * FROM ZNOTE, ZNOTEBODY ON ZBODY = ZNOTEBODY.Z_PK, ZNOTEATTACHMENT ON ZNOTE = ZNOTE.Z_PK")


def calendar(road, folder, size):
    database = grown(folder, "calendar/Calendar.sqlitedb", size,
                     """INSERT INTO CalendarItem (ROWID, summary, description, start_date, end_date, url, all_day,
                                                calendar_id, location_id, unique_identifier, entity_type)
                        SELECT 10 + i, 'Event ' || i, 'About it', 700000000 + i * 600, 700003600 + i * 600, NULL,
                               i % 10 = 0, 1, 10 + i, 'U' || i, 2""",
                     """INSERT INTO Location (ROWID, title, address, item_owner_id)
                        SELECT 10 + i, 'Room ' || i, NULL, 10 + i""",
                     # Their ids follow the sample's two people.
                     "INSERT INTO Identity (ROWID, address) SELECT 2 + i, 'mailto:' || i || '@mail.example'",
                     "INSERT INTO Participant (owner_id, identity_id, is_self) SELECT 10 + i, 2 + i, 0",
                     "INSERT INTO Attachment (owner_id, filename) SELECT 10 + i, 'agenda ' || i || '.pdf'")
    return Job({**request(7, folder, calendar_file_path=database),
                "second_file_objects": {"configer_file_path": folder}},
               database, "SELECT * FROM CalendarItem", road)


def reminders(folder, size):
    store = grown(folder, "reminders/Data.sqlite", size,
                  """INSERT INTO ZREMCDREMINDER (Z_PK, ZTITLE, ZLIST, ZNOTES, ZCOMPLETED, ZDISPLAYDATEDATE, ZPRIORITY,
                                                 ZFLAGGED, ZDACALENDARITEMUNIQUEIDENTIFIER, ZMARKEDFORDELETION)
                     SELECT 10 + i, 'Task ' || i, 1, NULL, 0, 700000000 + i, 0, 0, 'U' || i, 0""",
                  "INSERT INTO ZREMCDOBJECT (ZREMINDER2, ZURL) SELECT 10 + i, 'https://task.example/' || i",
                  "INSERT INTO ZREMCDOBJECT (ZREMINDER2, ZFILENAME, ZSHA512SUM) SELECT 10 + i, 'a.png', hex(i)")
    return Job(request(8, folder, reminder_file_path=store), store, "SELECT * FROM ZREMCDREMINDER")


def history(folder, size):
    database = grown(folder, "safari-history/History.db", size,
                     """INSERT INTO history_items (id, url, domain_expansion, visit_count, daily_visit_counts,
                                                 should_recompute_derived_visit_counts, visit_count_score)
                        SELECT 10 + i, 'https://news.example/story/' || i, 'news', 1, x'01', 0, 100""",
                     """INSERT INTO history_visits (id, history_item, visit_time, title)
                        SELECT 10 + i, 10 + i, 700000000 + i, 'Story ' || i""")
    return Job({"package_type": 6, "primary_file_object": {"safariHis_file_path": database}}, database,
               "SELECT url, domain_expansion, title FROM history_items, history_visits ON history_item = history_items.id")


CASES = [
    Case("Notes, iCloud", 20_000, notes, most_growth=12),
    Case("Notes, legacy", 20_000, legacy_notes, most_growth=12),
    Case("Calendar, handler", 50_000, functools.partial(calendar, "filter"), most_growth=12),
    Case("Calendar, job", 50_000, functools.partial(calendar, "new"), most_growth=12),
    Case("Reminders", 20_000, reminders, most_growth=12),
    Case("Safari history", 300_000, history, most_growth=12),
]
