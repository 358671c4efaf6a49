// Readers shared by the window descriptions: the bounded version that opens
// every versioned record, and the skip of a named window-stream record,
// which window descriptions carry from format 7015 on and which this module
// reads past without implementing.
#pragma once

class CKVBuffer;

// Reads a 32-bit version and answers it. Throws module error 10014 (tag
// "KVOBJ") below nMin, 10084 above nMax; the buffer's error when fewer than
// 4 bytes remain.
unsigned xdwGetCheckVersion(CKVBuffer& clBuffer, unsigned nMin, unsigned nMax);

// Reads and discards one window-stream record: a version (0 to 100), then a
// 32-bit size counted from the size field's first byte; 0 ends the record
// there, any other size moves the reader to the record's end. A record that
// does not fit the buffer, or whose size is below its own size field, throws
// module error 10011; a version out of range 10014 or 10084.
void xDeserialiseAVideFluxFenetre(CKVBuffer* pclBuffer);

// Reads and discards an action-bar record, which this module does not use:
// a 32-bit word, then a 32-bit size counted from the size field's first byte
// (0: the record ends there), with the same errors as the record skip above.
void DeserialiseActionBarDansLeVide(CKVBuffer* pclBuffer);
