"""Writes one property list with every type of value, in both forms, into the folder named."""

import datetime
import pathlib
import plistlib
import sys

folder = pathlib.Path(sys.argv[1])
folder.mkdir(parents=True, exist_ok=True)
for form, name, uid in [(plistlib.FMT_BINARY, "binary", plistlib.UID(70000)),
                        (plistlib.FMT_XML, "xml", {"CF$UID": 70000})]:
    values = {
        "ascii": "plain <&> text, longer than fifteen",
        "wide": "Zo\u00eb \u4e16\u754c \U0001f600",
        "blank": " ",
        "empty": "",
        "small": 7,
        "negative": -2,
        "large": 2**40 + 5,
        "huge": 2**64 - 1,
        "real": 2.75,
        "yes": True,
        "no": False,
        "date": datetime.datetime(2023, 7, 4, 18, 5, 9),
        "data": bytes(range(256)),
        "uid": uid,
        "array": ["first", {"inner": 1}] + list(range(300)),
    }
    (folder / f"everytype.{name}.plist").write_bytes(plistlib.dumps(values, fmt=form))
