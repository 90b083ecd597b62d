"""iOS Messages and the contacts of both platforms, in the sample phone's databases."""

import itertools
import pathlib
import uuid

from case import Case, Job, run_sql, series
from makephone import SQL_FUNCTIONS

PHONE = pathlib.Path(__file__).resolve().parents[2] / "examples" / "phone"
FIRST_ID = 100  # above the ids that the samples use
CHATS = 200


def grown(folder, sample, script, functions=SQL_FUNCTIONS):
    database = folder / pathlib.Path(sample).name
    run_sql(database, (PHONE / f"{sample}.sql").read_text(encoding="utf-8") + script, functions)
    return database


def address_book_functions():
    """The address book's default guid calls a function of the phone's own; this one answers distinct UUIDs."""
    numbers = itertools.count(1)
    return {**SQL_FUNCTIONS, "ab_generate_guid": lambda: str(uuid.UUID(int=next(numbers))).upper()}


def ios_messages(folder, size):
    # Every fourth chat is a group, and every twentieth message has an attachment.
    database = grown(folder, "ios-messages/sms.db", f"""
        {series(CHATS)} INSERT INTO handle (ROWID, id, service) SELECT {FIRST_ID} + i, '+1555' || i, 'iMessage' FROM n;
        INSERT INTO chat (ROWID, guid, chat_identifier, room_name, display_name)
          SELECT ROWID, 'iMessage;-;' || id, id, iif(ROWID % 4, NULL, id), '' FROM handle WHERE ROWID > {FIRST_ID};
        INSERT INTO chat_handle_join SELECT ROWID, ROWID FROM chat WHERE ROWID > {FIRST_ID};
        {series(size)} INSERT INTO message (ROWID, guid, handle_id, is_from_me, date, text, service, destination_caller_id)
          SELECT {FIRST_ID} + i, printf('%036d', i), {FIRST_ID} + 1 + i * 7919 % {CHATS}, i / 3 % 2,
                 (600000000 + i * 60) * 1000000000, 'Message number ' || i || ', of the usual length', 'iMessage',
                 '+15550199' FROM n;
        INSERT INTO chat_message_join SELECT handle_id, ROWID, date FROM message WHERE ROWID > {FIRST_ID};
        INSERT INTO attachment (ROWID, guid, original_guid, filename, mime_type)
          SELECT ROWID, guid, guid, '~/Library/SMS/Attachments/' || guid || '.jpeg', 'image/jpeg'
          FROM message WHERE ROWID > {FIRST_ID} AND ROWID % 20 = 0;
        INSERT INTO message_attachment_join SELECT ROWID, ROWID FROM attachment WHERE ROWID > {FIRST_ID};""")
    return Job(
        request={"package_type": 12, "primary_file_object": {"sms_file_path": database}, "addtional_param": folder},
        database=database,
        shell_sql="""
            SELECT M.ROWID, handle_id, date, service, text, is_from_me, error AS send_status, guid,
                   strftime('%m-%d-%Y %H:%M:%S', substr(date, 1, 9) + 978307200, 'unixepoch', 'localtime') AS send_date,
                   destination_caller_id AS belong_number, 0 AS is_deleted, subject, attributedBody, has_dd_results,
                   date_read
            FROM chat_message_join JOIN message AS M ON message_id = M.ROWID ORDER BY chat_id""")


def ios_contacts(folder, size):
    # Each has a number, an e-mail address and a postal address, and every tenth has pictures.
    database = grown(folder, "ios-contacts/AddressBook.sqlitedb", f"""
        {series(size)} INSERT INTO ABPerson (ROWID, First, Last) SELECT {FIRST_ID} + i, 'First' || i, 'Last' FROM n;
        INSERT INTO ABMultiValue (record_id, property, label, value, guid)
          SELECT P.ROWID, column1, 1, '555' || P.ROWID, P.ROWID || '-' || column1
          FROM ABPerson AS P, (VALUES (3), (4), (5))
          WHERE P.ROWID > {FIRST_ID};
        INSERT INTO ABMultiValueEntry SELECT UID, 1, 'Main Street' FROM ABMultiValue
          WHERE property = 5 AND record_id > {FIRST_ID};
        INSERT INTO ABPersonFullTextSearch (docid, First, Last, Phone)
          SELECT ROWID, First, Last, '555' || ROWID FROM ABPerson WHERE ROWID > {FIRST_ID};""",
        address_book_functions())
    images = grown(folder, "ios-contacts/AddressBookImages.sqlitedb", f"""
        {series(size // 10)} INSERT INTO ABFullSizeImage SELECT {FIRST_ID} + i * 10, zeroblob(2000) FROM n;
        INSERT INTO ABThumbnailImage SELECT record_id, zeroblob(500) FROM ABFullSizeImage;""")
    return Job(
        request={"package_type": 11,
                 "primary_file_object": {"contact_file_path": database, "contact_image_file_path": images}},
        database=database,
        shell_sql="SELECT * FROM ABPerson; SELECT * FROM ABMultiValue; SELECT * FROM ABMultiValueEntry")


def android_contacts(folder, size):
    # Each has a name, a number and an e-mail address, and every tenth a photo.
    database = grown(folder, "android-contacts/contacts2.db", f"""
        {series(size)} INSERT INTO data (mimetype_id, raw_contact_id, data1, data2)
          SELECT column1, {FIRST_ID} + i, 'Value ' || i, 1 FROM n, (VALUES (1), (2), (3));
        {series(size // 10)} INSERT INTO data (mimetype_id, raw_contact_id, data15)
          SELECT 4, {FIRST_ID} + i * 10, zeroblob(500) FROM n;""")
    return Job(request={"package_type": 2, "primary_file_object": {"contact_file_path": database}},
               database=database, shell_sql="SELECT raw_contact_id, mimetype_id, data1, data2, data3 FROM data")


CASES = [
    Case("iOS Messages", 300_000, ios_messages, most_times_shell=4, most_megabytes=1024),
    Case("iOS contacts", 50_000, ios_contacts, most_growth=12),
    Case("Android contacts", 50_000, android_contacts, most_growth=12),
]
