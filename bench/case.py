"""What a benchmark is made of. Each module of bench/cases lists its own in CASES."""

import dataclasses
import pathlib
import sys
import typing

sys.path.append(str(pathlib.Path(__file__).resolve().parents[1] / "examples"))
from makephone import backup_file, make_config, run_sql  # noqa: E402, F401 (for the cases)


@dataclasses.dataclass
class Job:
    request: dict            # without "temp_folder"
    database: pathlib.Path   # the sqlite3 shell runs `shell_sql` on a copy of this
    shell_sql: str           # writes the same rows as the request
    road: str = "filter"     # or "new"
    config: str = ""         # rows of the configuration database


@dataclasses.dataclass
class Case:
    name: str
    size: int
    make: typing.Callable[[pathlib.Path, int], Job]  # writes sources of that many records into the folder
    # The targets, where there are any.
    most_times_shell: float | None = None
    most_growth: float | None = None  # from a tenth of the size
    most_megabytes: int | None = None


def series(count):
    """A WITH clause whose table `n` has the column `i`, from 1 to `count`."""
    return f"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {count}) "
