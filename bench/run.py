"""Measures the example host against the sqlite3 shell, and prints a Markdown table.

    run.py HOST WORK_FOLDER [WORD...]

Each figure is the best of three runs, from the start of the process to its end, staging included.
"""

import importlib
import json
import pathlib
import shutil
import subprocess
import sys
import time

from case import make_config

RUNS = 3


def fresh(folder):
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    return folder


def timed(command, output):
    """Seconds and peak megabytes."""
    with open(output, "wb") as file:
        start = time.perf_counter()
        done = subprocess.run(["/usr/bin/time", "-f", "%M", *command], stdout=file, stderr=subprocess.PIPE)
        seconds = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"{command} failed: {done.stderr.decode()}")
    return seconds, int(done.stderr.split()[-1]) / 1024


def run_host(host, job, folder):
    temp = fresh(folder / "temp")
    request = folder / "request.json"
    request.write_text(json.dumps({**job.request, "temp_folder": temp}, default=str))
    return timed([host, job.road, request, temp / "result.json", folder, folder], temp / "answer")


def run_shell(job, folder):
    temp = fresh(folder / "temp")
    copy = shutil.copy(job.database, temp)
    return timed(["sqlite3", "-json", copy, job.shell_sql], temp / "rows.json")[0]


def measure(host, case, size, folder):
    job = case.make(fresh(folder), size)
    make_config(folder, job.config)
    runs = [(*run_host(host, job, folder), run_shell(job, folder)) for _ in range(RUNS)]
    shutil.rmtree(folder)
    return [min(figures) for figures in zip(*runs)]


def cell(value, target, digits):
    if target is None:
        return f"{value:.{digits}f}"
    return f"{value:.{digits}f} ({'' if value <= target else 'missed: '}{target:g})"


def main(host, folder, *words):
    folder = pathlib.Path(folder).resolve()
    modules = sorted(path.stem for path in (pathlib.Path(__file__).parent / "cases").glob("*.py"))
    cases = [case for module in modules for case in importlib.import_module(f"cases.{module}").CASES]
    print("| case | records | seconds | times the shell | growth from a tenth | peak MB |")
    print("|---|--:|--:|--:|--:|--:|")
    for case in cases:
        if words and not any(word.lower() in case.name.lower() for word in words):
            continue
        tenth_seconds = measure(host, case, case.size // 10, folder)[0]
        seconds, megabytes, shell_seconds = measure(host, case, case.size, folder)
        print(f"| {case.name} | {case.size:,} | {seconds:.2f}"
              f" | {cell(seconds / shell_seconds, case.most_times_shell, 1)}"
              f" | {cell(seconds / tenth_seconds, case.most_growth, 1)}"
              f" | {cell(megabytes, case.most_megabytes, 0)} |", flush=True)
    print("\nTargets stand in parentheses.")


if __name__ == "__main__":
    main(*sys.argv[1:])
