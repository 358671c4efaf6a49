"""Seeds of fuzz_EditionNoeudXML: a script of operations, each an opcode
byte (modulo 19) followed by its argument bytes; node arguments choose among
the node objects held so far (the two roots first). Opcodes: 0 add a child,
1 insert a child, 2 move a node under another, 3 delete, 4 rename, 5 set the
text, 6 copy a node under another, 7 take a child, 8 take the parent or the
last child, 9 insert before a sibling, 10 move to the next sibling, 11 attach
bytes, then clone into a document or (argument bit 2) assign from another node
with the options in the argument's upper bits, 12 release an object, 13 reset a document, 14 set and read the inner XML (a text of up to 31
characters from the input), 15 reset the node object, 16 take a homonym,
17 delete every twin or take a child by key, 18 read the node back from
bytes (a text from the input)."""


def seeds():
    return {
        "add_and_move": bytes([0, 0, 2, 1, 2, 1, 2, 2, 0, 7, 0, 0]),
        "copy_between": bytes([7, 0, 1, 6, 1, 0, 6, 1, 2, 2, 0, 3]),
        "delete_then_use": bytes([7, 0, 0, 3, 2, 5, 2, 1, 4, 2, 0, 1]),
        "rename_text": bytes([7, 0, 0, 7, 2, 0, 4, 3, 1, 1, 4, 3, 0, 3]),
        "reset_under_objects": bytes([7, 0, 1, 11, 2, 0, 13, 0, 5, 2, 1, 13, 1]),
        "siblings": bytes([7, 0, 1, 9, 2, 0, 1, 10, 2, 1, 9, 0, 2, 0]),
        "parent_loop": bytes([7, 0, 0, 8, 2, 1, 8, 3, 0, 12, 0, 12, 0]),
        "assign": bytes([7, 0, 1, 11, 2, 0x1E, 1, 11, 0, 0x0A, 2]),
        "namespaces": bytes([0, 0, 2, 0, 0, 1, 3, 0, 6, 1, 2, 2, 1, 3]),
        "deserialise_reset": b'\x12\x00\x0c<r><x/>t</r>\x07\x00\x00\x12\x02\x00\x0f\x00\x10\x01\x03\x0c\x00',
        "inner_xml_twins": b'\x0e\x00\x0c<a>1</a><b/>\x10\x00\x01\x11\x00\x00\x01\x0c\x02\x11\x00\x01\x0f\x01\x0e\x01\x03<a>',
    }
