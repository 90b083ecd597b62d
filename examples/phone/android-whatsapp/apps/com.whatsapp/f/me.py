"""The owner as a serialised Java object: 93 bytes that describe its class, the calling code, the number."""


def content():
    return b"\xac\xed\x00\x05".ljust(93, b"\0") + b"t\x00\x011" + b"t\x00\x0815550199"
