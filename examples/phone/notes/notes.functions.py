def _field(number, payload):
    length, rest = bytearray(), len(payload)
    while rest >= 0x80:
        length.append(rest & 0x7F | 0x80)
        rest >>= 7
    return bytes([number << 3 | 2, *length, rest]) + payload


def note_body(text, *references):
    """Each {} of the text is an attachment, for which an identifier and a type follow."""
    note = _field(2, text.replace("{}", "\ufffc").encode())
    for identifier, uti in zip(references[::2], references[1::2]):
        note += _field(5, _field(12, _field(1, identifier.encode()) + _field(2, uti.encode())))
    return _field(2, _field(3, note))
