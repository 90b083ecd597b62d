"""Fills a folder with seeds for the fuzzer: the sample phone's small files, blobs, XML texts and schemas."""

import contextlib
import gzip
import hashlib
import pathlib
import sqlite3
import sys
import tempfile

sys.path.append(str(pathlib.Path(__file__).resolve().parents[2] / "examples"))
import makephone  # noqa: E402


def stored_values(path):
    with contextlib.closing(sqlite3.connect(path)) as database:
        tables = database.execute("SELECT name, sql, rootpage FROM sqlite_master WHERE type = 'table'").fetchall()
        database.text_factory = bytes
        for name, sql, root_page in tables:
            yield sql.encode()
            for row in database.execute(f"SELECT * FROM `{name}`") if root_page else []:
                yield from (value for value in row if isinstance(value, bytes) and len(value) > 24)


corpus = pathlib.Path(sys.argv[1])
corpus.mkdir(parents=True, exist_ok=True)
with tempfile.TemporaryDirectory() as folder:
    makephone.build(pathlib.Path(folder) / "sample")
    for file in filter(pathlib.Path.is_file, pathlib.Path(folder, "sample", "phone").rglob("*")):
        content = file.read_bytes()
        seeds = list(stored_values(file)) if content.startswith(b"SQLite format") else [content]
        for seed in seeds + [gzip.decompress(seed) for seed in seeds if seed.startswith(b"\x1f\x8b")]:
            (corpus / hashlib.sha1(seed).hexdigest()).write_bytes(seed)
