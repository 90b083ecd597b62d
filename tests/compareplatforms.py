"""Runs the sample phone through the Linux library and through the DLL, and fails unless they agree.

    compareplatforms.py LINUX_HOST WINDOWS_HOST WORK_FOLDER

They must write the same files with the same bytes, but for two things: on Windows a local path has
backslashes, and a file written as text has CR LF.
"""

import fnmatch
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
TEXT_FILES = ["*.json"]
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


def as_on_windows(name, content, folder):
    if name == RESULT or name.endswith(".json"):
        local_path = re.compile(re.escape(json.dumps(str(folder))[:-1].encode()) + rb'[^"]*')
        content = local_path.sub(lambda path: b'"Z:' + path[0][1:].replace(b"/", rb"\\"), content)
    is_text = any(fnmatch.fnmatch(name, pattern) for pattern in TEXT_FILES)
    return content.replace(b"\n", b"\r\n") if is_text else content


def main(linux_host, windows_host, folder):
    folder = pathlib.Path(folder).resolve()
    linux = run_phone([linux_host], folder, str)
    windows = run_phone(["wine", windows_host], folder, wine_path)
    failures = 0
    for request, files in linux.items():
        differing = sorted(files.keys() ^ windows[request].keys())
        for name in files.keys() & windows[request].keys():
            # Staged copies are not output, and differ in the bytes of their unused space.
            if not files[name].startswith(b"SQLite format 3"):
                differing += [name] * (as_on_windows(name, files[name], folder) != windows[request][name])
        if differing:
            print(f"{request}: the platforms differ in {', '.join(differing)}")
            failures += 1
    print(f"{len(linux) - failures} passed, {failures} failed")
    return failures != 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
