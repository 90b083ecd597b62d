"""Fails unless the library exports exactly the six functions, and the DLL imports only Windows' own."""

import re
import subprocess
import sys

EXPORTS = {"InitQXDataPackage", "QXDataFilter", "QXDataPackage", "QXDataPackageEx", "QXDataPackageNew",
           "QXDataPackageStop"}
WINDOWS_DLLS = {"kernel32.dll", "msvcrt.dll"}

objdump, library = sys.argv[1:]
if library.endswith(".dll"):
    headers = subprocess.check_output([objdump, "-p", library], text=True)
    name_table = headers.split("[Ordinal/Name Pointer] Table")[1].split("\n\n")[0]
    exports = set(re.findall(r"\] (\S+)$", name_table, re.MULTILINE))
    imports = {name.lower() for name in re.findall(r"DLL Name: (\S+)", headers)}
    assert imports <= WINDOWS_DLLS, imports
else:
    symbols = subprocess.check_output([objdump, "-T", library], text=True).split("SYMBOL TABLE:")[1]
    exports = {line.split()[-1] for line in symbols.splitlines() if line and "*UND*" not in line}
assert exports == EXPORTS, exports ^ EXPORTS
