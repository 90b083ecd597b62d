"""Photos in albums and songs in playlists. Each source is the sample phone's, with other rows."""

from case import Case, Job, run_sql, series
from makephone import EXAMPLES

COLLECTIONS = 200


def make_database(folder, sample, rows):
    script = (EXAMPLES / "phone" / sample).read_text(encoding="utf-8")
    run_sql(folder / "source.db", script[:script.index("INSERT INTO")] + rows)
    return folder / "source.db"


def uuid(number):
    return f"printf('5A1E0000-0000-4000-8000-%012d', {number})"


def make_photo_library(folder, size):
    database = make_database(folder, "ios-photos/Photos.sqlite.sql", f"""
        {series(size)} INSERT INTO ZASSET (Z_PK, ZUUID, ZFILENAME, ZUNIFORMTYPEIDENTIFIER, ZSORTTOKEN, ZDURATION,
                                           ZKIND, ZHASADJUSTMENTS)
          SELECT i, {uuid('i')}, 'IMG_' || i || '.HEIC', 'public.heic', 7e8 + i, 0, i % 10 = 0, i % 7 = 0 FROM n;
        INSERT INTO ZADDITIONALASSETATTRIBUTES SELECT Z_PK, ZFILENAME, 1843200 FROM ZASSET;
        {series(COLLECTIONS)} INSERT INTO ZGENERICALBUM SELECT i, 2, 'Album ' || i, {uuid('i')} FROM n;
        {series(size // 2)} INSERT INTO Z_28ASSETS SELECT 1 + i % {COLLECTIONS}, 2 * i FROM n;""")
    return Job(
        request={"package_type": 16, "addtional_param": folder,
                 "other_info": {"has_sub_dir": "1", "is_photo_folder": "0"},
                 "primary_file_object": {"photo_file_path": database,
                                         "thumb_config_path": EXAMPLES / "phone/ios-photos/thumbnailConfiguration"}},
        database=database,
        shell_sql="SELECT * FROM ZASSET LEFT JOIN ZADDITIONALASSETATTRIBUTES AS more ON Z_PK = more.ZASSET")


def make_photo_export(folder, size):
    database = make_database(folder, "exports/photos.db.sql", f"""
        {series(size)} INSERT INTO PhotoInfo
          SELECT i, 'IMG_' || i || '.HEIC', 'Photo ' || i, 3, 0, 1, 1600000000 + i, 1843200, 0 FROM n;
        {series(COLLECTIONS)} INSERT INTO AlbumInfo SELECT i, 'Album ' || i, 2, {uuid('i')} FROM n;
        {series(size // 2)} INSERT INTO AlbumAsset SELECT 2 * i, {uuid(f'1 + i % {COLLECTIONS}')} FROM n;""")
    return Job(
        request={"package_type": 28, "addtional_param": folder, "primary_file_object": {"photo_file_path": database}},
        database=database, shell_sql="SELECT * FROM PhotoInfo; SELECT * FROM AlbumAsset", road="new")


def make_media_library(folder, size):
    database = make_database(folder, "ios-media-library/MediaLibrary.sqlitedb.sql", f"""
        INSERT INTO base_location VALUES (1, 'Music/F00');
        {series(size // 10)} INSERT INTO album SELECT i, 'Album ' || i FROM n;
        {series(size // 10)} INSERT INTO album_artist SELECT i, 'Artist ' || i FROM n;
        {series(size)} INSERT INTO item SELECT i, 1, 1 + i / 10, 1 + i / 10 FROM n;
        {series(size)} INSERT INTO item_extra SELECT i, 'Song ' || i, i || '.m4a', 4200000, 201000, 1 FROM n;
        {series(COLLECTIONS)} INSERT INTO container SELECT i, 'Playlist ' || i, 0 FROM n;
        {series(2 * size)} INSERT INTO container_item SELECT i, 1 + i % {COLLECTIONS}, (i + 1) / 2 FROM n;""")
    return Job(
        request={"package_type": 29, "addtional_param": folder,
                 "primary_file_object": {"music_video_file_path": database}},
        database=database, road="new",
        shell_sql="""SELECT * FROM item_extra JOIN item USING (item_pid) LEFT JOIN album USING (album_pid);
                     SELECT * FROM container_item""")


CASES = [
    Case("Media, photo library", 200_000, make_photo_library, most_growth=12, most_megabytes=300),
    Case("Media, photo export", 200_000, make_photo_export, most_growth=12, most_megabytes=300),
    Case("Media, songs", 50_000, make_media_library, most_growth=12, most_megabytes=300),
]
