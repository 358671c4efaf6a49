// The per-control table of animated events that a style record may carry.
// This module does not animate events: the style reader only steps over the
// table, checking its version and its size.
#pragma once

class CKVBuffer;

class CTableEveAnimChampOBJ {
public:
    // Reads past one table at the buffer's position: a 32-bit version (2401
    // to 2501; below throws module error 10014, above 10084, tag "KVOBJ"),
    // then a 32-bit size counted from the size word itself. A size of 0 ends
    // the table after the size word; any other size moves the reader to the
    // size word's position plus the size, without reading the content. A
    // size below 4 (shorter than its own size word) or reaching past the end
    // of the data throws module error 10011 with the reader at the end of the
    // data, so a caller that reads on finds nothing more.
    static void sDeserialiseDansLeVide(CKVBuffer& clBuffer);

    static constexpr unsigned nVERSION_MIN = 2401;
    static constexpr unsigned nVERSION_MAX = 2501;
};
