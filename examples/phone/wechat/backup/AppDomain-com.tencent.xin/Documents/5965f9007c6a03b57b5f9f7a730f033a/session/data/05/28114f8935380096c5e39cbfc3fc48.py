"""The session file that the deleted chat with Bob left behind."""

import pathlib
import runpy

APP = next(folder for folder in pathlib.Path(__file__).parents if folder.name == "wechat")
blobs = runpy.run_path(APP / "blobs.functions.py")


def content():
    return blobs["session"]("wxid_bobray", "Bob Ray", 7, 1688400000, "Keep the ladder until Sunday")
