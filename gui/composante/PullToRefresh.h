// The pull-to-refresh area of a scrollable window. This platform shows none:
// the class only reads past the area's stored description, which window
// records carry from some versions on.
#pragma once

class CKVBuffer;

class CPullToRefresh {
public:
    // Reads and discards the stored description: a 32-bit value, then a
    // 32-bit size counted from the size field's first byte (0: the record
    // ends there) and the block, skipped to its end. A block that does not
    // fit the buffer, or a size below its own field, throws module error
    // 10011; fewer than 8 bytes the buffer's error.
    static void sDeserialiseAVide(CKVBuffer& clBuffer);
    // Nothing to redraw on a change of theme.
    void ExecuteCodeChangementDeTheme() {}
};
