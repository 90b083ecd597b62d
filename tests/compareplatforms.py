"""Runs the sample phone through the Linux library and through the DLL, and fails unless they agree.

    compareplatforms.py LINUX_HOST WINDOWS_HOST WORK_FOLDER

They must write the same files with the same content, but for two things: on Windows every local path has
backslashes, and the chunk files of most types have CR LF.
"""

import json
import pathlib
import re
import shutil
import subprocess
import sys

sys.path.append(str(pathlib.Path(__file__).resolve().parents[1] / "examples"))
import makephone  # noqa: E402

FILTER_TYPES = set(range(29)) - {1, 10}
NEW_TYPES = {7, 23, 28, 29, 30, 31, 32}
CHUNKS_KEEP_LF = {"00-android-whatsapp", "25-android-whatsapp-business", "23-messenger-chats.new"}
RESULT = "result"


def wine_path(path):
    return "Z:" + str(path).replace("/", "\\")


def run_phone(command, folder, native_path):
    """From request name to file name to bytes. Both platforms work in one folder, so their paths agree."""
    shutil.rmtree(folder, ignore_errors=True)
    makephone.build(folder, native_path)
    outputs = {}
    types = {"filter": set(), "new": set()}
    for request in sorted((folder / "requests").iterdir()):
        road = "new" if request.stem.endswith(".new") else "filter"
        types[road].add(json.loads(request.read_text())["package_type"])
        temp = folder / "results" / request.stem
        paths = [request, temp / RESULT, folder, folder / "phone" / "config"]
        done = subprocess.run([*command, road, *map(native_path, paths)], capture_output=True, text=True)
        kind = re.match(r"kind \d+ ", done.stdout)
        if done.returncode != 0 or not kind:
            sys.exit(f"{request.name}: {done.stdout}{done.stderr}")
        outputs[request.stem] = {file.name: file.read_bytes() for file in temp.iterdir()} | {"kind": kind[0].encode()}
    if types != {"filter": FILTER_TYPES, "new": NEW_TYPES}:
        sys.exit(f"no request for the types {FILTER_TYPES - types['filter']} and {NEW_TYPES - types['new']}")
    return outputs


def parse(content, convert_path=str):
    """Keeps the order of members and the spelling of numbers. Short arrays may be laid out differently,
    because a path takes more room with backslashes."""
    def convert(value):
        if isinstance(value, (list, tuple)):
            return type(value)(map(convert, value))
        return convert_path(value) if isinstance(value, str) else value
    return convert(json.loads(content, object_pairs_hook=tuple, parse_int=str.encode, parse_float=str.encode))


def agree(request, name, linux, windows, folder):
    if linux.startswith(b"SQLite format 3"):
        return True  # Staged copies are not output, and differ in the bytes of their unused space.
    if name != RESULT and not name.endswith(".json"):
        return linux == windows
    has_cr_lf = name != RESULT and request not in CHUNKS_KEEP_LF
    return (b"\r" not in linux
            and windows.count(b"\r\n") == (windows.count(b"\n") if has_cr_lf else 0)
            and parse(windows) == parse(linux, lambda text: wine_path(text) if text.startswith(str(folder)) else text))


def main(linux_host, windows_host, folder):
    folder = pathlib.Path(folder).resolve()
    linux = run_phone([linux_host], folder, str)
    windows = run_phone(["wine", windows_host], folder, wine_path)
    failures = 0
    for request, files in linux.items():
        differing = sorted(files.keys() ^ windows[request].keys())
        differing += [name for name in sorted(files.keys() & windows[request].keys())
                      if not agree(request, name, files[name], windows[request][name], folder)]
        if differing:
            print(f"{request}: the platforms differ in {', '.join(differing)}")
            failures += 1
    print(f"{len(linux) - failures} passed, {failures} failed")
    return failures != 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
