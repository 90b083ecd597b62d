import plistlib


def content():
    return plistlib.dumps({"app-id": "com.kik.ext.gallery",
                           "image": [{"name": "preview", "value": b"A picture of the map"}]}, fmt=plistlib.FMT_BINARY)
