"""A message that was deleted from the chat with Ann, and all that is left of the chat with Cy."""

import pathlib
import runpy

APP = next(folder for folder in pathlib.Path(__file__).parents if folder.name == "wechat")
blobs = runpy.run_path(APP / "blobs.functions.py")


def content():
    return b"".join(blobs["cell"](*message) for message in [
        ("wxid_annlee", "Ann Lee", 3, 1688494100, "Forget what I said about the cake"),
        ("wxid_cymoss", "Cy Moss", 1, 1688300000, "Is the bicycle still for sale?"),
        ("wxid_cymoss", "Cy Moss", 2, 1688300600, "Never mind, I found one"),
    ])
