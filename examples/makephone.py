"""Builds the invented phone of examples/phone into a folder, with requests that read it.

    makephone.py FOLDER

Each folder of examples/phone is one app. Of its files,

    config.sql                 adds rows to the configuration database;
    backup/DOMAIN/PATH         goes into an iOS backup, under its file id, and into Manifest.db;
    NAME.sql                   becomes the database NAME, in the backup or outside it;
    NAME.schema.sql            becomes nothing: it declares tables for the scripts that name it;
    NAME.py                    becomes the file NAME: the bytes that its function `content` answers;
    anything else              is copied.

A script whose first line is `-- schema: FILE` runs the FILE of its app's folder first, so that the copies of a
database that share their tables declare them once. A copy whose tables differ, as an older version of the app
left them, declares its own.

Scripts may call bplist(xml), archive(json), gzip(bytes) and the functions of a NAME.functions.py beside them, so
that blobs stay readable. In examples/requests, @PHONE@ stands for the built phone and @TEMP@ for a folder of the
request's own. A request whose name ends in ".new.json" is for QXDataPackageNew.
"""

import contextlib
import gzip
import hashlib
import json
import pathlib
import plistlib
import runpy
import shutil
import sqlite3
import sys

EXAMPLES = pathlib.Path(__file__).resolve().parent
PHONE = EXAMPLES / "phone"


def with_uids(value):
    """XML spells a UID as a dictionary; the binary form has a type for it."""
    if isinstance(value, list):
        return [with_uids(item) for item in value]
    if not isinstance(value, dict):
        return value
    if list(value) == ["CF$UID"]:
        return plistlib.UID(value["CF$UID"])
    return {key: with_uids(item) for key, item in value.items()}


def keyed_archive(text):
    """The keyed archive of a JSON value. Numbers and booleans stay inline as fields, but not in arrays."""
    objects = ["$null"]

    def refer(value):
        if isinstance(value, list):
            value = {"NS.objects": [refer(item) for item in value]}
        elif isinstance(value, dict):
            value = {key: item if isinstance(item, (int, float)) else refer(item) for key, item in value.items()}
        objects.append(value)
        return plistlib.UID(len(objects) - 1)

    return plistlib.dumps({"$archiver": "NSKeyedArchiver", "$top": {"root": refer(json.loads(text))},
                           "$objects": objects}, fmt=plistlib.FMT_BINARY)


SQL_FUNCTIONS = {
    "archive": keyed_archive,
    "bplist": lambda xml: plistlib.dumps(with_uids(plistlib.loads(xml.encode(), fmt=plistlib.FMT_XML)),
                                         fmt=plistlib.FMT_BINARY),
    "gzip": lambda data: gzip.compress(data, mtime=0),
}


def run_sql(database, script, functions=SQL_FUNCTIONS):
    database.parent.mkdir(parents=True, exist_ok=True)
    with contextlib.closing(sqlite3.connect(database)) as connection:
        connection.execute("PRAGMA synchronous = OFF")
        for name, function in functions.items():
            connection.create_function(name, -1, function)
        connection.executescript(script)


SCHEMA = "-- schema: "


def database_script(source):
    """The script of a database in examples/phone, behind the schema that its first line names."""
    script = source.read_text(encoding="utf-8")
    first_line = script.partition("\n")[0]
    if not first_line.startswith(SCHEMA):
        return script
    app = PHONE / source.relative_to(PHONE).parts[0]
    return (app / first_line.removeprefix(SCHEMA).strip()).read_text(encoding="utf-8") + script


def backup_file(backup, domain, relative_path):
    """Enters a file in the backup's manifest, and answers where it belongs."""
    file_id = hashlib.sha1(f"{domain}-{relative_path}".encode()).hexdigest()
    (backup / file_id[:2]).mkdir(parents=True, exist_ok=True)
    with contextlib.closing(sqlite3.connect(backup / "Manifest.db")) as manifest, manifest:
        manifest.execute("PRAGMA synchronous = OFF")
        manifest.execute("CREATE TABLE IF NOT EXISTS Files (fileID TEXT PRIMARY KEY, domain TEXT,"
                         " relativePath TEXT, flags INTEGER, file BLOB)")
        manifest.execute("INSERT INTO Files VALUES (?, ?, ?, 1, NULL)", (file_id, domain, relative_path))
    return backup / file_id[:2] / file_id


def make_config(folder, rows):
    run_sql(folder / "QXDataConfiger.db", (EXAMPLES / "config.sql").read_text(encoding="utf-8") + rows)


def build_app(app, phone):
    functions = dict(SQL_FUNCTIONS)
    for module in app.glob("*.functions.py"):
        functions.update({name: value for name, value in runpy.run_path(module).items()
                          if callable(value) and not name.startswith("_")})

    for source in sorted(path for path in app.rglob("*") if path.is_file()):
        if source.name == "config.sql" or source.name.endswith((".functions.py", ".schema.sql")):
            continue
        name = source.relative_to(app)
        if source.suffix in (".sql", ".py"):
            name = name.with_suffix("")
        if name.parts[0] == "backup":
            target = backup_file(phone / "backup", name.parts[1], "/".join(name.parts[2:]))
        else:
            target = phone / app.name / name
            target.parent.mkdir(parents=True, exist_ok=True)

        if source.suffix == ".sql":
            run_sql(target, database_script(source), functions)
        elif source.suffix == ".py":
            target.write_bytes(runpy.run_path(source)["content"]())
        else:
            shutil.copyfile(source, target)


def fill_in(value, folders, native_path):
    if isinstance(value, dict):
        return {key: fill_in(item, folders, native_path) for key, item in value.items()}
    if isinstance(value, list):
        return [fill_in(item, folders, native_path) for item in value]
    for placeholder, folder in folders.items():
        if isinstance(value, str) and value.startswith(placeholder):
            return native_path(value.replace(placeholder, str(folder)))
    return value


def build(folder, native_path=str):
    """Fills `folder`, which must not exist yet. `native_path` turns a path into the form that the host needs."""
    phone = folder / "phone"
    (phone / "backup").mkdir(parents=True)
    apps = sorted(PHONE.iterdir())
    for app in apps:
        build_app(app, phone)
    configs = [app / "config.sql" for app in apps if (app / "config.sql").exists()]
    make_config(phone / "config", "".join(config.read_text(encoding="utf-8") for config in configs))

    (folder / "requests").mkdir()
    for template in sorted((EXAMPLES / "requests").glob("*.json")):
        temp = folder / "results" / template.stem
        temp.mkdir(parents=True)
        request = fill_in(json.loads(template.read_text(encoding="utf-8")), {"@PHONE@": phone, "@TEMP@": temp},
                          native_path)
        (folder / "requests" / template.name).write_text(json.dumps(request, indent=2))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build(pathlib.Path(sys.argv[1]).resolve())
