// The element-list buffer: a list of texts in a marked buffer. The host
// hands such buffers to the groupware, and the embedded-library store reads
// them back as the application's personal-data elements.
//
// Format: begin mark, integer 0 (format version), the number of texts, then
// for each text a begin mark, the text (a null text as empty) and an end
// mark; end mark.
#pragma once
#include "base/containers/XArray.h"
#include "base/strings/kldstr.h"

class CKVBufferMark;

class CInfoGPU {
public:
    CInfoGPU() = default;
    virtual ~CInfoGPU() = default;

    void Serialise(CKVBufferMark& cl) const;
    // Reads a list written by Serialise from the buffer's position. False,
    // the list left empty, when the bytes are short or garbled (a count
    // beyond what the data can hold, a text or mark out of place, an entry
    // outside its section); nothing is read beyond the data.
    bool Deserialise(CKVBufferMark& cl);

    CXArray<CXYString<wchar_t>> m_tabElement{1};
};
