"""WeChat's binary records, which are protocol buffers."""

import struct


def _varint(number):
    return bytes([number]) if number < 0x80 else bytes([number & 0x7F | 0x80]) + _varint(number >> 7)


def proto(*pairs):
    """Field numbers and values in turn."""
    encoded = b""
    for field, value in zip(pairs[::2], pairs[1::2]):
        if isinstance(value, int):
            encoded += _varint(field << 3) + _varint(value)
        else:
            value = value.encode() if isinstance(value, str) else value
            encoded += _varint(field << 3 | 2) + _varint(len(value)) + value
    return encoded


def session(user_name, nickname, local_id, time, text):
    """A session file: the contact, and the last message that came from them."""
    return proto(1, proto(1, proto(1, user_name, 4, nickname, 9, 0), 4, 0),
                 2, proto(2, local_id, 3, 1, 7, time, 8, user_name, 11, text))


def cell(user_name, nickname, local_id, time, text):
    """The same as a cell of a level file."""
    content = session(user_name, nickname, local_id, time, text)
    return struct.pack("<I32xIii", time, local_id, len(user_name), len(content)) + user_name.encode() + content
